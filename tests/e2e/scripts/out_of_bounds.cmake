# A level or role row with a number out of bounds: --check-content names it, and the game refuses
# the level with the same words at once (exit 1) and keeps the saved progress as it was.
#   -DINKGUARD=... -DSRC=assets/Resources -DWORK=dir
file(READ ${SRC}/ConfigJson/Level.json level)
file(READ ${SRC}/ConfigJson/Role.json role)

# The text with the first `from` replaced by `to`.
function(replace_first text from to out)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${from}' is not in the table")
  endif()
  string(LENGTH "${from}" n)
  string(SUBSTRING "${text}" 0 ${at} head)
  math(EXPR rest "${at} + ${n}")
  string(SUBSTRING "${text}" ${rest} -1 tail)
  set(${out} "${head}${to}${tail}" PARENT_SCOPE)
endfunction()

function(expect_in what text name)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: expected '${what}' in:\n${text}")
  endif()
endfunction()

# table: Level or Role; where: the checker's row label; game: the game's label of the same row.
function(run_case name table from to where game key detail)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/ConfigJson ${dir}/data)
  set(lv "${level}")
  set(rl "${role}")
  if(table STREQUAL "Level")
    replace_first("${level}" "${from}" "${to}" lv)
  else()
    replace_first("${role}" "${from}" "${to}" rl)
  endif()
  file(WRITE ${dir}/ConfigJson/Level.json "${lv}")
  file(WRITE ${dir}/ConfigJson/Role.json "${rl}")
  set(saved "# Preferences: one key=value a line\nSV_Gold=120\nSV_Level=1\nSV_heroId=1001\n")
  file(WRITE ${dir}/data/prefs.txt "${saved}")

  execute_process(COMMAND ${INKGUARD} --check-content ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${name}: --check-content should exit 1, got '${rc}':\n${out}")
  endif()
  expect_in("${table}.json: ${where}, key \"${key}\": ${detail}" "${out}" "${name} (checker)")

  execute_process(COMMAND ${INKGUARD} --headless --level 1 --data-dir ${dir}/data
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${name}: the game should exit 1, got '${rc}':\n${out}${err}")
  endif()
  expect_in("level 1 cannot be played: ${table}.json, ${game}key \"${key}\": ${detail}" "${err}" "${name} (game)")
  string(FIND "${err}" "no round ended" waited)
  if(NOT waited EQUAL -1)
    message(FATAL_ERROR "${name}: the run waited for a round that could not come:\n${err}")
  endif()
  file(READ ${dir}/data/prefs.txt after)
  if(NOT after STREQUAL saved)
    message(FATAL_ERROR "${name}: the stored progress changed:\n${after}")
  endif()
endfunction()

set(row "row [0] (id 1)")
run_case(time_zero Level "\"id\": 1, \"time\": 8," "\"id\": 1, \"time\": 0," "${row}" ""
         time "0 is outside 1..120: a level lasts 1 to 120 seconds")
run_case(time_never_ends Level "\"id\": 1, \"time\": 8," "\"id\": 1, \"time\": 2147483647," "${row}" ""
         time "2147483647 is outside 1..120: a level lasts 1 to 120 seconds")
run_case(reward_negative Level "\"reward\": 10," "\"reward\": -1000," "${row}" ""
         reward "-1000 is outside 0..1000000: a win pays no negative gold")
run_case(scale_zero Level "\"npcSclaes\": [[1.0, 1.0, 1.0]" "\"npcSclaes\": [[0.0, 1.0, 1.0]" "${row}" ""
         npcSclaes "entry [0][0] (0) is no scale: its size must be 0.01 to 100, either sign")
run_case(position_far Level "\"npcPositions\": [[0.0, -1.5, 0.0]" "\"npcPositions\": [[1e30, -1.5, 0.0]"
         "${row}" "" npcPositions "entry [0][0] (1e+30) is outside -100..100")
run_case(hint_leg Level "[-0.5, -0.45], [0.5, -0.45]" "[-0.5, -0.45], [19.5, 10.0]" "${row}" ""
         helpPath "the leg from entry [1] to [2] is 22.57 units long; at most 20 are allowed")
run_case(hint_far Level "[-0.5, -0.45], [0.5, -0.45]" "[-0.5, 1000000.0], [0.5, -0.45]" "${row}" ""
         helpPath "entry [1][1] (1000000) is outside -100..100")
run_case(teaching_id Level "[-2.0, -1.1, 4001.0]" "[-2.0, -1.1, 3e9]" "${row}" ""
         teachingPos "entry [2] (3000000000) is not a role id")
run_case(role_mass Role "\"id\": 2001, \"name\": \"falling log\", \"resource\": \"Prefabs/NPC/mutou_log\", \"roleBust\": \"\", \"gongNeng\": 0, \"haveRigidbody2D\": 1,"
         "\"id\": 2001, \"name\": \"falling log\", \"resource\": \"Prefabs/NPC/mutou_log\", \"roleBust\": \"\", \"gongNeng\": 0, \"haveRigidbody2D\": -5,"
         "row [1] (id 2001)" "role 2001, " haveRigidbody2D
         "-5 is outside 0..10000: 0 no body, 1 a mass from the colliders, n a mass of n")

# Without --level the run stops at once too.
set(dir ${WORK}/plain_run)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/ConfigJson)
replace_first("${level}" "\"id\": 1, \"time\": 8," "\"id\": 1, \"time\": -5," lv)
file(WRITE ${dir}/ConfigJson/Level.json "${lv}")
execute_process(COMMAND ${INKGUARD} --headless --seconds 100
                WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "plain_run: expected exit 1, got '${rc}':\n${err}")
endif()
expect_in("the level could not be set up; nothing to play, stopping" "${err}" plain_run)
