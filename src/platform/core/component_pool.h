#pragma once
// Memory of freed components kept for the next component of the same exact class, which is then
// constructed afresh in it (docs/frame.md, "Reusing memory"). Only classes declared with
// SB_COMPONENT are kept. The pool is filed by the buckets of the engine's type index.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sb {

class Component;
struct FieldInfo;
struct TypeInfo;

class ComponentPool {
 public:
  static constexpr size_t kMaxSparePerType = 2048;
  static constexpr size_t kMaxSpare = 16384;  // of all types together

  ComponentPool() = default;
  ~ComponentPool() { trim(); }
  ComponentPool(const ComponentPool&) = delete;
  ComponentPool& operator=(const ComponentPool&) = delete;

  // A fresh component constructed in spare memory of the bucket, or nullptr when none waits. The
  // text buffers that memory's last component held wait in takenTexts(bucket) until the pool is
  // next used, for the caller to hand to the new component's text fields.
  Component* take(uint32_t bucket) {
    if (bucket >= buckets_.size() || buckets_[bucket].spareCount == 0) return nullptr;
    return takeFrom(buckets_[bucket]);
  }
  std::vector<std::string>& takenTexts(uint32_t bucket) {
    Bucket& b = buckets_[bucket];
    return b.spare[b.spareCount].texts;
  }
  // The fields of the bucket's type and of its bases that hold text.
  const std::vector<const FieldInfo*>& textFields(uint32_t bucket, const TypeInfo& type) {
    return bucketAt(bucket, type).textFields;
  }
  // Destroys a component whose callbacks have run and which has left every list, keeping its
  // memory (and its text buffers) when there is room, else deleting it.
  void release(Component* c);

  size_t size() const { return spareCount_; }
  uint64_t reused() const { return reused_; }
  // Gives all the memory back.
  void trim();

  // Adds a line to `problems` for each fault in the counts, and the address of every piece of
  // memory kept to `spare` (for the engine to check that no live component sits in one).
  void checkConsistency(std::vector<const void*>& spare, std::vector<std::string>& problems) const;

 private:
  // Memory of a freed component, with the text buffers its text fields held.
  struct Spare {
    void* mem = nullptr;
    std::vector<std::string> texts;  // by place in Bucket::textFields
  };
  // Entries [0, spareCount) of `spare` hold memory; the others keep their text buffers for later.
  struct Bucket {
    const TypeInfo* type = nullptr;  // null until the bucket is first used
    std::vector<const FieldInfo*> textFields;
    std::vector<Spare> spare;
    uint32_t spareCount = 0;
  };
  Bucket& bucketAt(uint32_t bucket, const TypeInfo& type);
  Component* takeFrom(Bucket& b);

  std::vector<Bucket> buckets_;
  size_t spareCount_ = 0;
  uint64_t reused_ = 0;
};

}  // namespace sb
