# cmake --install into a fresh folder: the programs, the .desktop entry and the metainfo pass
# their validators, an icon stands at every size, and the installed game tells its version.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR} OUTPUT_QUIET RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code})")
endif()
foreach(size 16 24 32 48 64 128 256 512)
  set(icon ${WORK_DIR}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no icon at ${icon}")
  endif()
  # The PNG header's width: the icon was painted at its own size, not scaled.
  file(READ ${icon} header OFFSET 16 LIMIT 4 HEX)
  math(EXPR width "0x${header}")
  if(NOT width EQUAL size)
    message(FATAL_ERROR "${icon} is ${width} pixels wide")
  endif()
endforeach()
foreach(check
    "${DESKTOP_FILE_VALIDATE};${WORK_DIR}/share/applications/${APP_ID}.desktop"
    "${APPSTREAMCLI};validate;--no-net;--pedantic;${WORK_DIR}/share/metainfo/${APP_ID}.metainfo.xml"
    "${WORK_DIR}/bin/brickstorm;--version"
    "${WORK_DIR}/bin/brickstorm-sim;--version")
  execute_process(COMMAND ${check} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message(STATUS "${check}: ${out}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${check}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
