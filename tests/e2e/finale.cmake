# The end of the game through the real executable: the last level won, Next, the finale, and
# "Play from level 1": level 1 is set up with its drawing hint and teacher, with no ink dot from
# the tap, no window and no large banner left from the last level (the last frame against a
# committed picture), and the progress of the finished game kept.
add_executable(picture_check ${CMAKE_CURRENT_LIST_DIR}/tools/picture_check.cpp)
target_link_libraries(picture_check PRIVATE engine)
inkguard_warnings(picture_check)

add_test(NAME e2e.finale_then_play_on_from_level_1
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DPICTURE_CHECK=$<TARGET_FILE:picture_check>
          -DSOLUTION=${CMAKE_CURRENT_LIST_DIR}/solutions/level-40.replay
          -DTABLE=${INKGUARD_ASSETS_DIR}/Resources/ConfigJson/Level.json
          -DREFERENCE=${CMAKE_CURRENT_LIST_DIR}/reference/finale-play-on.png
          -DWORK=${CMAKE_BINARY_DIR}/e2e-data/finale
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/finale_play_on.cmake)
set_tests_properties(e2e.finale_then_play_on_from_level_1 PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
