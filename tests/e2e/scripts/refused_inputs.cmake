# Flags and input files that cannot work are refused at once with exit status 2 and a message
# naming the real problem; none of them may hang (the timeout would fail the test).
#   -DINKGUARD=... -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/no-resources ${WORK}/data)
file(WRITE ${WORK}/a-file "not a folder\n")
file(WRITE ${WORK}/backwards.replay "0.5 down 0 0\n0.6 move 0.1 0\n0.55 move 0.2 0\n0.7 up 0.2 0\n")
execute_process(COMMAND mkfifo ${WORK}/fifo.replay RESULT_VARIABLE fifo_rc)
if(NOT fifo_rc EQUAL 0)
  message(FATAL_ERROR "cannot make a FIFO for the test")
endif()

function(expect_refused message)
  execute_process(COMMAND ${INKGUARD} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 20)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "inkguard ${ARGN}: expected exit 2, got '${rc}'\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "inkguard ${ARGN}: expected '${message}' in:\n${out}${err}")
  endif()
endfunction()

expect_refused("--seconds must be a finite number, not nan" --headless --seconds nan)
expect_refused("--frame-dt must be a finite number, not nan" --headless --frame-dt nan --seconds 1)
expect_refused("--frame-dt must be at least 0.0001 (got 1e-9)" --headless --frame-dt 1e-9 --seconds 1)
expect_refused("level 0 does not exist: levels are numbered from 1" --headless --level 0)
expect_refused("--level 99: there is no such level; the Level table has levels 1 to"
               --headless --level 99 --data-dir ${WORK}/data)
# However short the run: the level is checked before anything runs, not once the tables are up.
expect_refused("--level 999: there is no such level; the Level table has levels 1 to"
               --headless --level 999 --seconds 0.1 --data-dir ${WORK}/data)
expect_refused("--level 999: there is no such level; the Level table has levels 1 to"
               --headless --level 999 --seconds 2 --data-dir ${WORK}/data)
expect_refused("is a file, not a folder" --headless --seconds 1 --assets ${WORK}/a-file)
expect_refused("has no Resources/ folder in it" --headless --seconds 1 --assets ${WORK}/no-resources)
expect_refused("it is a FIFO, not a regular file" --headless --seconds 1 --replay ${WORK}/fifo.replay)
expect_refused("backwards.replay:3: time 0.55 is earlier than the 0.6 of line 2"
               --headless --seconds 1 --replay ${WORK}/backwards.replay)

# The refused level wrote nothing into the save.
if(EXISTS ${WORK}/data/prefs.txt)
  file(READ ${WORK}/data/prefs.txt prefs)
  if(prefs MATCHES "SV_Level")
    message(FATAL_ERROR "a refused --level was stored:\n${prefs}")
  endif()
endif()
