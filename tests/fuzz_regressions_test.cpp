// Every input the fuzzers found a fault with (kept in fuzz/regressions/<harness>/) goes through
// the same entry again: each must now be refused cleanly, with no crash, escaping exception or
// sanitizer report (the sanitizer pass runs this too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/entries.h"

namespace fs = std::filesystem;

TEST(FuzzRegressions, KeptInputsAreRefusedCleanly) {
  const fs::path root = SKYBREAK_FUZZ_REGRESSIONS;
  size_t inputs = 0;
  for (const fuzzing::Harness& h : fuzzing::harnesses()) {
    const fs::path folder = root / h.name;
    if (!fs::is_directory(folder)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      SCOPED_TRACE(fs::relative(f, root).string());
      std::ifstream in(f, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_NO_THROW(h.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0u) << "no kept inputs found under " << root;
}
