# A level range the Level table does not hold, or one written wrongly, is refused with status 2
# and a line naming it; nothing is written.
#   -DINKGUARD=... -DWORK=dir
file(REMOVE_RECURSE ${WORK})
foreach(range "0-2" "1-9999" "3-1" "two")
  execute_process(COMMAND ${INKGUARD} --rate-levels --attempts 6 --levels ${range} --out ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "--levels ${range}: expected exit status 2, got ${rc}\n${out}${err}")
  endif()
  if(NOT err MATCHES "--levels ${range}: expected A-B or A")
    message(FATAL_ERROR "--levels ${range}: the error does not name the range:\n${err}")
  endif()
  if(EXISTS ${WORK}/level-ratings.csv)
    message(FATAL_ERROR "--levels ${range}: a refused range wrote a CSV")
  endif()
endforeach()

# A table that cannot be written (here a folder stands where the CSV goes) is a failure, named.
file(MAKE_DIRECTORY ${WORK}/blocked/level-ratings.csv)
execute_process(COMMAND ${INKGUARD} --rate-levels --attempts 6 --levels 1 --jobs 2 --out ${WORK}/blocked
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "an unwritable CSV: expected exit status 1, got ${rc}\n${out}${err}")
endif()
if(NOT err MATCHES "cannot write .*level-ratings.csv")
  message(FATAL_ERROR "an unwritable CSV: the error does not name it:\n${err}")
endif()
