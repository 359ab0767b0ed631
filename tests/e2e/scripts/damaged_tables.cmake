# Damaged game data in the working directory: the run ends with a message naming the table and
# what is wrong, and the stored progress is exactly as it was.
#   -DINKGUARD=... -DSRC=assets/Resources -DWORK=dir
function(run_damaged name level_text expected)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/ConfigJson ${dir}/data)
  # Extension-less, as the game names the table's source.
  file(WRITE ${dir}/ConfigJson/Level "${level_text}")
  set(saved "# Preferences: one key=value a line\nSV_Gold=120\nSV_Level=3\nSV_heroId=1001\n")
  file(WRITE ${dir}/data/prefs.txt "${saved}")
  execute_process(COMMAND ${INKGUARD} --headless --seconds 10 --data-dir ${dir}/data
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${name}: expected exit 1, got '${rc}':\n${out}${err}")
  endif()
  foreach(want "${expected}" "the game data could not be read")
    string(FIND "${err}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: expected '${want}' in:\n${err}")
    endif()
  endforeach()
  file(READ ${dir}/data/prefs.txt after)
  if(NOT after STREQUAL saved)
    message(FATAL_ERROR "${name}: the stored progress changed:\n${after}")
  endif()
endfunction()

file(READ ${SRC}/ConfigJson/Level.json level)
string(SUBSTRING "${level}" 0 200 cut)
run_damaged(truncated "${cut}" "加载[Level]出错,请检查对应的配置文件 JSON parse error")
# Level 1's clock, whatever it is, written with a fraction.
string(REGEX REPLACE "(\\{\"id\": 1, \"time\": [0-9]+)," "\\1.0," wrong_kind "${level}")
run_damaged(wrong_kind "${wrong_kind}" "加载[Level]出错,请检查对应的配置文件 row [0] (id 1), key \"time\": written as float, but the game reads int")
run_damaged(empty_table "[]" "the tables are missing or empty")
