# Web dependencies: filled in by the web build (scripts/web-setup builds the C libraries).
add_library(vesk_deps INTERFACE)
