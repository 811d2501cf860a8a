# The browser build (emcmake): the game's own sources over the web twins of the platform, linked
# with the C libraries that scripts/web-deps builds from Debian's sources (SALON_WEB_DEPS).
set(SALON_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps prints it)")
if(NOT SALON_WEB_DEPS)
  message(FATAL_ERROR "SALON_WEB_DEPS is not set: run scripts/web, which builds the libraries first")
endif()

# No threads: they need cross-origin isolation, which ordinary hosting does not give. Exceptions
# are caught (start-up problems and script errors are reported, not aborted on).
set(SALON_WEB_FLAGS -fexceptions)
add_compile_options(${SALON_WEB_FLAGS} -O2)

file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS
  src/engine/*.cpp src/model/*.cpp src/shell/*.cpp src/stations/*.cpp)
# The desktop's start-up, window loop, recorder and X11 test driver stay on the desktop; main_web
# is the page's.
list(FILTER WEB_GAME_SOURCES EXCLUDE REGEX
     ".*/(main_[a-z_]*|desktop_startup|window_loop|window_replay|script_recorder|xdotool_pointer|x11_window)\\.cpp$")
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp src/platform/headless/*.cpp
     src/platform/sdl/*.cpp src/platform/web/*.cpp)

add_executable(game src/shell/main_web.cpp ${WEB_GAME_SOURCES} ${WEB_PLATFORM_SOURCES})
target_include_directories(game PRIVATE src ${SALON_WEB_DEPS}/include ${SALON_WEB_DEPS}/include/SDL2
                           ${SALON_WEB_DEPS}/include/cairo ${SALON_WEB_DEPS}/include/pixman-1)
target_compile_definitions(game PRIVATE SALON_ASSETS_DIR="/assets" ${SALON_SETTINGS})
set(lib ${SALON_WEB_DEPS}/lib)
target_link_libraries(game PRIVATE
  ${lib}/libSDL2_mixer.a ${lib}/libSDL2.a ${lib}/libcairo-script-interpreter.a ${lib}/libcairo.a
  ${lib}/libpixman-1.a ${lib}/libpng16.a ${lib}/libz.a ${lib}/libturbojpeg.a)
target_link_options(game PRIVATE ${SALON_WEB_FLAGS} -O2
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # SDL2 2.26's audio callback goes through dynCall, which this emscripten no longer exports.
  -sDYNCALLS=1 "-sEXPORTED_RUNTIME_METHODS=['dynCall','ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
  -sFORCE_FILESYSTEM=1 "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  --pre-js ${CMAKE_SOURCE_DIR}/web/page/pre.js)
set_target_properties(game PROPERTIES SUFFIX ".js" LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/pre.js)
