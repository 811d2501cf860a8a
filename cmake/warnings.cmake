# The warnings every target of the game is built with (its own code only: the libraries' headers
# come from imported targets, which are system includes).
#   -Wshadow      a name that hides another is how a handler ends up changing the wrong clip
#   -Wconversion  silent narrowing of pixel sizes, ticks and colour channels
# clang's -Wconversion also takes in -Wsign-conversion, which GCC's leaves out for C++: the code
# indexes arrays with ints throughout (sections, slots, frames are 1-based ints), so both
# compilers are held to GCC's set.
# SALON_WERROR makes them errors (scripts/build and the presets turn it on).
function(salon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion
                         $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>)
  if(SALON_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
