# The browser tests against a page that `make web` built. Included at the end of the top
# level (see src/app/CMakeLists.txt), where testing is on. Needs node, Debian's chromium and
# `npm ci` in this folder; make web-test sees to all three (and to the WebKit test's
# WebKitWebDriver and Xvfb, Debian's webkit2gtk-driver and xvfb, and to the Firefox runs'
# firefox-esr). The update test also needs the
# second build beside the site (`cmake --build build-web --target brickstorm-web-next`).
find_program(BRICKSTORM_NODE node REQUIRED)
# The journey every engine goes through, a test an engine (web_firefox below is Firefox's
# on a virtual display).
foreach(engine chromium firefox-headless webkit)
  add_test(NAME web_engine_${engine}
    COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/engine-test.mjs --engine ${engine} --site ${BRICKSTORM_WEB_SITE}
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(web_engine_${engine} PROPERTIES TIMEOUT 180 LABELS web)
endforeach()
add_test(NAME web_browser
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/browser-test.mjs --site ${BRICKSTORM_WEB_SITE}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME web_update
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/update-test.mjs --site ${BRICKSTORM_WEB_SITE}
          --next ${BRICKSTORM_WEB_SITE}/../site-next
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME web_storage
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/storage-test.mjs --site ${BRICKSTORM_WEB_SITE}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME web_replay
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/replay-test.mjs --site ${BRICKSTORM_WEB_SITE}
          --sim $<TARGET_FILE:brickstorm-sim>
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME web_webkit
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/webkit-test.mjs --site ${BRICKSTORM_WEB_SITE}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME web_firefox
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/engine-test.mjs --engine firefox --site ${BRICKSTORM_WEB_SITE}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(web_browser web_update web_storage web_replay web_webkit web_firefox PROPERTIES TIMEOUT 180 LABELS web)
# A player's stage opened from the page's address (#stage=CODE).
add_test(NAME web_stage
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/stage-test.mjs --site ${BRICKSTORM_WEB_SITE}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
# The player's stages through the page's screens: the list, the editor, the clipboard.
add_test(NAME web_my_stages
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/my-stages-test.mjs --site ${BRICKSTORM_WEB_SITE}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(web_stage web_my_stages PROPERTIES TIMEOUT 180 LABELS web)
