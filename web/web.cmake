# The browser build (emcmake): the game's own layers over the web twins of the platform, linked
# with the C libraries that scripts/web-deps builds from Debian's sources (SALON_WEB_DEPS).
set(SALON_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps prints it)")
if(NOT SALON_WEB_DEPS)
  message(FATAL_ERROR "SALON_WEB_DEPS is not set: run scripts/web, which builds the libraries first")
endif()

# No threads: they need cross-origin isolation, which ordinary hosting does not give. Exceptions
# are caught (start-up problems and script errors are reported, not aborted on).
set(SALON_WEB_FLAGS -fexceptions)
add_compile_options(${SALON_WEB_FLAGS} -O2)

# The libraries as imported targets of the same names as the desktop's (cmake/dependencies.cmake).
set(lib ${SALON_WEB_DEPS}/lib)
set(inc ${SALON_WEB_DEPS}/include)
function(salon_web_dependency name file includes)
  add_library(deps::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(deps::${name} PROPERTIES IMPORTED_LOCATION ${lib}/${file}
                        INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
salon_web_dependency(zlib libz.a "${inc}")
salon_web_dependency(png libpng16.a "${inc}" deps::zlib)
salon_web_dependency(pixman libpixman-1.a "${inc}/pixman-1")
salon_web_dependency(cairo libcairo.a "${inc};${inc}/cairo" deps::pixman deps::png deps::zlib)
salon_web_dependency(cairo_script_interpreter libcairo-script-interpreter.a "${inc};${inc}/cairo" deps::cairo)
salon_web_dependency(turbojpeg libturbojpeg.a "${inc}")
salon_web_dependency(sdl2 libSDL2.a "${inc};${inc}/SDL2")
salon_web_dependency(sdl2_mixer libSDL2_mixer.a "${inc};${inc}/SDL2" deps::sdl2)

add_subdirectory(src/engine)
add_subdirectory(src/platform)
add_subdirectory(src/model)
add_subdirectory(src/shell)
add_subdirectory(src/stations)

# The page's program: the game on the browser's canvas and audio, with window.salon beside it.
add_executable(game src/shell/main_web.cpp)
target_compile_definitions(game PRIVATE SALON_ASSETS_DIR="/assets")
target_link_libraries(game PRIVATE salon_stations salon_automation salon_window salon_platform_web deps::sdl2)
salon_warnings(game)
target_link_options(game PRIVATE ${SALON_WEB_FLAGS} -O2
  # The page makes the memory (loader.js): a phone's browser reserves the maximum up front and
  # refuses a module asking for too much, so a phone gets 512 MB and a tablet's bigger screen up
  # to 1 GB. A growth refused in play aborts at once, and the page shows its own failure screen.
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=1GB -sIMPORTED_MEMORY=1
  -sABORTING_MALLOC=1
  # SDL2 2.26's audio callback goes through dynCall, which this emscripten no longer exports.
  -sDYNCALLS=1 "-sEXPORTED_RUNTIME_METHODS=['dynCall','ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
  -sFORCE_FILESYSTEM=1 "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  --pre-js ${CMAKE_SOURCE_DIR}/web/page/pre.js
  # (SHELL: keeps the option beside each file: CMake drops a repeated option otherwise.)
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/page/looks.js" "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/page/voice.js")
set_target_properties(game PROPERTIES SUFFIX ".js" LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/page/pre.js;${CMAKE_SOURCE_DIR}/web/page/looks.js;${CMAKE_SOURCE_DIR}/web/page/voice.js")
