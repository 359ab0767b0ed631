# Plays one level through the real executable and checks its single result line.
#   -DINKGUARD=... -DLEVEL=N -DREPLAY=file -DWORK=dir -DEXPECT=won|lost
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${INKGUARD} --headless --level ${LEVEL} --replay ${REPLAY} --data-dir ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL}: exit status ${rc}\n${err}")
endif()
if(NOT out MATCHES "^result: (won|lost) level=([0-9]+) time=[0-9]+\\.[0-9][0-9]( death=[A-Za-z]+)? dead=[0-9]+\\.[0-9][0-9]( killer=[^ \n]+ silentwind=[01])?\n$")
  message(FATAL_ERROR "level ${LEVEL}: expected exactly one result line, got:\n${out}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL EXPECT OR NOT CMAKE_MATCH_2 STREQUAL LEVEL)
  message(FATAL_ERROR "level ${LEVEL}: expected ${EXPECT} level=${LEVEL}, got: ${out}")
endif()
if(EXPECT STREQUAL "lost" AND (NOT CMAKE_MATCH_3 OR NOT CMAKE_MATCH_4))
  message(FATAL_ERROR "level ${LEVEL}: a lost round names the death and what reached the hero: ${out}")
endif()
message(STATUS "${out}")
