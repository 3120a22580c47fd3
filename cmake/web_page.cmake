# The web page: our own shell, the wasm, and one data package with the assets and the fonts.
set_target_properties(vesk3417 PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_link_options(vesk3417 PRIVATE
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html -sMINIFY_HTML=0
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/user_storage.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets/schrift@/assets/schrift"
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -sLZ4=1
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_vesk_status','_vesk_beacon_probe','_vesk_model_probe','_vesk_save_probe','_vesk_picture_probe','_vesk_tone_probe','_vesk_hook_probe']")
if(EXISTS ${CMAKE_SOURCE_DIR}/assets)
  target_link_options(vesk3417 PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
endif()
set_property(TARGET vesk3417 APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/user_storage.js)
