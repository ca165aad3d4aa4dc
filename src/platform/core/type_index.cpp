/*
 * Lists components by exact type, with the list number and place kept on the component so that
 * remove() needs no search. Queries that include subclasses go through bucketsOf(), which tests
 * each known type with isA() and keeps the answer until bucketFor() meets a new type. Buckets are
 * never removed, so a number stays good.
 */
#include "platform/core/type_index.h"

#include "platform/engine.h"
#include "platform/reflect.h"

namespace sb {

uint32_t TypeIndex::bucketFor(const TypeInfo& type) {
  auto [it, fresh] = bucketOf_.try_emplace(&type, static_cast<uint32_t>(buckets_.size()));
  if (fresh) {
    buckets_.push_back({&type, {}});
    queryBuckets_.clear();  // a new type may belong to any earlier query
  }
  return it->second;
}

void TypeIndex::add(Component& c) {
  const uint32_t bucket = bucketFor(c.type());
  std::vector<Component*>& items = buckets_[bucket].items;
  c.typeBucket_ = bucket;
  c.typeSlot_ = static_cast<uint32_t>(items.size());
  items.push_back(&c);
}

void TypeIndex::remove(Component& c) {
  if (c.typeSlot_ == UINT32_MAX) return;
  std::vector<Component*>& items = buckets_[c.typeBucket_].items;
  Component* last = items.back();
  // Of five components, removing the one in slot 1 moves the one in slot 4 there. When c is itself
  // the last, these lines write it onto itself, so its slot may be set to UINT32_MAX only after
  // them.
  items[c.typeSlot_] = last;
  last->typeSlot_ = c.typeSlot_;
  items.pop_back();
  c.typeSlot_ = UINT32_MAX;
}

// The reference lasts until bucketFor() adds a type and clears the answers. A type without matches
// gets an empty list, which is kept as well.
const std::vector<uint32_t>& TypeIndex::bucketsOf(const TypeInfo& type) const {
  auto it = queryBuckets_.find(&type);
  if (it != queryBuckets_.end()) return it->second;
  std::vector<uint32_t> list;
  for (uint32_t i = 0; i < buckets_.size(); ++i)
    if (buckets_[i].type->isA(type)) list.push_back(i);
  return queryBuckets_.emplace(&type, std::move(list)).first->second;
}

size_t TypeIndex::checkConsistency(const Engine& engine, std::vector<std::string>& problems) const {
  auto bad = [&problems](std::string what) { problems.push_back(std::move(what)); };
  size_t indexed = 0;
  for (uint32_t b = 0; b < buckets_.size(); ++b) {
    const auto& items = buckets_[b].items;
    const std::string& typeName = buckets_[b].type->name;
    for (uint32_t k = 0; k < items.size(); ++k) {
      ++indexed;
      const Component* c = items[k];
      if (engine.componentAt(c->id_) != c) {
        bad("the type index holds a freed " + typeName);
        continue;
      }
      if (c->typeBucket_ != b || c->typeSlot_ != k) bad("a " + typeName + " has a wrong place in the type index");
      if (&c->type() != buckets_[b].type) bad("a " + c->type().name + " is indexed as " + typeName);
    }
  }
  return indexed;
}

}  // namespace sb
