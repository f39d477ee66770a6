# One INTERFACE target carries the language standard, the warnings and the
# sanitizer switches; every target of the project links it.
add_library(daz_options INTERFACE)
target_compile_features(daz_options INTERFACE cxx_std_20)
target_compile_options(daz_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${DAZ_WERROR}>:-Werror>
  # g++ 12 at -O3 reports std::string's operator+ as an overlapping memcpy (GCC bug 105651).
  # It also reports std::optional's payload as maybe-uninitialized (GCC bug 80635); clang's
  # uninitialized-use warnings still run in the sanitizer build.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-maybe-uninitialized>)
if(DAZ_SANITIZE)
  target_compile_options(daz_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(daz_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzzers learn from the coverage of the code they reach, so every library carries the
# coverage hooks (without them only the fuzz target's own file guides the search), and is built
# at -O1 so that a run takes well under a millisecond.
if(DAZ_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(daz_options INTERFACE -fsanitize=fuzzer-no-link -O1)
endif()
