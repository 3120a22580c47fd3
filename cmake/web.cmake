# Web dependencies: the C libraries scripts/web-setup built with emscripten, header-only libraries
# copied from the desktop packages, and stb's implementations compiled here.
set(VESK_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-deps/prefix)
if(NOT EXISTS ${VESK_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "run scripts/web-setup first (make web does)")
endif()

add_library(vesk_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web_stb.c)
target_include_directories(vesk_stb PUBLIC ${VESK_WEB_PREFIX}/include/stb)
target_compile_options(vesk_stb PRIVATE -w)

add_library(vesk_deps INTERFACE)
target_include_directories(vesk_deps SYSTEM INTERFACE
  ${VESK_WEB_PREFIX}/include ${VESK_WEB_PREFIX}/include/SDL2 ${VESK_WEB_PREFIX}/include/freetype2
  ${VESK_WEB_PREFIX}/include/bullet ${VESK_WEB_PREFIX}/include/stb)
target_compile_definitions(vesk_deps INTERFACE TOML_HEADER_ONLY=1 VESK_WEB=1)
target_compile_options(vesk_deps INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_libraries(vesk_deps INTERFACE
  ${VESK_WEB_PREFIX}/lib/libSDL2.a ${VESK_WEB_PREFIX}/lib/libbullet.a ${VESK_WEB_PREFIX}/lib/libfreetype.a
  vesk_stb)
target_link_options(vesk_deps INTERFACE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_lib_funcs.json")

# Modules that need more for the web add a file of their own here.
file(GLOB VESK_WEB_DEP_FILES ${CMAKE_SOURCE_DIR}/cmake/web-deps/*.cmake)
foreach(f ${VESK_WEB_DEP_FILES})
  include(${f})
endforeach()
