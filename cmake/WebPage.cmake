# The browser build's page: index.html, index.js, index.wasm and index.data
# (the data bundle and the fonts) in the build folder.
set_target_properties(rescue-isle PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(RI_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/lato/Lato-Black.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
set(RI_WEB_PRELOAD "--preload-file=${CMAKE_SOURCE_DIR}/data@/data")
foreach(font ${RI_WEB_FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the page needs ${font} (scripts/web.sh installs it)")
  endif()
  get_filename_component(name ${font} NAME)
  list(APPEND RI_WEB_PRELOAD "--preload-file=${font}@/usr/share/fonts/${name}")
endforeach()
target_link_options(rescue-isle PRIVATE
  ${RI_WEB_PRELOAD}
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/page.js"
  -lidbfs.js
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=['_main','_ri_world_to_screen','_ri_button_to_screen']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']")
set_property(TARGET rescue-isle APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/page.js)
