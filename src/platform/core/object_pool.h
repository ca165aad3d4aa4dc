#pragma once
// Freed scene objects kept for the next object, and the buffers of their lists and long names
// (docs/frame.md, "Reusing memory"). An object rarely comes back as the same kind (a shot's root
// and its child trade places), so the buffers are pooled apart from the objects, for whichever
// new object needs one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class Component;
class GameObject;

class ObjectPool {
 public:
  static constexpr size_t kMaxSpare = 8192;  // objects, and buffers of each kind

  ObjectPool() = default;
  ~ObjectPool() { trim(); }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // A freed object, fresh again and named `name`, or nullptr when none waits.
  GameObject* take(std::string_view name);
  // Keeps a freed object (no components, no children, every list left) when there is room, else
  // deletes it.
  void release(GameObject* o);
  // Gives an object's lists room for this many children and components (spare buffers first).
  void reserveLists(GameObject& o, size_t children, size_t components);

  size_t size() const { return spare_.size(); }
  uint64_t reused() const { return reused_; }
  // Gives all the memory back.
  void trim();

  // Adds a line to `problems` for each fault in the counts, and the address of every object kept
  // to `spare` (for the engine to check that no live object sits in one).
  void checkConsistency(std::vector<const void*>& spare, std::vector<std::string>& problems) const;

 private:
  // Buffers by size class (class c: capacity from 2^c up to 2^(c+1) - 1), so that a list that
  // must grow finds a larger one at once.
  template <class T>
  struct SpareLists {
    static constexpr size_t kClasses = 20;
    std::vector<std::vector<T>> byClass[kClasses];
    size_t count = 0;
    static size_t classOf(size_t capacity);
    // Keeps the buffer of an empty list (when there is room); the list is left with none.
    void put(std::vector<T>& list);
    // Gives `list` a spare buffer of at least `need` places with its elements moved along, keeping
    // its old buffer as a spare; false (nothing changed) when none is large enough.
    bool take(std::vector<T>& list, size_t need);
    void clear();
  };

  std::vector<GameObject*> spare_;  // freed objects, reset
  SpareLists<GameObject*> childLists_;
  SpareLists<std::unique_ptr<Component>> componentLists_;
  std::vector<std::string> names_;
  uint64_t reused_ = 0;
};

}  // namespace sb
