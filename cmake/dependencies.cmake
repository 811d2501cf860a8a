# The desktop's libraries, one imported target each (deps::NAME), so that every target links
# only those it uses. web/web.cmake defines the same names over the browser's builds of them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(salon_pkg_dependency name module)
  pkg_check_modules(SALON_PKG_${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
  add_library(deps::${name} ALIAS PkgConfig::SALON_PKG_${name})
endfunction()

salon_pkg_dependency(cairo cairo)
salon_pkg_dependency(rsvg librsvg-2.0)
salon_pkg_dependency(pangocairo pangocairo)
salon_pkg_dependency(fontconfig fontconfig)
salon_pkg_dependency(turbojpeg libturbojpeg)
salon_pkg_dependency(zlib zlib)
salon_pkg_dependency(sdl2 sdl2)
salon_pkg_dependency(sdl2_mixer SDL2_mixer)
salon_pkg_dependency(curl libcurl)
salon_pkg_dependency(gtk3 gtk+-3.0)
salon_pkg_dependency(gtk3_unix_print gtk+-unix-print-3.0)
salon_pkg_dependency(x11 x11)

# The art bundle's replay (cairo's script interpreter) ships with cairo but has no pkg-config file.
find_library(CAIRO_SCRIPT_INTERPRETER cairo-script-interpreter REQUIRED)
add_library(deps::cairo_script_interpreter UNKNOWN IMPORTED GLOBAL)
set_target_properties(deps::cairo_script_interpreter PROPERTIES
  IMPORTED_LOCATION ${CAIRO_SCRIPT_INTERPRETER} INTERFACE_LINK_LIBRARIES deps::cairo)

# speech-dispatcher's client library is opened when the game starts (dlopen), so that the game
# runs on a desktop without it: the build needs only its header.
pkg_check_modules(SALON_PKG_speechd REQUIRED speech-dispatcher)
add_library(deps::speechd INTERFACE IMPORTED GLOBAL)
set_target_properties(deps::speechd PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${SALON_PKG_speechd_INCLUDE_DIRS}" INTERFACE_LINK_LIBRARIES "${CMAKE_DL_LIBS}")
