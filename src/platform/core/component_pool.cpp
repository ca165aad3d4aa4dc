/*
 * Keeps the memory of destroyed components, sorted into one bucket per type, so that later ones
 * can be built in it. release runs the destructor and stores the block, takeFrom constructs a new
 * component in it, and trim frees what is stored. Each bucket's spareCount marks how many leading
 * slots hold a block, and spareCount_ must stay the sum over the buckets.
 */
#include "platform/core/component_pool.h"

#include "platform/component.h"
#include "platform/core/poison.h"
#include "platform/reflect.h"

namespace sb {

// Sets up a bucket on first use and collects the text fields of the type and its bases once. The
// resize can move the buckets, so references taken earlier become invalid.
ComponentPool::Bucket& ComponentPool::bucketAt(uint32_t bucket, const TypeInfo& type) {
  if (bucket >= buckets_.size()) buckets_.resize(bucket + 1);
  Bucket& b = buckets_[bucket];
  if (!b.type) {
    b.type = &type;
    for (const TypeInfo* t = &type; t; t = t->base)
      for (const FieldInfo& f : t->fields)
        if (f.text) b.textFields.push_back(&f);
  }
  return b;
}

// The bucket must hold at least one spare, or the decrement wraps. Unpoisoning has to come before
// construct, which writes to the block.
Component* ComponentPool::takeFrom(Bucket& b) {
  Spare& s = b.spare[--b.spareCount];
  SB_UNPOISON(s.mem, b.type->size);
  Component* c = b.type->construct(s.mem);
  s.mem = nullptr;
  --spareCount_;
  ++reused_;
  return c;
}

void ComponentPool::release(Component* c) {
  const uint32_t bucket = c->typeBucket_;
  Bucket& b = bucket < buckets_.size() && buckets_[bucket].type ? buckets_[bucket] : bucketAt(bucket, c->type());
  const TypeInfo& t = *b.type;
  // The exact class is required because a subclass that inherits its base's type information may
  // be larger than the recorded size.
  if (!t.construct || typeid(*c) != *t.cls || b.spareCount >= kMaxSparePerType || spareCount_ >= kMaxSpare) {
    delete c;
    return;
  }
  const uint32_t slot = b.spareCount;
  if (b.spare.size() == slot) b.spare.emplace_back();
  Spare& s = b.spare[slot];
  if (s.texts.size() != b.textFields.size()) s.texts.resize(b.textFields.size());
  // Saves the string buffers before the destructor would free them.
  for (size_t k = 0; k < b.textFields.size(); ++k) s.texts[k].swap(*b.textFields[k]->text(*c));
  // Gives the start of the complete object, which can differ from c; it must be read while the
  // object is alive.
  void* mem = dynamic_cast<void*>(c);
  c->~Component();
  // Looked up again: a destructor may have reached the engine and through it the pool.
  Bucket& after = buckets_[bucket];
  // If the destructor led to another release into this bucket, the slot is no longer the next free
  // one, so this block is freed instead.
  if (after.spareCount != slot) {
    ::operator delete(mem);
    return;
  }
  SB_POISON(mem, after.type->size);
  after.spare[slot].mem = mem;
  ++after.spareCount;
  ++spareCount_;
}

void ComponentPool::trim() {
  for (Bucket& b : buckets_) {
    for (uint32_t i = 0; i < b.spareCount; ++i) {
      // The block must be accessible again before the allocator gets it back.
      SB_UNPOISON(b.spare[i].mem, b.type->size);
      ::operator delete(b.spare[i].mem);  // memory of a `new T()` whose T was destroyed
    }
    b.spareCount = 0;
    b.spare.clear();
    b.spare.shrink_to_fit();
  }
  spareCount_ = 0;
}

// Changes nothing in the pool; it appends the stored addresses and any problems found to the
// caller's lists.
void ComponentPool::checkConsistency(std::vector<const void*>& spare, std::vector<std::string>& problems) const {
  auto bad = [&problems](std::string what) { problems.push_back(std::move(what)); };
  size_t kept = 0;
  for (const Bucket& b : buckets_) {
    if (b.spareCount == 0) continue;
    const std::string typeName = b.type ? b.type->name : std::string("component of no type");
    if (b.spareCount > kMaxSparePerType || b.spareCount > b.spare.size())
      bad("more spare " + typeName + " kept than allowed");
    for (uint32_t i = 0; i < b.spareCount && i < b.spare.size(); ++i) {
      if (!b.spare[i].mem) bad("a spare " + typeName + " has no memory");
      else spare.push_back(b.spare[i].mem);
      ++kept;
    }
  }
  if (kept != spareCount_ || kept > kMaxSpare)
    bad("spare components miscounted: " + std::to_string(kept) + " kept, " + std::to_string(spareCount_) + " counted");
}

}  // namespace sb
