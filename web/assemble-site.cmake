# Copies the built program and the page into one folder that any static server can serve.
#
# One build id names the whole site: it is made from the contents of every file (program,
# page, scripts, manifest, icons, the service worker itself), so any change makes a new
# version. The page loads its scripts and the program under that id (boot.js?v=ID) with
# their SHA-384 hashes (Subresource Integrity), and the service worker keeps the files of
# exactly one id, each checked against its hash. A page can therefore only ever run the
# program it was built with: an old script from a cache, or a half-copied folder on the
# server, is refused instead of being mixed with new files.
#
# cmake -DPAGE_DIR=web -DPAGE_FILES="index.html;boot.js;..." -DPROGRAM_DIR=<dir of brickstorm.js>
#       -DSITE_DIR=<out> -P assemble-site.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var PAGE_DIR PAGE_FILES PROGRAM_DIR SITE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "assemble-site.cmake needs -D${var}=...")
  endif()
endforeach()

# index.html and sw.js are templates the build id and hashes go into; the rest is copied.
set(TEMPLATES index.html sw.js)
set(PROGRAM brickstorm.js brickstorm.wasm)
# Loaded by the page under the build id, so that no cache can hand out another build's copy.
set(VERSIONED boot.js ${PROGRAM})

# Subresource Integrity wants the digest in base64; CMake gives it in hex.
set(BASE64 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
function(integrity_of file out)
  file(SHA384 ${file} hex)  # 96 hex digits: 16 groups of three bytes, no padding needed
  set(text "")
  foreach(start RANGE 0 90 6)
    string(SUBSTRING ${hex} ${start} 6 group)
    math(EXPR bits "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${bits} >> ${shift}) & 63")
      string(SUBSTRING ${BASE64} ${index} 1 digit)
      string(APPEND text ${digit})
    endforeach()
  endforeach()
  set(${out} "sha384-${text}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${SITE_DIR})
set(copied "")
foreach(name ${PROGRAM})
  file(COPY_FILE ${PROGRAM_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
  list(APPEND copied ${name})
endforeach()
foreach(name ${PAGE_FILES})
  if(NOT name IN_LIST TEMPLATES)
    get_filename_component(folder ${SITE_DIR}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${PAGE_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
    list(APPEND copied ${name})
  endif()
endforeach()

set(parts "")
foreach(name ${copied})
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND parts "${name}:${hash};")
endforeach()
foreach(name ${TEMPLATES})
  file(SHA256 ${PAGE_DIR}/${name} hash)
  string(APPEND parts "${name}:${hash};")
endforeach()
string(SHA256 BUILD_ID "${parts}")
string(SUBSTRING ${BUILD_ID} 0 16 BUILD_ID)

integrity_of(${SITE_DIR}/boot.js BOOT_INTEGRITY)
integrity_of(${SITE_DIR}/brickstorm.js PROGRAM_INTEGRITY)
integrity_of(${SITE_DIR}/brickstorm.wasm WASM_INTEGRITY)
# Written through a temporary file so that an unchanged page keeps its time stamp.
function(write_if_different name text)
  file(WRITE ${SITE_DIR}/${name}.new "${text}")
  file(COPY_FILE ${SITE_DIR}/${name}.new ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
  file(REMOVE ${SITE_DIR}/${name}.new)
endfunction()
file(READ ${PAGE_DIR}/index.html page)
string(CONFIGURE "${page}" page @ONLY)
write_if_different(index.html "${page}")

# Every file of the site under the address the page asks for it by, with its hash: the service
# worker's own build (sw.js), and what the server has now for workers of earlier builds that
# look for a new one (site.json).
set(entries "")
foreach(name index.html ${copied})
  integrity_of(${SITE_DIR}/${name} hash)
  set(url ${name})
  if(name IN_LIST VERSIONED)
    set(url "${name}?v=${BUILD_ID}")
  endif()
  list(APPEND entries "  { \"url\": \"${url}\", \"integrity\": \"${hash}\" }")
endforeach()
list(JOIN entries ",\n" SITE_FILES)
file(READ ${PAGE_DIR}/sw.js worker)
string(CONFIGURE "${worker}" worker @ONLY)
write_if_different(sw.js "${worker}")
write_if_different(site.json "{ \"build\": \"${BUILD_ID}\", \"files\": [\n${SITE_FILES}\n] }\n")
message(STATUS "web page: ${SITE_DIR} (build ${BUILD_ID})")
