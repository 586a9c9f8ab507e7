# The page (build/web/dist): index.html, orvandel.js with orvandel.wasm and orvandel.data (the
# fonts), the manifest, the service worker and the icons, which our own icon program draws here
# as it does for the desktop, run under Node.
set(ORVANDEL_DIST ${CMAKE_BINARY_DIR}/dist)
set(ORVANDEL_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/src/app/web/page)
set(ORVANDEL_PLATFORM_JS ${CMAKE_SOURCE_DIR}/src/platform/web)

set(icons ${ORVANDEL_DIST}/icons)
set(ORVANDEL_WEB_ICON_SIZES 48 192 512)
target_include_directories(orvandel-icon PRIVATE ${ORVANDEL_WEB_DEPS}/include/stb)
target_link_libraries(orvandel-icon PRIVATE ${ORVANDEL_WEB_DEPS}/lib/libstb.a)
set(generated)
foreach(size IN LISTS ORVANDEL_WEB_ICON_SIZES)
  list(APPEND generated ${icons}/orvandel-${size}.png)
endforeach()
add_custom_command(OUTPUT ${generated}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:orvandel-icon> ${icons} ${ORVANDEL_WEB_ICON_SIZES}
  DEPENDS orvandel-icon VERBATIM)

# The page's own files; the service worker carries the version, so a new build replaces the old.
string(TIMESTAMP ORVANDEL_BUILD_STAMP "%Y%m%d%H%M%S" UTC)
set(page_files)
foreach(file index.html manifest.webmanifest)
  add_custom_command(OUTPUT ${ORVANDEL_DIST}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${ORVANDEL_PAGE_SOURCES}/${file} ${ORVANDEL_DIST}/${file}
    DEPENDS ${ORVANDEL_PAGE_SOURCES}/${file} VERBATIM)
  list(APPEND page_files ${ORVANDEL_DIST}/${file})
endforeach()
add_custom_command(OUTPUT ${ORVANDEL_DIST}/sw.js
  COMMAND ${CMAKE_COMMAND} -DIN=${ORVANDEL_PAGE_SOURCES}/sw.js -DOUT=${ORVANDEL_DIST}/sw.js
    -DVERSION=${PROJECT_VERSION} -DWASM=$<TARGET_FILE:orvandel>
    -P ${CMAKE_SOURCE_DIR}/cmake/WebWorkerVersion.cmake
  DEPENDS ${ORVANDEL_PAGE_SOURCES}/sw.js orvandel ${CMAKE_SOURCE_DIR}/cmake/WebWorkerVersion.cmake VERBATIM)
list(APPEND page_files ${ORVANDEL_DIST}/sw.js)
add_custom_target(orvandel-page ALL DEPENDS ${generated} ${page_files})

# The fonts go into the data file at the paths the desktop reads them from.
set(fonts)
foreach(font DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold)
  set(path /usr/share/fonts/truetype/dejavu/${font}.ttf)
  list(APPEND fonts "SHELL:--preload-file ${path}@${path}")
endforeach()
set_target_properties(orvandel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVANDEL_DIST})
target_link_options(orvandel PRIVATE
  -sENVIRONMENT=web -sNODERAWFS=0 -sEXIT_RUNTIME=0
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sINITIAL_MEMORY=64MB
  "SHELL:--pre-js ${ORVANDEL_PAGE_SOURCES}/shell.js"
  "SHELL:--pre-js ${ORVANDEL_PAGE_SOURCES}/storage.js"
  "SHELL:--pre-js ${ORVANDEL_PAGE_SOURCES}/exchange.js"
  --js-library ${ORVANDEL_PLATFORM_JS}/library.js
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=orvandel_audio_deps
  ${fonts})
set_property(TARGET orvandel APPEND PROPERTY LINK_DEPENDS
  ${ORVANDEL_PAGE_SOURCES}/shell.js ${ORVANDEL_PAGE_SOURCES}/storage.js
  ${ORVANDEL_PAGE_SOURCES}/exchange.js ${ORVANDEL_PLATFORM_JS}/library.js)
target_sources(orvandel PRIVATE ${ORVANDEL_PAGE_SOURCES}/PageHooks.cpp)
