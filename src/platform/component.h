#pragma once
// Components: behaviour attached to scene objects, called by the engine through a fixed life cycle.
//
//   Awake       once, when the object is first active in the hierarchy (at creation if it is)
//   OnEnable    every time the component becomes active and enabled
//   Start       once, before the first FixedUpdate/Update, only once active and enabled
//   FixedUpdate every fixed step (0.02 s of scaled time), before the physics step
//   Update      every frame;  LateUpdate after every Update of the frame
//   OnTrigger*  contact begin / stay (every fixed step) / exit, from the trigger physics
//   OnDisable   every time it stops being active and enabled (and before destruction)
//   OnDestroy   once, when destroyed (only if Awake ran)
//
// A component class declares itself with SB_COMPONENT(Class, Base) and a static template
// `reflect(t)` listing the fields data may set and the operations tools may call (see reflect.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"

namespace sb {

class Engine;
class Collider2D;
struct TypeInfo;
struct Prefab;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const TypeInfo& type() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  Engine& engine() const { return owner_->engine(); }
  SlotId id() const { return id_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
  bool started() const { return started_; }
  bool awoken() const { return awoken_; }

  // Life cycle, called by the engine only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider2D& other) {}
  virtual void OnTriggerStay(Collider2D& other) {}
  virtual void OnTriggerExit(Collider2D& other) {}

  // Conveniences forwarding to the engine.
  template <class T>
  T* getComponent() const { return owner_->getComponent<T>(); }
  // Calls fn after `seconds` of scaled time, unless this component is gone by then.
  void invoke(float seconds, std::function<void()> fn);
  // Calls the registered operation `op` of this component after `seconds`.
  void invoke(std::string_view op, float seconds);
  void cancelInvokes();

 private:
  friend class ComponentPool;
  friend class Engine;
  friend class GameObject;
  friend class TypeIndex;
  GameObject* owner_ = nullptr;
  SlotId id_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  // Place in the engine's per-type index: the list of this exact type and the position in it.
  uint32_t typeBucket_ = 0;
  uint32_t typeSlot_ = UINT32_MAX;
};

template <class T>
T* GameObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (GameObject* ch : children_)
    if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  getComponents<T>(out);
  for (GameObject* ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

namespace detail {
// A component class with its own SB_COMPONENT (not one inherited from a base).
template <class T>
concept OwnTypeInfo = requires { typename T::SelfType; } && std::is_same_v<typename T::SelfType, T>;
}  // namespace detail

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  // A default one of a class with its own type information may come in reused memory.
  if constexpr (sizeof...(Args) == 0 && detail::OwnTypeInfo<T> && std::is_default_constructible_v<T>)
    return static_cast<T*>(addComponent(T::staticType()));
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  addComponent(std::move(c));
  return raw;
}

template <class T>
void Ref<T>::assign(T* c) {
  if (!c) return;
  const Component* base = c;
  engine_ = &base->engine();
  id_ = base->id();
}

}  // namespace sb

// Declares the component's type information. Use inside the class body, under `public:`.
#define SB_COMPONENT(Class, Base)                               \
 public:                                                       \
  using BaseType = Base;                                       \
  using SelfType = Class;                                      \
  static const ::sb::TypeInfo& staticType();                   \
  const ::sb::TypeInfo& type() const override { return staticType(); }
