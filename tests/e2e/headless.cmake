# The real executable, run the way a player or CI would.
set(e2e_data ${CMAKE_BINARY_DIR}/e2e-data)

add_test(NAME e2e.headless_one_second
  COMMAND inkguard --headless --seconds 1 --data-dir ${e2e_data}/one-second)
set_tests_properties(e2e.headless_one_second PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME e2e.unknown_flag_exits_2 COMMAND inkguard --no-such-flag)
set_tests_properties(e2e.unknown_flag_exits_2 PROPERTIES WILL_FAIL FALSE PASS_REGULAR_EXPRESSION "not expected")

# The packaged content is clean: exit 0 and nothing printed.
add_test(NAME e2e.check_content_packaged
  COMMAND inkguard --check-content ${INKGUARD_ASSETS_DIR}/Resources)
set_tests_properties(e2e.check_content_packaged PROPERTIES FAIL_REGULAR_EXPRESSION ".")

# A damaged copy: every fault named, exit 1.
add_test(NAME e2e.check_content_damaged
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DSRC=${INKGUARD_ASSETS_DIR}/Resources
          -DWORK=${CMAKE_BINARY_DIR}/e2e-data/damaged -P ${CMAKE_CURRENT_LIST_DIR}/scripts/check_content_damaged.cmake)

# A malformed replay is named with its line number before anything runs, and ends with status 2.
file(WRITE ${e2e_data}/bad.replay "# a stroke\n0.5 down 0 0\n0.6 sideways 1 1\n")
add_test(NAME e2e.malformed_replay_exits_2
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DREPLAY=${e2e_data}/bad.replay
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/expect_exit.cmake)

# The animation preview quits on Escape the orderly way, long before its time limit.
add_test(NAME e2e.animation_panel_escape_quits
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard>
          -DREPLAY=${CMAKE_CURRENT_LIST_DIR}/replays/panel-escape.replay -DDATA=${e2e_data}/panel-escape
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/panel_escape.cmake)
set_tests_properties(e2e.animation_panel_escape_quits PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# Ads included, a headless run is the same every time: the SDKs' clock follows game time.
add_test(NAME e2e.same_replay_same_progress
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard>
          -DREPLAY=${CMAKE_CURRENT_LIST_DIR}/replays/chained-x3-next.replay -DDATA=${e2e_data}/same-run
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/same_run_twice.cmake)
set_tests_properties(e2e.same_replay_same_progress PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# `make run` without a display plays the levels in number order, a screenshot of each in play.
add_test(NAME e2e.make_run_plays_the_levels_in_order
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/scripts/make_run_check.sh ${PROJECT_SOURCE_DIR}/scripts/run.sh
          ${CMAKE_CURRENT_LIST_DIR}/solutions ${CMAKE_BINARY_DIR}/test-tmp/make-run)
