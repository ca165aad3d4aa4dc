// libFuzzer harness: fuzzing::objectFile (fuzz/entries.h). Run with scripts/fuzz.sh.
#include "fuzz/entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::objectFile(data, size);
  return 0;
}
