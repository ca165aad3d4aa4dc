#pragma once
// The contacts of one collider, as pair keys: a few kept in place (most colliders touch one or
// two things at a time), the rest in a vector reserved when the slot is made, whose capacity
// stays with the slot.
#include <cstdint>
#include <vector>

namespace sb::phys {

class KeyList {
 public:
  static constexpr uint32_t kInline = 4;

  uint32_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  uint64_t operator[](uint32_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }

  void push(uint64_t key) {
    if (n_ < kInline) {
      inline_[n_] = key;
    } else {
      more_.push_back(key);
    }
    ++n_;
  }
  // Removes one occurrence; the last key takes its place.
  bool erase(uint64_t key) {
    for (uint32_t i = 0; i < n_; ++i) {
      if ((*this)[i] != key) continue;
      uint64_t last = (*this)[n_ - 1];
      if (i < kInline) inline_[i] = last;
      else more_[i - kInline] = last;
      if (n_ > kInline) more_.pop_back();
      --n_;
      return true;
    }
    return false;
  }
  void reserve(uint32_t n) { more_.reserve(n > kInline ? n - kInline : 0); }
  // The next push would have to grow the vector.
  bool full() const { return n_ >= kInline && more_.size() == more_.capacity(); }
  size_t bufferCapacity() const { return more_.capacity(); }
  // Trades buffers with `other`, the keys moving along (no allocation when other has the room).
  void tradeBuffer(std::vector<uint64_t>& other) {
    other.assign(more_.begin(), more_.end());
    more_.swap(other);
    other.clear();
  }
  void clear() {
    n_ = 0;
    more_.clear();
  }
 private:
  uint64_t inline_[kInline] = {};
  uint32_t n_ = 0;
  std::vector<uint64_t> more_;
};

}  // namespace sb::phys
