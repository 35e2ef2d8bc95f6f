# cmake -DIMPORTER=briko-patterns -DTEXT=patterns.txt -DPATTERNS=.../PATTERNS.BRK -P install_patterns.cmake
# Makes the pattern file from the text only when there is none: a pattern
# file that is there may hold the user's own patterns, saved by the editor.
if(EXISTS "${PATTERNS}")
  return()
endif()
execute_process(COMMAND "${IMPORTER}" import "${TEXT}" "${PATTERNS}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not make ${PATTERNS} from ${TEXT}")
endif()
