# Every bundled level through the real executable: its solution (and any alternative solution)
# wins it, and doing nothing loses it.
set(level_data ${CMAKE_BINARY_DIR}/e2e-data/levels)
file(WRITE ${level_data}/empty.replay "")
file(GLOB level_replays CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/solutions/level-*.replay)
foreach(replay ${level_replays})
  get_filename_component(file ${replay} NAME)
  string(REGEX MATCH "^level-([0-9]+)(\\.alt)?\\.replay$" matched ${file})
  if(NOT matched)
    continue()
  endif()
  set(level ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_2)
    set(name level_${level}_alt_solution)
  else()
    set(name level_${level}_solution)
  endif()
  add_test(NAME e2e.${name}_wins
    COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DLEVEL=${level} -DREPLAY=${replay}
            -DWORK=${level_data}/${name} -DEXPECT=won -P ${CMAKE_CURRENT_LIST_DIR}/scripts/level_run.cmake)
  set_tests_properties(e2e.${name}_wins PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  if(NOT CMAKE_MATCH_2)
    add_test(NAME e2e.level_${level}_idle_loses
      COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DLEVEL=${level} -DREPLAY=${level_data}/empty.replay
              -DWORK=${level_data}/level-${level}-idle -DEXPECT=lost -P ${CMAKE_CURRENT_LIST_DIR}/scripts/level_run.cmake)
    set_tests_properties(e2e.level_${level}_idle_loses PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endforeach()
