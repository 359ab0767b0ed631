# What the tools write is put in place whole or not at all, with the reason named; and a
# 100,000-character token is quoted back cut, with its size.
#   -DINKGUARD=... -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/plain "not a folder")

function(expect_failure name want)
  execute_process(COMMAND ${INKGUARD} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${name}: expected exit 1, got '${rc}':\n${err}")
  endif()
  string(FIND "${err}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: expected '${want}' in:\n${err}")
  endif()
endfunction()

# A folder that is a file: the reason is named, and nothing is left beside it.
expect_failure(montage "cannot open ${WORK}/plain/levels.png: Not a directory"
               --montage ${WORK}/plain/levels.png --levels 1 --jobs 1)
expect_failure(rate_levels "cannot open ${WORK}/plain/level-ratings.csv: Not a directory"
               --rate-levels --levels 1 --attempts 1 --jobs 1 --out ${WORK}/plain)
file(GLOB left ${WORK}/*)
if(NOT left STREQUAL "${WORK}/plain")
  message(FATAL_ERROR "a failed output left files behind: ${left}")
endif()

string(REPEAT "9" 100000 token)
foreach(args "--level;${token}" "--rate-levels;--levels;${token}" "--montage;${WORK}/m.png;--levels;${token}")
  execute_process(COMMAND ${INKGUARD} --headless ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(LENGTH "${out}${err}" size)
  list(GET args 0 flag)
  if(NOT rc EQUAL 2 OR size GREATER 1000)
    message(FATAL_ERROR "${flag} with a 100,000-character token: exit ${rc}, ${size} bytes of messages")
  endif()
  string(FIND "${out}${err}" "... (100000 bytes)" cut)
  if(cut EQUAL -1)
    message(FATAL_ERROR "${flag}: the token should be cut with its size:\n${out}${err}")
  endif()
endforeach()
