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
//
// The world pose is kept once computed: every change of a transform's own values, of a parent's
// (at any height) or of the parent itself marks it and its descendants stale, and the next world
// read computes it again from the parent's kept pose. So reading a world position, rotation or
// scale between two moves costs a load, whatever the depth of the tree, and a shot that moves
// once a frame has its pose computed once a frame however often it is read. A transform also
// keeps its parent's world pose as of its last computation (the parent marks it when that
// changes), so computing its own pose and setting its world position read nothing of the
// parent: a shot on its template's child moves without touching the template's root.
// `poseVersion()` changes whenever the world pose may have changed (the physics step refreshes a
// collider's shape only then).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  const Vec3& localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }  // degrees
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    positionChanged();
  }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    moved();
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    moved();
  }

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const {
    if (stale_) refresh();
    return {world_.tx, world_.ty, world_.tz};
  }
  void setPosition(Vec3 world);
  float rotation() const {  // world rotation in degrees
    if (stale_) refresh();
    return world_.rotation;
  }
  void setRotation(float worldDegrees);
  Vec3 lossyScale() const {
    if (stale_) refresh();
    return world_.scale;
  }
  // True when this object or one of its parents waits for destruction.
  bool destroyPendingInChain() const {
    if (stale_) refresh();
    return world_.pending;
  }
  uint32_t poseVersion() const { return version_; }

  // Unit axes of this object in world space.
  Vec3 right() const;
  Vec3 up() const;
  void setUp(Vec3 worldDirection);  // rotates so that up() points along the direction

  // Moves by d; in Space::Self d is along the object's own axes (rotation only, as usual).
  void translate(Vec3 d, Space space = Space::Self);
  void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;  // rotation only

  // The kept world pose is stale (tests, tools).
  bool poseStale() const { return stale_; }

 private:
  friend class GameObject;
  friend class Engine;
  // The world pose: the linear part (rotation and scale of every level, applied to a point of
  // this frame) and the position, with the summed rotation and multiplied scale read by
  // rotation() and lossyScale().
  struct World {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a x + b y + tx, y' = c x + d y + ty
    float tx = 0, ty = 0;
    float sz = 1, tz = 0;  // z' = sz z + tz
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    bool pending = false;
  };
  // Marks this pose and every descendant's stale (a stale pose's descendants are all stale, and
  // know that the pose above them changed).
  void moved() {
    if (!stale_) markStale();
  }
  // Only the local position changed: a kept pose whose parent pose is known takes the new world
  // position at once (the same arithmetic as a full computation), so a shot moved in its update
  // is not computed again by the physics step; its descendants are marked.
  void positionChanged();
  // The parent's world position moved by a position change (its rotation and scale stayed): a
  // kept pose follows in place, a stale one reads the parent pose again.
  void parentShifted(const World& parent);
  // The world translation from the local position and the parent pose (as refresh computes it).
  void placeIn(const World& parent) const;
  // A new parent, or none: the kept parent pose no longer holds.
  void parentChanged() {
    upStale_ = true;
    moved();
  }
  void markStale();
  void refresh() const;
  // The parent's world pose, kept; read from the parent when it changed.
  const World& parentPose() const;
  // The point of the frame the pose `m` maps from (this object's, or its parent's when m is the
  // kept parent pose) that `m` maps onto `world`.
  Vec3 invert(const World& m, Vec3 world) const;
  // One level of the inverse: from the parent's frame into this one (a scale of 0 gives 0).
  Vec3 inverseStep(Vec3 v) const;
  // The sine and cosine of the local rotation, kept until it changes.
  void localTrig(float& c, float& s) const;
  // Turns v by the world rotation, whose sine and cosine are kept until it changes.
  Vec2 turnWorld(Vec2 v) const;

  GameObject& owner_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable bool stale_ = true;
  mutable bool upStale_ = true;
  uint32_t version_ = 0;
  mutable World world_;
  mutable World up_;  // the parent's world pose (identity for a root)
  mutable float trigFor_ = 0, cos_ = 1, sin_ = 0;
  mutable float worldTrigFor_ = 0, worldCos_ = 1, worldSin_ = 0;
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
