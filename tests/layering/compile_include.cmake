# Compiles one include line with the include directories of a library:
#   cmake -DCOMPILER=c++ -DINCLUDES="dir|dir" -DHEADER=folder/file.h -DEXPECT=builds|fails
#         -DWORK_DIR=dir -P compile_include.cmake
# "fails" means: the header is out of reach, not any other error.
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags "")
foreach(dir ${dirs})
  list(APPEND flags "-I${dir}")
endforeach()
string(MAKE_C_IDENTIFIER "${HEADER}" name)
# A directory of each library's own: the cases run at once.
file(MAKE_DIRECTORY "${WORK_DIR}")
set(source "${WORK_DIR}/${name}.cpp")
file(WRITE "${source}" "#include \"${HEADER}\"\n")
execute_process(COMMAND "${COMPILER}" -std=c++20 -fsyntax-only ${flags} "${source}"
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(EXPECT STREQUAL "builds" AND NOT result EQUAL 0)
  message(FATAL_ERROR "${HEADER} should build with ${INCLUDES}:\n${errors}")
elseif(EXPECT STREQUAL "fails")
  if(result EQUAL 0)
    message(FATAL_ERROR "${HEADER} builds with ${INCLUDES}, but that library may not include it")
  endif()
  string(FIND "${errors}" "${HEADER}: No such file" missing)
  if(missing EQUAL -1)
    message(FATAL_ERROR "${HEADER} fails for another reason than being out of reach:\n${errors}")
  endif()
endif()
