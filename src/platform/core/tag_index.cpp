/*
 * Files objects in one list per tag and keeps each object's list number and place on the object
 * itself, so that leaving needs no search. Removal leaves a null hole; remove() later closes the
 * holes in order and renumbers the objects that move. A list stays when it empties, so the numbers
 * held in indexOf_ and on the objects remain valid.
 */
#include "platform/core/tag_index.h"

#include "platform/engine.h"

namespace sb {

// The pointer leads into buckets_, so it may dangle once add() makes a list for a new tag.
const std::vector<GameObject*>* TagIndex::objectsWith(std::string_view tag) const {
  auto it = indexOf_.find(tag);
  return it == indexOf_.end() ? nullptr : &buckets_[it->second].items;
}

void TagIndex::add(GameObject& o) {
  auto it = indexOf_.find(o.tag_);
  if (it == indexOf_.end()) {
    it = indexOf_.emplace(o.tag_, static_cast<uint32_t>(buckets_.size())).first;
    buckets_.push_back({o.tag_, {}, 0});
  }
  Bucket& b = buckets_[it->second];
  o.tagBucket_ = it->second;
  o.tagSlot_ = static_cast<uint32_t>(b.items.size());
  b.items.push_back(&o);
}

void TagIndex::remove(GameObject& o) {
  if (o.tagSlot_ == UINT32_MAX) return;
  // The stored number finds the old list although tag_ already holds the new tag, which changed()
  // counts on.
  Bucket& b = buckets_[o.tagBucket_];
  const uint32_t slot = o.tagSlot_;
  b.items[slot] = nullptr;
  o.tagSlot_ = UINT32_MAX;
  if (slot + 1 == b.items.size()) {
    b.items.pop_back();
  } else {
    ++b.holes;
  }
  // Holes now at the end go at once: [a, hole, b] losing b ends as [a] with no holes.
  while (!b.items.empty() && !b.items.back() && b.holes > 0) {
    b.items.pop_back();
    --b.holes;
  }
  // Close the holes once they are half the list, keeping the order.
  if (b.holes > 16 && b.holes * 2 > b.items.size()) {
    // With 40 places the 21st hole leads here (42 > 40). w never passes the place being read, so
    // no unread entry is overwritten.
    size_t w = 0;
    for (GameObject* x : b.items) {
      if (!x) continue;
      x->tagSlot_ = static_cast<uint32_t>(w);
      b.items[w++] = x;
    }
    b.items.resize(w);
    b.holes = 0;
  }
}

size_t TagIndex::checkConsistency(const Engine& engine, std::vector<std::string>& problems) const {
  auto bad = [&problems](std::string what) { problems.push_back(std::move(what)); };
  auto name = [](const GameObject* o) { return "object '" + o->path() + "'"; };
  size_t tagged = 0;
  for (uint32_t b = 0; b < buckets_.size(); ++b) {
    const Bucket& tb = buckets_[b];
    size_t holes = 0;
    if (auto it = indexOf_.find(tb.tag); it == indexOf_.end() || it->second != b)
      bad("the tag index has a list for \"" + tb.tag + "\" not listed under its tag");
    for (uint32_t k = 0; k < tb.items.size(); ++k) {
      const GameObject* o = tb.items[k];
      if (!o) {
        ++holes;
        continue;
      }
      ++tagged;
      if (engine.objectAt(o->id_) != o) {
        bad("the tag index holds a freed object tagged \"" + tb.tag + "\"");
        continue;
      }
      if (o->tag_ != tb.tag) bad(name(o) + " tagged \"" + o->tag_ + "\" is listed under \"" + tb.tag + "\"");
      if (o->tagBucket_ != b || o->tagSlot_ != k) bad(name(o) + " has a wrong place in the tag index");
    }
    if (holes != tb.holes) bad("the tag index list \"" + tb.tag + "\" miscounts its holes");
  }
  return tagged;
}

}  // namespace sb
