/*
 * Writes RGB rows to a file through libpng, closing the file and freeing the structures on success
 * and failure alike.
 */
#include "platform/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>

namespace briko {

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  int reason = ENOMEM;  // no write structures without memory
  // libpng reports an error by jumping back here with a non-zero value, which leads to the branch
  // that picks the reason.
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
      png_write_row(png, const_cast<png_bytep>(rgb + static_cast<std::size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    ok = true;
  } else if (info) {
    reason = errno != 0 ? errno : EIO;  // the write that failed
  }
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a full disk may show only now. An earlier failure keeps its
  // own reason.
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  // Set last, since the cleanup above may change errno.
  if (!ok) errno = reason;
  return ok;
}

}  // namespace briko
