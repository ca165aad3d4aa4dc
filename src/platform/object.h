#pragma once
// Scene objects: name, tag, activation, a place in the object tree, a transform, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace sb {

class Component;
class GameObject;
struct TypeInfo;

enum class Space { Self, World };

// Position (x, y, z kept), rotation about the view axis in degrees (counter-clockwise), scale.
// World values are derived from the parents on demand; the tree is shallow in this game.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition;
  float localRotation = 0;  // degrees
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;  // world rotation in degrees
  void setRotation(float worldDegrees);
  Vec3 lossyScale() const;

  // Unit axes of this object in world space.
  Vec3 right() const;
  Vec3 up() const;
  void setUp(Vec3 worldDirection);  // rotates so that up() points along the direction

  // Moves by d; in Space::Self d is along the object's own axes (rotation only, as usual).
  void translate(Vec3 d, Space space = Space::Self);
  void rotate(float degrees) { localRotation += degrees; }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;  // rotation only

 private:
  // Turns v by localRotation; the sine and cosine are kept until the rotation changes.
  Vec2 turn(Vec2 v) const;
  GameObject& owner_;
  mutable float trigFor_ = 0, cos_ = 1, sin_ = 0;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return engine_; }
  SlotId id() const { return id_; }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }

  // activeSelf is this object's own flag; activeInHierarchy also needs every parent active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Survives scene loads (only meaningful on root objects).
  void dontDestroyOnLoad();
  bool survivesSceneLoad() const;
  // Destruction was requested; it takes effect at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Reparents; keepWorldPose keeps position, rotation and scale as seen in the world.
  void setParent(GameObject* parent, bool keepWorldPose = true);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* root();
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }

  // Direct child by name, or a descendant by path "a/b/c".
  GameObject* findChild(std::string_view nameOrPath) const;
  // Path from the root of the tree ("Canvas/HUD/Bar").
  std::string path() const;

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  void getComponents(std::vector<T*>& out) const;
  // This object first, then its descendants depth first; inactive ones only on request.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object first, then its parents.
  template <class T>
  T* getComponentInParent() const;
  Component* getComponent(const TypeInfo& type) const;

  template <class T, class... Args>
  T* addComponent(Args&&... args);
  Component* addComponent(std::unique_ptr<Component> c);
  // A freshly constructed component of the type (which must be creatable from data).
  Component* addComponent(const TypeInfo& type);

 private:
  friend class Engine;
  friend class ObjectPool;
  friend class TagIndex;
  friend class Transform;
  void refreshActiveInHierarchy(bool parentActive);
  void detachFromParent();
  // Becomes exactly a freshly constructed object with no name, keeping the buffers of its name,
  // tag, child and component lists for the next use (the engine's reuse of freed objects). The
  // component list must hold no component.
  void recycle();

  Engine& engine_;
  SlotId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the engine adopts the object
  bool adopted_ = false;            // life cycle has started
  bool destroyPending_ = false;
  bool survives_ = false;
  bool collected_ = false;    // gathered by a destruction under way (its tree is dying)
  bool destroySeen_ = false;  // listed once among that destruction's objects
  bool sweepMark_ = false;    // a surviving parent whose child list that destruction sweeps
  // Place in the engine's tag index (once the life cycle has started) and the order of adoption.
  uint32_t tagBucket_ = 0;
  uint32_t tagSlot_ = UINT32_MAX;
  uint64_t adoptSeq_ = 0;
  // The parent link sits next to the pose: the physics step reads both for every collider.
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sb
