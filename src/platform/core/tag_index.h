#pragma once
// The engine's tag index: one list per tag of the objects whose life cycle has started, so that a
// look-up by tag costs the number of objects holding it, never a walk over the tree.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class Engine;
class GameObject;

class TagIndex {
 public:
  // Joins the object to the list of its tag, at the end (the list keeps the order of joining).
  void add(GameObject& o);
  // Takes the object out of its list; its place is a hole until the list is compacted.
  void remove(GameObject& o);
  // The object's tag changed: it leaves its old list and joins the new one at the end.
  void changed(GameObject& o) {
    remove(o);
    add(o);
  }
  // The objects holding the tag in the order they joined, holes as nullptr; null when no object
  // ever had the tag.
  const std::vector<GameObject*>* objectsWith(std::string_view tag) const;

  // Adds a line to `problems` for each fault: a list not filed under its tag, a freed object, an
  // object under another tag or at another place, holes miscounted. Returns how many objects the
  // lists hold.
  size_t checkConsistency(const Engine& engine, std::vector<std::string>& problems) const;

 private:
  // A freed place is a hole until the list is compacted (so the order stays).
  struct Bucket {
    std::string tag;
    std::vector<GameObject*> items;
    size_t holes = 0;
  };
  std::vector<Bucket> buckets_;
  std::map<std::string, uint32_t, std::less<>> indexOf_;
};

}  // namespace sb
