#pragma once
// The engine's per-type index: one list per exact component type, so that finding the
// components of a type (and of its subclasses) costs their number, never a walk over the tree.
// Each type has a bucket number, given the first time the type is seen and kept for the life of
// the engine; the component pool and the template prototypes use the same numbers.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sb {

class Component;
class Engine;
struct TypeInfo;

class TypeIndex {
 public:
  // The bucket of an exact type, made on first use.
  uint32_t bucketFor(const TypeInfo& type);
  const TypeInfo& typeOf(uint32_t bucket) const { return *buckets_[bucket].type; }
  size_t bucketCount() const { return buckets_.size(); }

  // Lists the component under its exact type (its place kept on the component).
  void add(Component& c);
  // Takes it out; the last of the list fills its place (the lists have no order).
  void remove(Component& c);

  // The components of one bucket, in no particular order.
  const std::vector<Component*>& items(uint32_t bucket) const { return buckets_[bucket].items; }
  // The buckets of `type` and of its subclasses (the answer is kept until a new type appears).
  const std::vector<uint32_t>& bucketsOf(const TypeInfo& type) const;

  // Adds a line to `problems` for each fault: a freed component, one at a wrong place or under
  // another type. Returns how many components the lists hold.
  size_t checkConsistency(const Engine& engine, std::vector<std::string>& problems) const;

 private:
  struct Bucket {
    const TypeInfo* type;
    std::vector<Component*> items;
  };
  std::vector<Bucket> buckets_;
  std::unordered_map<const TypeInfo*, uint32_t> bucketOf_;
  mutable std::unordered_map<const TypeInfo*, std::vector<uint32_t>> queryBuckets_;
};

}  // namespace sb
