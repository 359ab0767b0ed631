# A level range the Level table does not hold, or one written wrongly, is refused with status 2
# and a line naming it; nothing is written. A table that cannot be written is a failure, named.
#   -DINKGUARD=... -DWORK=dir
file(REMOVE_RECURSE ${WORK})

# Rates with `range` into `out`; the run must end with `status` and its errors match `pattern`.
function(expect_refused what range out status pattern)
  execute_process(COMMAND ${INKGUARD} --rate-levels --attempts 6 --levels ${range} --jobs 2 --out ${out}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE err)
  if(NOT rc EQUAL status)
    message(FATAL_ERROR "${what}: expected exit status ${status}, got ${rc}\n${stdout}${err}")
  endif()
  if(NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: the error does not name it:\n${err}")
  endif()
endfunction()

foreach(range "0-2" "1-9999" "3-1" "two")
  expect_refused("--levels ${range}" ${range} ${WORK} 2 "--levels ${range}: expected A-B or A")
  if(EXISTS ${WORK}/level-ratings.csv)
    message(FATAL_ERROR "--levels ${range}: a refused range wrote a CSV")
  endif()
endforeach()

# Here a folder stands where the CSV goes.
file(MAKE_DIRECTORY ${WORK}/blocked/level-ratings.csv)
expect_refused("an unwritable CSV" 1 ${WORK}/blocked 1 "cannot write .*level-ratings.csv")
