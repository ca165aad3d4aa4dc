#pragma once
// The one seedable random generator of a run.
#include <cstdint>

namespace sb {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // Uniform integer in [a, b) (upper bound excluded); returns a when b <= a.
  int range(int a, int b);
  // Uniform real in [a, b] (both ends included).
  float range(float a, float b);
  // Uniform real in [0, 1].
  float value();
  uint64_t nextU64();

 private:
  uint64_t seed_ = 0;
  uint64_t s_[4] = {};
};

}  // namespace sb
