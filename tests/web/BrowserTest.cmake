# The browser tests against a page that `make web` built. Included at the end of the top
# level (see src/app/CMakeLists.txt), where testing is on. Needs node, Debian's chromium and
# `npm ci` in this folder; make web-test sees to all three (and to the WebKit test's
# WebKitWebDriver and Xvfb, Debian's webkit2gtk-driver and xvfb, and to the Firefox test's
# firefox-esr). The update test also needs the
# second build beside the site (`cmake --build build-web --target brickstorm-web-next`).
find_program(BRICKSTORM_NODE node REQUIRED)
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
add_test(NAME web_webkit
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/webkit-test.mjs --site ${BRICKSTORM_WEB_SITE}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME web_firefox
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/firefox-test.mjs --site ${BRICKSTORM_WEB_SITE}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(web_browser web_update web_storage web_webkit web_firefox PROPERTIES TIMEOUT 180 LABELS web)
# A player's stage opened from the page's address (#stage=CODE).
add_test(NAME web_stage
  COMMAND ${BRICKSTORM_NODE} ${CMAKE_CURRENT_LIST_DIR}/stage-test.mjs --site ${BRICKSTORM_WEB_SITE}
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(web_stage PROPERTIES TIMEOUT 180 LABELS web)
