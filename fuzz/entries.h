#pragma once
// What the fuzzing harnesses feed their inputs to (fuzz/fuzz_*.cpp, built with libFuzzer), and
// what the regression test feeds the inputs kept in fuzz/regressions/ to: one entry per loader of
// outside data. An entry returns when the input was refused the way the game refuses bad data (its
// own error types, with a message); anything else (a crash, a sanitizer report, another exception
// escaping) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzing {

// A configuration table: the first byte picks one of the game's tables, the rest replaces its
// text among the shipped ones, and the tables load as at start-up.
void table(const uint8_t* data, size_t size);
// A file built as an object template and as a scene, every key, field and path checked (as
// `skybreak validate` builds them).
void objectFile(const uint8_t* data, size_t size);
// A picture: the bytes as a sprite's PNG and as densities of a rendered sprite, drawn small and
// large; and as an SVG source's declared size.
void picture(const uint8_t* data, size_t size);
// The bytes as the preference store's database file, opened (or recovered) and written.
void preferenceStore(const uint8_t* data, size_t size);
// The bytes as an automation script, run line by line against a small scene.
void driverLines(const uint8_t* data, size_t size);

struct Harness {
  const char* name;  // also the folder of its kept inputs under fuzz/regressions/
  void (*entry)(const uint8_t*, size_t);
};
const std::vector<Harness>& harnesses();

}  // namespace fuzzing
