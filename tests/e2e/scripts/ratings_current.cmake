# Re-rates levels 18 and 19 with 100 attempts and the default seed (how docs/level-ratings.csv
# is made) and compares their rows with the committed ones.
#   -DINKGUARD=... -DCSV=docs/level-ratings.csv -DWORK=dir
set(levels 18 19)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${INKGUARD} --rate-levels --attempts 100 --levels 18-19 --out ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--rate-levels: exit status ${rc}\n${err}")
endif()
file(STRINGS ${CSV} committed REGEX "^(18|19),")
file(STRINGS ${WORK}/level-ratings.csv fresh REGEX "^(18|19),")
list(LENGTH committed count)
if(NOT count EQUAL 12)
  message(FATAL_ERROR "${CSV}: expected the rows of levels 18 and 19 (6 each), found ${count}")
endif()
if(NOT committed STREQUAL fresh)
  string(REPLACE ";" "\n" committed "${committed}")
  string(REPLACE ";" "\n" fresh "${fresh}")
  message(FATAL_ERROR "${CSV} is out of date: the levels or the game have changed. Rate again with\n"
                      "  build/inkguard --rate-levels --attempts 100 --out docs\n"
                      "committed:\n${committed}\nfresh:\n${fresh}")
endif()
