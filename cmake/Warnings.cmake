# Strict warnings for everything the project compiles; a warning fails the build.
add_compile_options(
  -Wall -Wextra -Wpedantic
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wconversion -Wsign-conversion -Wdouble-promotion -Wformat=2
  -Wimplicit-fallthrough)
if(ZORVEL_WERROR)
  add_compile_options(-Werror)
endif()
