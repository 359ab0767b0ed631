# Every level's drawing hint, played through the real executable, one test per record of the
# Level table so that a new level is checked as soon as it is in the table:
#   e2e.level_N_full_hint_wins_at_every_pace: the whole "helpPath", traced as one stroke at
#     every pace a player draws at (dots 0.02 to 0.1 units apart, 1 to 6 units a second, and
#     dot by dot), wins the round.
#   e2e.level_N_nudge_alone_does_not_win (from level 6 on, unless the level opens with its whole
#     stroke): the hint a level opens with, drawn as a stroke, is a nudge and not the answer.
# Run them alone with: ctest -R "hint|nudge"
add_executable(hint_replay ${CMAKE_CURRENT_LIST_DIR}/tools/hint_replay.cpp)
target_link_libraries(hint_replay PRIVATE tools game)
inkguard_warnings(hint_replay)

set(level_table ${INKGUARD_ASSETS_DIR}/Resources/ConfigJson/Level.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${level_table})
file(READ ${level_table} level_json)
string(JSON level_count LENGTH ${level_json})
set(hint_data ${CMAKE_BINARY_DIR}/e2e-data/hints)
# Levels whose opening nudge still wins on its own: a fault of the level (any small stroke
# saves the hero there), shown as disabled until the level is reworked. Take a level off this
# list as soon as its nudge loses.
set(nudge_still_wins)
# spacing:speed; "dots" is every hint dot 25 ms apart.
set(hint_paces "dots;0.02:1;0.033:1.32;0.05:3;0.1:6;0.02:6;0.1:1")
math(EXPR last "${level_count} - 1")
foreach(i RANGE ${last})
  string(JSON level GET ${level_json} ${i} id)
  add_test(NAME e2e.level_${level}_full_hint_wins_at_every_pace
    COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DHINT_REPLAY=$<TARGET_FILE:hint_replay>
            -DTABLE=${level_table} -DLEVEL=${level} -DWORK=${hint_data}/level-${level} "-DPACES=${hint_paces}"
            -DEXPECT=won -P ${CMAKE_CURRENT_LIST_DIR}/scripts/hint_run.cmake)
  set_tests_properties(e2e.level_${level}_full_hint_wins_at_every_pace PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  string(JSON whole ERROR_VARIABLE no_whole GET ${level_json} ${i} helpWhole)
  if(no_whole)
    set(whole 0)
  endif()
  if(level GREATER_EQUAL 6 AND NOT whole EQUAL 1)
    add_test(NAME e2e.level_${level}_nudge_alone_does_not_win
      COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DHINT_REPLAY=$<TARGET_FILE:hint_replay>
              -DTABLE=${level_table} -DLEVEL=${level} -DWORK=${hint_data}/nudge-${level} -DPACES=0.033:1.32
              -DNUDGE=1 -DEXPECT=lost -P ${CMAKE_CURRENT_LIST_DIR}/scripts/hint_run.cmake)
    set_tests_properties(e2e.level_${level}_nudge_alone_does_not_win PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    if(level IN_LIST nudge_still_wins)
      set_tests_properties(e2e.level_${level}_nudge_alone_does_not_win PROPERTIES DISABLED TRUE)
    endif()
  endif()
endforeach()
