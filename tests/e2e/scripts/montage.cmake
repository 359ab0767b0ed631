# `--montage` of levels 1-2 writes one PNG two cells wide; a missing folder for it is an error.
#   -DINKGUARD=... -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${INKGUARD} --montage ${WORK}/levels.png --levels 1-2 --jobs 2
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--montage: exit status ${rc}\n${err}")
endif()
file(READ ${WORK}/levels.png head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 magic)
string(SUBSTRING "${head}" 32 16 size)
if(NOT magic STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "levels.png is not a PNG")
endif()
# Two cells of 150 with gaps of 8: 324 pixels wide, one row of 333 + 30 + 2 gaps: 379 high.
if(NOT size STREQUAL "000001440000017b")
  message(FATAL_ERROR "levels.png: unexpected size (hex width, height) ${size}")
endif()
execute_process(COMMAND ${INKGUARD} --montage ${WORK}/no-such-folder/levels.png --levels 1 --jobs 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "--montage into a missing folder reported success")
endif()
