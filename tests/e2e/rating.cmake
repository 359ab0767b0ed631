# The level rating tool through the real executable: its table, CSV and plot, the same twice for
# one seed; a range outside the Level table refused. Two levels, few attempts: a few seconds.
add_test(NAME e2e.rate_levels_table_and_determinism
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DWORK=${CMAKE_BINARY_DIR}/e2e-data/rating
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/rate_levels.cmake)
set_tests_properties(e2e.rate_levels_table_and_determinism PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME e2e.rate_levels_range_outside_table_exits_2
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DWORK=${CMAKE_BINARY_DIR}/e2e-data/rating-range
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/rate_levels_range.cmake)

# The gallery of levels: one picture of the levels' start frames.
add_test(NAME e2e.montage_of_two_levels
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DWORK=${CMAKE_BINARY_DIR}/e2e-data/montage
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/montage.cmake)
set_tests_properties(e2e.montage_of_two_levels PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The committed curve is the game's: a fresh rating of the whole table keeps every level's
# shares near the committed ones and meets the curve's rules on the levels listed here as
# redesigned (ratings_current.cmake). Under the sanitizers (several times slower) two levels
# stand for the table.
# The levels whose design is done (every rule holds on them), checked hard; the others are
# reported. The teaching levels, and from level 6 on the levels that need their own idea.
set(redesigned_levels "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;31;32;33;34;35;36;37;38;39;40")
if(INKGUARD_SANITIZE)
  set(rated_levels -DLEVELS=18-19)
else()
  set(rated_levels)
endif()
add_test(NAME e2e.committed_level_ratings_are_current
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DCSV=${CMAKE_SOURCE_DIR}/docs/level-ratings.csv
          ${rated_levels} "-DREDESIGNED=${redesigned_levels}" -DWORK=${CMAKE_BINARY_DIR}/e2e-data/rating-current
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/ratings_current.cmake)
set_tests_properties(e2e.committed_level_ratings_are_current PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME e2e.outputs_whole_or_nothing_and_echoes_cut
  COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DWORK=${CMAKE_BINARY_DIR}/e2e-data/outputs
          -P ${CMAKE_CURRENT_LIST_DIR}/scripts/outputs_and_echoes.cmake)
set_tests_properties(e2e.outputs_whole_or_nothing_and_echoes_cut PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
