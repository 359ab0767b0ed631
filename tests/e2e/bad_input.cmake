# Bad input and saved progress through the real executable.
set(bad_input_data ${CMAKE_BINARY_DIR}/e2e-data/bad-input)

add_test(NAME e2e.refused_inputs_exit_2
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DWORK=${bad_input_data}/refused
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/refused_inputs.cmake)

add_test(NAME e2e.damaged_tables_keep_the_progress
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DSRC=${INKGUARD_ASSETS_DIR}/Resources
          -DWORK=${bad_input_data}/damaged-tables -P ${CMAKE_CURRENT_LIST_DIR}/scripts/damaged_tables.cmake)

add_test(NAME e2e.progress_is_kept_between_runs
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DREPLAY=${CMAKE_CURRENT_LIST_DIR}/solutions/level-1.replay
          -DWORK=${bad_input_data}/progress -P ${CMAKE_CURRENT_LIST_DIR}/scripts/progress_kept.cmake)

add_test(NAME e2e.out_of_bounds_values_refuse_the_level
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DSRC=${INKGUARD_ASSETS_DIR}/Resources
          -DWORK=${bad_input_data}/out-of-bounds -P ${CMAKE_CURRENT_LIST_DIR}/scripts/out_of_bounds.cmake)

add_test(NAME e2e.unbuildable_scene_ends_the_run
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DSRC=${INKGUARD_ASSETS_DIR}
          -DWORK=${bad_input_data}/unbuildable-scene -P ${CMAKE_CURRENT_LIST_DIR}/scripts/scene_unbuildable.cmake)

add_test(NAME e2e.damaged_prefs_are_kept_and_told_once
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DWORK=${bad_input_data}/damaged-prefs
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/damaged_prefs_once.cmake)

add_test(NAME e2e.second_copy_plays_on_without_saving
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/scripts/second_copy.py $<TARGET_FILE:inkguard>
          ${CMAKE_CURRENT_LIST_DIR}/solutions/level-1.replay ${bad_input_data}/second-copy)

foreach(t e2e.refused_inputs_exit_2 e2e.unbuildable_scene_ends_the_run e2e.damaged_prefs_are_kept_and_told_once
          e2e.second_copy_plays_on_without_saving e2e.damaged_tables_keep_the_progress e2e.progress_is_kept_between_runs
          e2e.out_of_bounds_values_refuse_the_level)
  set_tests_properties(${t} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
