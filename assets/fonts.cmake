# The DejaVu fonts the pictures and the font files are drawn from, in
# BRIKO_DEJAVU_DIR, with the Debian packages that provide them.
set(briko_fonts
  "${BRIKO_DEJAVU_DIR}/DejaVuSansCondensed-Bold.ttf"
  "${BRIKO_DEJAVU_DIR}/DejaVuSans-Bold.ttf"
  "${BRIKO_DEJAVU_DIR}/DejaVuSansMono-Bold.ttf")
briko_require_files(fonts-dejavu-extra "${BRIKO_DEJAVU_DIR}/DejaVuSansCondensed-Bold.ttf")
briko_require_files(fonts-dejavu-core "${BRIKO_DEJAVU_DIR}/DejaVuSans-Bold.ttf"
  "${BRIKO_DEJAVU_DIR}/DejaVuSansMono-Bold.ttf")
