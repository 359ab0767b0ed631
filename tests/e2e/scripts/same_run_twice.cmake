# Plays one chained replay twice from the loading screen with the same seed, each in a fresh data
# folder: the saved preferences (gold, level) must come out the same, and the rewarded x3 must
# have paid (more than the level's own reward).
foreach(run a b)
  file(REMOVE_RECURSE ${DATA}/${run})
  execute_process(COMMAND ${INKGUARD} --headless --seconds 40 --frame-dt 0.05 --seed 5 --data-dir ${DATA}/${run}
                          --replay ${REPLAY}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} ended with ${rc}: ${err}")
  endif()
  file(READ ${DATA}/${run}/prefs.txt prefs_${run})
endforeach()
if(NOT prefs_a STREQUAL prefs_b)
  message(FATAL_ERROR "the same replay and seed saved different progress:\n${prefs_a}\n---\n${prefs_b}")
endif()
string(REGEX MATCH "SV_Gold=([0-9]+)" _ "${prefs_a}")
if(NOT CMAKE_MATCH_1 OR CMAKE_MATCH_1 LESS 20)
  message(FATAL_ERROR "the x3 offer did not pay: ${prefs_a}")
endif()
string(REGEX MATCH "SV_Level=([0-9]+)" _ "${prefs_a}")
if(NOT CMAKE_MATCH_1 EQUAL 3)
  message(FATAL_ERROR "the run did not win two levels: ${prefs_a}")
endif()
