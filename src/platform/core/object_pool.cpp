#include "platform/core/object_pool.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/core/poison.h"
#include "platform/object.h"

namespace sb {

GameObject* ObjectPool::take(std::string_view name) {
  if (spare_.empty()) return nullptr;
  GameObject* o = spare_.back();
  spare_.pop_back();
  SB_UNPOISON(o, sizeof(GameObject));
  if (name.size() > o->name_.capacity()) {
    // A spare buffer with room, from the last few (a freed object's name is short in place).
    for (size_t k = names_.size(), looked = 0; k > 0 && looked < 8; --k, ++looked) {
      if (names_[k - 1].capacity() < name.size()) continue;
      o->name_.swap(names_[k - 1]);
      names_[k - 1].swap(names_.back());
      names_.pop_back();
      break;
    }
  }
  o->name_.assign(name);
  ++reused_;
  return o;
}

void ObjectPool::release(GameObject* o) {
  if (spare_.size() >= kMaxSpare) {
    delete o;
    return;
  }
  o->recycle();
  // The buffers go to their own spare lists (one empty string holds a short name in place).
  childLists_.put(o->children_);
  componentLists_.put(o->components_);
  if (o->name_.capacity() > std::string().capacity() && names_.size() < kMaxSpare) {
    names_.emplace_back();
    names_.back().swap(o->name_);
  }
  SB_POISON(o, sizeof(GameObject));
  spare_.push_back(o);
}

template <class T>
size_t ObjectPool::SpareLists<T>::classOf(size_t capacity) {
  size_t c = 0;
  while (c + 1 < kClasses && (size_t{2} << c) <= capacity) ++c;
  return c;
}

template <class T>
void ObjectPool::SpareLists<T>::put(std::vector<T>& list) {
  if (list.capacity() == 0 || count >= kMaxSpare) return;
  auto& bucket = byClass[classOf(list.capacity())];
  bucket.emplace_back();
  bucket.back().swap(list);
  ++count;
}

template <class T>
bool ObjectPool::SpareLists<T>::take(std::vector<T>& list, size_t need) {
  for (size_t c = classOf(need); c < kClasses; ++c) {
    auto& bucket = byClass[c];
    if (bucket.empty() || bucket.back().capacity() < need) continue;
    std::vector<T> spare = std::move(bucket.back());
    bucket.pop_back();
    --count;
    for (T& x : list) spare.push_back(std::move(x));
    list.swap(spare);
    spare.clear();
    put(spare);
    return true;
  }
  return false;
}

template <class T>
void ObjectPool::SpareLists<T>::clear() {
  for (auto& bucket : byClass) {
    bucket.clear();
    bucket.shrink_to_fit();
  }
  count = 0;
}

namespace {
// Room for `need` elements: a spare buffer if one is large enough, else the list grows as usual
// (to a few at least) and its old buffer becomes a spare.
template <class T, class Spares>
void makeRoom(std::vector<T>& list, Spares& spares, size_t need) {
  if (need <= list.capacity() || spares.take(list, need)) return;
  constexpr size_t kMinList = 4;
  std::vector<T> bigger;
  bigger.reserve(std::max({need, kMinList, 2 * list.capacity()}));
  for (T& x : list) bigger.push_back(std::move(x));
  list.swap(bigger);
  bigger.clear();
  spares.put(bigger);
}
}  // namespace

void ObjectPool::reserveLists(GameObject& o, size_t children, size_t components) {
  makeRoom(o.children_, childLists_, children);
  makeRoom(o.components_, componentLists_, components);
}

void ObjectPool::trim() {
  for (GameObject* o : spare_) {
    SB_UNPOISON(o, sizeof(GameObject));
    delete o;
  }
  spare_.clear();
  spare_.shrink_to_fit();
  childLists_.clear();
  componentLists_.clear();
  names_.clear();
  names_.shrink_to_fit();
}

void ObjectPool::checkConsistency(std::vector<const void*>& spare, std::vector<std::string>& problems) const {
  if (spare_.size() > kMaxSpare) problems.push_back("more spare objects kept than allowed");
  spare.insert(spare.end(), spare_.begin(), spare_.end());
}

}  // namespace sb
