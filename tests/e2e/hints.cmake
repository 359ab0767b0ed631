# Every level's drawing hint wins it: the hint's dots, traced in order as one stroke, are played
# through the real executable and must win the round. One test per record of the Level table,
# so a new level is checked as soon as it is in the table (and fails until its "helpPath" wins).
add_executable(hint_replay ${CMAKE_CURRENT_LIST_DIR}/tools/hint_replay.cpp)
target_link_libraries(hint_replay PRIVATE game)
inkguard_warnings(hint_replay)

set(level_table ${INKGUARD_ASSETS_DIR}/Resources/ConfigJson/Level.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${level_table})
file(READ ${level_table} level_json)
string(JSON level_count LENGTH ${level_json})
set(hint_data ${CMAKE_BINARY_DIR}/e2e-data/hints)
math(EXPR last "${level_count} - 1")
foreach(i RANGE ${last})
  string(JSON level GET ${level_json} ${i} id)
  add_test(NAME e2e.level_${level}_hint_wins
    COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DHINT_REPLAY=$<TARGET_FILE:hint_replay>
            -DTABLE=${level_table} -DLEVEL=${level} -DWORK=${hint_data}/level-${level}
            -P ${CMAKE_CURRENT_LIST_DIR}/scripts/hint_run.cmake)
  set_tests_properties(e2e.level_${level}_hint_wins PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
