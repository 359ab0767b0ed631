# The whole start-up through the real executable: start scene, loading view, game scene, picture.
add_test(NAME e2e.start_up_reaches_the_game_scene
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DWORK=${CMAKE_BINARY_DIR}/e2e-data/start-up
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/start_up.cmake)
set_tests_properties(e2e.start_up_reaches_the_game_scene PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
