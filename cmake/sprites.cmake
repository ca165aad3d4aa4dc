# Sprite pictures: the game decodes PNG only. Every SVG source under assets/ is rendered to PNG at
# the densities phones use, into assets/Raster/<density>/ (not kept in git), by
# tools/raster_sprites.py with librsvg's rsvg-convert (Debian package librsvg2-bin). The script
# renders only what is out of date; the stamp inside assets/Raster/ makes a removed folder render
# again. The Android build runs the same script (android/app/build.gradle).
find_program(SKYBREAK_RSVG_CONVERT rsvg-convert)
find_package(Python3 COMPONENTS Interpreter)
file(GLOB_RECURSE _svg_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.svg)
list(FILTER _svg_sources EXCLUDE REGEX "/assets/Raster/")
set(_raster_stamp ${CMAKE_SOURCE_DIR}/assets/Raster/.rendered)
if(SKYBREAK_RSVG_CONVERT AND Python3_Interpreter_FOUND)
  add_custom_command(OUTPUT ${_raster_stamp}
                     COMMAND ${CMAKE_COMMAND} -E env RSVG_CONVERT=${SKYBREAK_RSVG_CONVERT}
                             ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/raster_sprites.py
                             ${CMAKE_SOURCE_DIR}/assets ${_raster_stamp}
                     DEPENDS ${_svg_sources} ${CMAKE_SOURCE_DIR}/tools/raster_sprites.py
                     COMMENT "Rendering the SVG sprites to PNG")
  add_custom_target(sprite_pictures ALL DEPENDS ${_raster_stamp})
else()
  message(WARNING "rsvg-convert (Debian package librsvg2-bin) or Python 3 is missing: the SVG sprites are not "
                  "rendered and the game draws none of them (bash scripts/setup.sh installs it)")
endif()
