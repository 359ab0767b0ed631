# -DINKGUARD=... -DPICTURE_CHECK=... -DSOLUTION=level-40.replay -DTABLE=Level.json -DREFERENCE=png -DWORK=dir
# The replay is made here from the last level's own solution and clock, so it follows their changes:
# the win comes the level's time after the last stroke, Next shows 1.2 + 1.5 s later, the finale
# 0.46 s after Next.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/data/prefs.txt "SV_Level=40\nSV_Gold=100\nSV_Stars_3=2\n")
file(READ ${TABLE} table)
string(JSON count LENGTH ${table})
math(EXPR last_row "${count} - 1")
string(JSON clock GET ${table} ${last_row} time)
file(STRINGS ${SOLUTION} lines REGEX "^[0-9]")
list(GET lines -1 last_line)
string(REGEX MATCH "^[0-9.]+" stroke_end "${last_line}")
math(EXPR next_ms "${clock} * 1000" OUTPUT_FORMAT DECIMAL)
string(REPLACE "." "" stroke_ms_raw "${stroke_end}")
# Times are written with three decimals: drop the point for milliseconds.
math(EXPR next_ms "${next_ms} + ${stroke_ms_raw} + 3300")
math(EXPR next_up "${next_ms} + 50")
math(EXPR choice_ms "${next_ms} + 2000")
math(EXPR choice_up "${choice_ms} + 50")
file(READ ${SOLUTION} solution)
function(seconds out ms)
  math(EXPR whole "${ms} / 1000")
  math(EXPR frac "${ms} % 1000")
  string(LENGTH "${frac}" digits)
  if(digits EQUAL 1)
    set(frac "00${frac}")
  elseif(digits EQUAL 2)
    set(frac "0${frac}")
  endif()
  set(${out} "${whole}.${frac}" PARENT_SCOPE)
endfunction()
seconds(t_next ${next_ms})
seconds(t_next_up ${next_up})
seconds(t_choice ${choice_ms})
seconds(t_choice_up ${choice_up})
# In the game scene the camera stands 1 unit up: the success window's Next and the finale's
# "Play from level 1" are at these world points.
file(WRITE ${WORK}/finale.replay "# The loading screen: a stray release, so the level's part waits for the set-up.
1.00 up 0 0
${solution}
${t_next} down 0.000 -0.043
${t_next_up} up 0.000 -0.043
${t_choice} down 0.000 -0.770
${t_choice_up} up 0.000 -0.770
")
math(EXPR run_ms "${choice_ms} + 4500")
seconds(run_seconds ${run_ms})
execute_process(COMMAND ${INKGUARD} --headless --replay ${WORK}/finale.replay --data-dir ${WORK}/data
                        --seconds ${run_seconds}
                        --screenshot ${WORK}/last.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${out}${err}")
endif()
foreach(expected
    "GameModeBase: level 40 won with 1 strokes \\(par 1\\): 3 stars"
    "FinaleView: play from level 1"
    "GameModeBase: level 1 set up with its drawing hint and teaching figure 4001")
  if(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "expected a log line matching \"${expected}\":\n${err}")
  endif()
endforeach()
string(REGEX REPLACE ".*FinaleView: play from level 1" "" after "${err}")
if(after MATCHES "DrawLine: a stroke begins")
  message(FATAL_ERROR "the tap on the finale reached the play field:\n${after}")
endif()
file(READ ${WORK}/data/prefs.txt prefs)
foreach(kept "SV_Level=1\n" "SV_LevelReached=40\n" "SV_Stars_40=3\n" "SV_Stars_3=2\n")
  string(FIND "${prefs}" "${kept}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the save should hold ${kept}:\n${prefs}")
  endif()
endforeach()
execute_process(COMMAND ${PICTURE_CHECK} ${WORK}/last.png ${REFERENCE} RESULT_VARIABLE same ERROR_VARIABLE why)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "level 1 after the finale does not look as it should (${WORK}/last.png): ${why}")
endif()
