# Every file and library the build takes from the system comes from a Debian
# package that tools/ensure-packages installs. When one is missing, the
# configure step names the package, rather than leaving a bare build error.

set(BRIKO_INSTALL_HINT "(tools/ensure-packages installs every package the build needs)")

# Stops the configure step when one of the files is missing.
function(briko_require_files package)
  foreach(file ${ARGN})
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: install the Debian package ${package} ${BRIKO_INSTALL_HINT}")
    endif()
  endforeach()
endfunction()

# find_package(name ...) that names the Debian package when it finds nothing.
macro(briko_find_package name package)
  find_package(${name} ${ARGN})
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${name} not found: install the Debian package ${package} ${BRIKO_INSTALL_HINT}")
  endif()
endmacro()
