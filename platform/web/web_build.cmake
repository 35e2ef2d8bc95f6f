# The web build: the game's folders for the web toolchain, and two programs
# from the same program entry: the page (a static site) and the headless
# program for Node, which runs the scripts of the native one.
set(BRIKO_NATIVE_GAME_DIR "${CMAKE_SOURCE_DIR}/build/game" CACHE PATH
  "The native build's game directory: the data files and the pattern importer")
set(BRIKO_SITE_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the static site goes")
set(web "${CMAKE_SOURCE_DIR}/platform/web")

# First on the include path: the stand-in for the missing <source_location>.
include_directories(BEFORE "${web}/include")
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

foreach(folder ${briko_game_folders})
  add_subdirectory(${folder})
endforeach()

# The files a first visit finds in the game directory: the data files, and
# a default PATTERNS.BRK made afresh from the library's compact form.
set(shipped "${CMAKE_BINARY_DIR}/shipped")
set(shipped_names TITLE.PIC TITLE.PAL MENU.PIC MENU.PAL PLAY.PIC PLAY.PAL DEBUG.PIC DEBUG.PAL
  EDITOR.PIC EDITOR.PAL CLPBOARD.PIC CLPBOARD.PAL sample.bin scores.bin)
set(shipped_sources "")
set(shipped_files "${shipped}/PATTERNS.BRK")
foreach(name ${shipped_names})
  list(APPEND shipped_sources "${BRIKO_NATIVE_GAME_DIR}/${name}")
  list(APPEND shipped_files "${shipped}/${name}")
endforeach()
add_custom_command(
  OUTPUT ${shipped_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${shipped}"
  COMMAND ${CMAKE_COMMAND} -E copy ${shipped_sources} "${shipped}"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${shipped}/PATTERNS.BRK"
  COMMAND "${BRIKO_NATIVE_GAME_DIR}/briko-patterns" expand
    "${CMAKE_SOURCE_DIR}/assets/patterns.keys" "${shipped}/PATTERNS.BRK"
  DEPENDS ${shipped_sources} "${CMAKE_SOURCE_DIR}/assets/patterns.keys"
  COMMENT "Taking the data files from the native build"
  VERBATIM)
add_custom_target(briko_shipped DEPENDS ${shipped_files})

# The page: every wait unwinds to the browser and resumes.
add_dependencies(briko briko_shipped)
set_target_properties(briko PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${BRIKO_SITE_DIR}"
  LINK_DEPENDS "${web}/page_notice.js;${web}/page_files.js;${web}/page.js;${web}/file_sync.js;${web}/shell.html;${shipped_files}")
target_link_options(briko PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "--pre-js=${web}/page_notice.js" "--pre-js=${web}/page_files.js" "--pre-js=${web}/page.js"
  "--js-library=${web}/file_sync.js" "--shell-file=${web}/shell.html"
  "--preload-file=${shipped}@/shipped")
# The icon, and a compressed copy of every file beside it for the servers.
find_program(BRIKO_NODE node REQUIRED)
add_custom_command(
  OUTPUT "${BRIKO_SITE_DIR}/favicon.svg" "${BRIKO_SITE_DIR}/index.html.br"
  COMMAND ${CMAKE_COMMAND} -E copy "${web}/favicon.svg" "${BRIKO_SITE_DIR}/favicon.svg"
  COMMAND "${BRIKO_NODE}" "${web}/compress_site.js" "${BRIKO_SITE_DIR}"
  DEPENDS briko "${web}/favicon.svg" "${web}/compress_site.js"
  COMMENT "Compressing the site"
  VERBATIM)
add_custom_target(briko_site ALL DEPENDS "${BRIKO_SITE_DIR}/favicon.svg" "${BRIKO_SITE_DIR}/index.html.br")

# The headless program under Node, on the real file system and environment.
add_executable(briko-node "${CMAKE_SOURCE_DIR}/shell/main.cpp")
target_link_libraries(briko-node PRIVATE briko_shell briko_launcher)
set_target_properties(briko-node PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web}/node_environment.js")
target_link_options(briko-node PRIVATE -sNODERAWFS=1 "--pre-js=${web}/node_environment.js")
