# cmake -DEXPANDER=briko-patterns -DKEYS=patterns.keys -DPATTERNS=.../PATTERNS.BRK -P install_patterns.cmake
# Makes the pattern file from the learned list's compact form only when
# there is none: a pattern file that is there may hold the user's own
# patterns, saved by the editor. [keep-user-patterns]
if(EXISTS "${PATTERNS}")
  return()
endif()
execute_process(COMMAND "${EXPANDER}" expand "${KEYS}" "${PATTERNS}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not make ${PATTERNS} from ${KEYS}")
endif()
