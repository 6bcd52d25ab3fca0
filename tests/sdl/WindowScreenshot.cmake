# Runs the game in a virtual display for 120 frames and checks that it wrote a screenshot.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
set(png ${WORK_DIR}/out.png)
execute_process(
  COMMAND ${XVFB_RUN} -a ${GAME} --frames 120 --data-dir ${WORK_DIR}/data --screenshot ${png}
  RESULT_VARIABLE result
  TIMEOUT 100)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game ended with ${result}")
endif()
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no screenshot at ${png}")
endif()
file(SIZE ${png} size)
if(size EQUAL 0)
  message(FATAL_ERROR "the screenshot is empty")
endif()
message(STATUS "screenshot of ${size} bytes")
