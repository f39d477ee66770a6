# One INTERFACE target carries the language standard, the warnings and the
# sanitizer switches; every target of the project links it.
add_library(daz_options INTERFACE)
target_compile_features(daz_options INTERFACE cxx_std_20)
target_compile_options(daz_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${DAZ_WERROR}>:-Werror>)
if(DAZ_SANITIZE)
  target_compile_options(daz_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(daz_options INTERFACE -fsanitize=address,undefined)
endif()
