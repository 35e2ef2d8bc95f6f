# Writes a manual page whose @BRIKO_PATTERNS_SYNOPSIS@ is the usage line of
# every command that "briko-patterns --help" lists, each as that command's
# own --help gives it, so that the page's synopsis cannot fall behind.
#   cmake -DPROGRAM=... -DIN=page.md -DOUT=page.md -P manual_synopsis.cmake
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed")
endif()
string(REGEX REPLACE ".*\ncommands:\n" "" commands "${help}")
string(REGEX REPLACE "\n\n.*" "" commands "${commands}")
string(REPLACE "\n" ";" lines "${commands}")
set(names "")
foreach(line ${lines})
  if(line MATCHES "^  ([a-z]+) ")
    list(APPEND names "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Options bold, placeholders in capitals italic, the rest as it stands.
function(man_markup text out)
  string(REGEX REPLACE "(^| |\\[|\\|)(--?[a-z][a-z-]*)" "\\1**\\2**" text "${text}")
  string(REGEX REPLACE "(^| )([A-Z][A-Za-z0-9_.,]*)" "\\1*\\2*" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(synopsis "")
foreach(name ${names})
  execute_process(COMMAND "${PROGRAM}" ${name} --help OUTPUT_VARIABLE usage RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${name} --help failed")
  endif()
  # The usage: its first line and the indented lines that go on with it.
  string(REGEX REPLACE "\n\n.*" "" usage "${usage}")
  string(REGEX REPLACE "^usage: briko-patterns ${name}" "" usage "${usage}")
  string(REGEX REPLACE "\n +" " " usage "${usage}")
  string(STRIP "${usage}" usage)
  man_markup("${usage}" usage)
  string(APPEND synopsis "**briko-patterns** **${name}** ${usage}\n\n")
endforeach()
string(STRIP "${synopsis}" synopsis)

file(READ "${IN}" page)
string(REPLACE "@BRIKO_PATTERNS_SYNOPSIS@" "${synopsis}" page "${page}")
file(WRITE "${OUT}.new" "${page}")
file(RENAME "${OUT}.new" "${OUT}")
