# Fuzz targets (libFuzzer, clang only) and the CTest test that runs them briefly.
#
# A normal build only registers the "fuzz" test: it runs scripts/fuzz.sh --short, which
# builds the targets in build/fuzz with clang and runs each for a short while; without
# clang it reports itself skipped. `scripts/fuzz.sh` (see README) builds and runs them at
# length. The fuzz build itself (CW_FUZZ=ON) adds the two targets over the core layer.
option(CW_FUZZ "Build the libFuzzer targets (clang, -fsanitize=fuzzer)" OFF)

if(CW_FUZZ)
  foreach(name save content)
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}_fuzzer.cpp)
    target_link_libraries(fuzz_${name} PRIVATE cw_core)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
else()
  add_test(NAME fuzz COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh --short)
  set_tests_properties(fuzz PROPERTIES LABELS fuzz SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()
