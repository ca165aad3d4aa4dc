# Fuzzing. The entries the harnesses feed their inputs to (fuzz/entries.h) are built in every
# build: the unit tests run the inputs kept in fuzz/regressions/ through them. With SKYBREAK_FUZZ
# (clang only, as scripts/fuzz.sh configures build-fuzz/: every source instrumented with
# -fsanitize=fuzzer-no-link,address,undefined) the libFuzzer harnesses fuzz_<name> are built too.
option(SKYBREAK_FUZZ "Build the libFuzzer harnesses (clang)" OFF)
set(SKYBREAK_FUZZ_HARNESSES tables objects pictures prefs driver)

add_library(skybreak_fuzz_entries STATIC ${CMAKE_SOURCE_DIR}/fuzz/entries.cpp)
target_include_directories(skybreak_fuzz_entries PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(skybreak_fuzz_entries PUBLIC skybreak_game)
skybreak_reuse_pch(skybreak_fuzz_entries)
if(TARGET sprite_pictures)
  add_dependencies(skybreak_fuzz_entries sprite_pictures)
endif()

if(SKYBREAK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SKYBREAK_FUZZ needs clang (libFuzzer): CC=clang CXX=clang++, or bash scripts/fuzz.sh")
  endif()
  foreach(h ${SKYBREAK_FUZZ_HARNESSES})
    add_executable(fuzz_${h} ${CMAKE_SOURCE_DIR}/fuzz/fuzz_${h}.cpp)
    target_link_libraries(fuzz_${h} PRIVATE skybreak_fuzz_entries)
    target_link_options(fuzz_${h} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
