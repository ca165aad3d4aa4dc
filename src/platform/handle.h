#pragma once
// References between objects that never dangle: a handle holds a slot index and the slot's
// generation; once the object or component is destroyed the handle reads as absent (nullptr).
#include <cstdint>

namespace sb {

class Engine;
class GameObject;
class Component;

struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = never assigned
  constexpr bool operator==(const SlotId&) const = default;
};

namespace detail {
GameObject* resolveObject(const Engine* engine, SlotId id);
Component* resolveComponent(const Engine* engine, SlotId id);
}  // namespace detail

// Weak reference to a scene object.
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(std::nullptr_t) {}
  ObjRef(GameObject* obj);  // NOLINT: implicit on purpose, like assigning a pointer
  GameObject* get() const { return detail::resolveObject(engine_, id_); }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjRef& o) const { return engine_ == o.engine_ && id_ == o.id_; }
  void reset() { engine_ = nullptr; id_ = {}; }
  SlotId id() const { return id_; }

 private:
  const Engine* engine_ = nullptr;
  SlotId id_;
};

// Weak reference to a component of type T (or a subclass of T).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* c) { assign(c); }  // NOLINT: implicit on purpose
  T* get() const { return static_cast<T*>(detail::resolveComponent(engine_, id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return engine_ == o.engine_ && id_ == o.id_; }
  void reset() { engine_ = nullptr; id_ = {}; }

 private:
  void assign(T* c);
  const Engine* engine_ = nullptr;
  SlotId id_;
};

}  // namespace sb
