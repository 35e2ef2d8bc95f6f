# The font check of the build, run on a folder without the fonts.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/debian_packages.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../assets/fonts.cmake)
