# Desktop dependencies, all from Debian packages (scripts/setup installs them).
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(glm REQUIRED)
find_package(Freetype REQUIRED)
find_package(assimp REQUIRED CONFIG)
find_package(Bullet REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(tomlplusplus REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_library(vesk_deps INTERFACE)
target_include_directories(vesk_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(vesk_deps INTERFACE
  SDL2::SDL2 glm::glm Freetype::Freetype assimp::assimp ${BULLET_LIBRARIES}
  nlohmann_json::nlohmann_json tomlplusplus::tomlplusplus PkgConfig::STB)

# Modules that need more libraries add a file of their own here.
file(GLOB VESK_DEP_FILES ${CMAKE_SOURCE_DIR}/cmake/deps/*.cmake)
foreach(f ${VESK_DEP_FILES})
  include(${f})
endforeach()
