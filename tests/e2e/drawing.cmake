# Drawing gestures through the real executable. Each replay level-N.NAME.replay plays a gesture
# that once broke drawing and then the move that wins level N; its level-N.NAME.control.replay
# plays the same without the gesture (or, for a stroke across a line, drawn slowly). Both win.
set(drawing_data ${CMAKE_BINARY_DIR}/e2e-data/drawing)
file(GLOB drawing_replays CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/drawing/level-*.replay)
foreach(replay ${drawing_replays})
  get_filename_component(file ${replay} NAME)
  string(REGEX MATCH "^level-([0-9]+)\\.([a-z0-9.-]+)\\.replay$" matched ${file})
  if(NOT matched)
    message(FATAL_ERROR "${file}: a drawing replay is named level-N.NAME.replay")
  endif()
  set(level ${CMAKE_MATCH_1})
  string(REPLACE "." "_" name ${CMAKE_MATCH_2})
  string(REPLACE "-" "_" name ${name})
  add_test(NAME e2e.drawing.${name}_wins_level_${level}
    COMMAND ${CMAKE_COMMAND} -DINKGUARD=$<TARGET_FILE:inkguard> -DLEVEL=${level} -DREPLAY=${replay}
            -DWORK=${drawing_data}/${name} -DEXPECT=won -P ${CMAKE_CURRENT_LIST_DIR}/scripts/level_run.cmake)
  set_tests_properties(e2e.drawing.${name}_wins_level_${level} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
