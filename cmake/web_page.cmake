# The web page: our own shell, the wasm, and one data package with the assets and the fonts.
set_target_properties(vesk3417 PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_link_options(vesk3417 PRIVATE
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html -sMINIFY_HTML=0
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets/schrift@/assets/schrift"
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_vesk_status','_vesk_beacon_probe']")
if(EXISTS ${CMAKE_SOURCE_DIR}/assets)
  target_link_options(vesk3417 PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
endif()
set_property(TARGET vesk3417 APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
