// libFuzzer harness: fuzzing::preferenceStore (fuzz/entries.h). Run with scripts/fuzz.sh.
#include "fuzz/entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::preferenceStore(data, size);
  return 0;
}
