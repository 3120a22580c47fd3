# The fonts are copied from Debian's font packages at build time; none is kept in the repo.
set(VESK_FONT_FILES
  /usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  # Symbols and emoji that neither face above has (⏩ ⏭ 👊 🛡 📱 ...): the last in the fallback chain.
  /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf)
set(VESK_FONT_OUT)
foreach(f ${VESK_FONT_FILES})
  get_filename_component(n ${f} NAME)
  set(out ${CMAKE_BINARY_DIR}/assets/schrift/${n})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/schrift
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
    DEPENDS ${f} VERBATIM)
  list(APPEND VESK_FONT_OUT ${out})
endforeach()
add_custom_target(vesk_fonts ALL DEPENDS ${VESK_FONT_OUT})
