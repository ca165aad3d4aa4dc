#pragma once
// Trigger physics of the playfield: collider components (circle, box, capsule; every one is a
// trigger), rigid bodies pushed by forces, and the Physics2D system that finds overlapping pairs
// on a uniform grid every fixed step and reports them to the components of both objects as
// OnTriggerEnter / OnTriggerStay / OnTriggerExit. Order of a step, layers and the callback rules:
// docs/physics.md.
//
//   sb::Physics2D::install(engine);   // once, right after making the engine
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/physics/grid.h"
#include "platform/physics/key_list.h"
#include "platform/physics/layers.h"
#include "platform/physics/pose.h"
#include "platform/physics/shapes.h"
#include "platform/reflect.h"

namespace sb {

class Physics2D;

// ---- Colliders -----------------------------------------------------------------------------

// Base of the collider shapes. The world shape follows the object's world position, rotation
// and scale at every fixed step. `layer` picks the row of the layer matrix; `offset` is in the
// object's own (scaled, rotated) frame.
class Collider2D : public Component {
  SB_COMPONENT(Collider2D, Component)
 public:
  bool isTrigger = true;  // every collider of the game is a trigger; false is treated the same
  std::string layer = "Default";
  Vec2 offset;

  // Changes the layer; takes effect at the next fixed step.
  void setLayer(std::string name);
  const std::string& layerName() const { return layer; }
  // Taking part in the physics now (enabled, on an active object, physics installed).
  bool simulated() const { return world_ != nullptr; }
  // World shape from the object's pose now.
  phys::WorldShape worldShape();

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Collider2D, isTrigger, layer, offset);
  }

 protected:
  // Shape in world space and its bounding box, given the world position of the offset, the
  // cosine and sine of the world rotation, and the world scale.
  virtual void makeShape(Vec2 center, float cosA, float sinA, Vec2 scale, phys::WorldShape& out,
                         phys::Aabb& box) const = 0;

 private:
  friend class Physics2D;
  // World shape now; false if the object or one of its parents is waiting to be destroyed.
  bool computeShape(phys::WorldShape& out, phys::Aabb& box);
  Physics2D* world_ = nullptr;
  uint32_t proxy_ = 0;
  phys::TrigCache trig_;  // of the world rotation
};

class CircleCollider2D : public Collider2D {
  SB_COMPONENT(CircleCollider2D, Collider2D)
 public:
  float radius = 0.5f;  // scaled by the larger of the object's world x and y scale
  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, CircleCollider2D, radius);
  }

 protected:
  void makeShape(Vec2 center, float cosA, float sinA, Vec2 scale, phys::WorldShape& out,
                 phys::Aabb& box) const override;
};

class BoxCollider2D : public Collider2D {
  SB_COMPONENT(BoxCollider2D, Collider2D)
 public:
  Vec2 size{1, 1};  // scaled by the object's world scale, turned with its world rotation
  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, BoxCollider2D, size);
  }

 protected:
  void makeShape(Vec2 center, float cosA, float sinA, Vec2 scale, phys::WorldShape& out,
                 phys::Aabb& box) const override;
};

// A stadium: `size` is its bounding box in the object's frame; "Vertical" rounds the top and
// bottom (radius size.x / 2), "Horizontal" the left and right (radius size.y / 2).
class CapsuleCollider2D : public Collider2D {
  SB_COMPONENT(CapsuleCollider2D, Collider2D)
 public:
  Vec2 size{0.5f, 1};
  std::string direction = "Vertical";
  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, CapsuleCollider2D, size, direction);
  }

 protected:
  void makeShape(Vec2 center, float cosA, float sinA, Vec2 scale, phys::WorldShape& out,
                 phys::Aabb& box) const override;
};

// ---- Rigid bodies --------------------------------------------------------------------------

enum class ForceMode2D {
  Force,    // acts over one fixed step: velocity += force / mass * step
  Impulse,  // at once: velocity += impulse / mass
};

// Moves its object's world position by `velocity` every fixed step. "Dynamic" bodies also take
// forces, gravity (world gravity * gravityScale) and linear drag; "Kinematic" ones only move by
// their velocity. Bodies do not collide with anything: contacts stay triggers. No rotation.
class Rigidbody2D : public Component {
  SB_COMPONENT(Rigidbody2D, Component)
 public:
  std::string bodyType = "Dynamic";  // "Dynamic" or "Kinematic"
  float mass = 1;                    // below 0.0001 counts as 0.0001
  float linearDrag = 0;
  float gravityScale = 1;
  Vec2 velocity;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  bool isKinematic() const { return bodyType == "Kinematic"; }
  Vec2 pendingForce() const { return force_; }

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Rigidbody2D, bodyType, mass, linearDrag, gravityScale, velocity)
        .op("AddForce", &Rigidbody2D::addForceArgs);
  }

 private:
  friend class Physics2D;
  // Tools and scripts: AddForce X Y (force mode).
  void addForceArgs(float x, float y) { AddForce({x, y}); }
  Physics2D* world_ = nullptr;
  uint32_t index_ = 0;
  Vec2 force_;
};

// ---- The system ----------------------------------------------------------------------------

struct PhysicsStats {
  size_t colliders = 0;      // taking part in the last step
  size_t cellVisits = 0;     // grid cells looked at by the queries of the last step
  size_t boxTests = 0;       // bounding boxes compared in the last step
  size_t candidatePairs = 0; // bounding boxes overlapping in the last step
  size_t contacts = 0;       // overlapping pairs after the last step
  size_t bodies = 0;
  size_t shapesKept = 0;  // colliders whose shape was kept from the step before (they did not move)
};

class Physics2D : public EngineSystem {
 public:
  // Path of the settings (layers, matrix, gravity, grid) among the assets.
  static constexpr const char* kSettingsPath = "Settings/Physics2D";

  // Adds the system to the engine (once; later calls return it) with the settings file if the
  // assets have one, the game's defaults otherwise. Colliders already enabled join at once.
  static Physics2D& install(Engine& engine);
  static Physics2D* of(const Engine& engine) { return engine.system<Physics2D>(); }

  explicit Physics2D(Engine& engine);
  ~Physics2D() override;

  // Settings as in the settings file: {"gravity": [x, y], "grid": {"min": [x, y], "max": [x, y],
  // "cellSize": s}, "layers": [...], "meets": [[a, b], ...]}. Missing parts keep their values.
  // Throws std::runtime_error (nothing changed) on bad data.
  void configure(const nlohmann::json& settings);
  const phys::LayerMatrix& layers() const { return layers_; }
  void setLayers(phys::LayerMatrix m);
  void setGrid(const phys::GridSettings& g);
  const phys::GridSettings& grid() const { return gridSettings_; }
  Vec2 gravity{0, -9.81f};

  // Layer index of a name; unknown names fall back to "Default" (or layer 0).
  int layerOf(std::string_view name) const;

  // The fixed step: bodies, shapes, pairs, callbacks (docs/physics.md).
  void fixedStep(Engine& engine, float dt) override;
  void objectDestroyed(GameObject& obj) override;
  void checkConsistency(const Engine& engine, std::vector<std::string>& problems) const override;

  // Overlapping pairs as of the last step (each pair once).
  void contacts(std::vector<std::pair<Collider2D*, Collider2D*>>& out) const;
  bool touching(const Collider2D& a, const Collider2D& b) const;
  const PhysicsStats& stats() const { return stats_; }
  // The component whose contact handler is running now (nullptr outside contact callbacks): lets
  // a tool tell which kind of shot dealt a hit.
  const Component* dispatching() const { return dispatching_; }

  // Tools and tests: told of every trigger callback the step delivers, in delivery order, just
  // before the components of `self`'s object hear of it (a contact log, a recorded battle).
  enum class Callback : uint8_t { Enter, Stay, Exit };
  struct ContactTrace {
    virtual ~ContactTrace() = default;
    virtual void delivered(Callback what, const Collider2D& self, const Collider2D& other) = 0;
  };
  void setContactTrace(ContactTrace* trace) { trace_ = trace; }

  // Registration, called by the components.
  void add(Collider2D& c);
  void remove(Collider2D& c);
  void add(Rigidbody2D& b);
  void remove(Rigidbody2D& b);
  void resolveLayerOf(Collider2D& c);

 private:
  const Component* dispatching_ = nullptr;
  ContactTrace* trace_ = nullptr;
  struct Proxy {
    Collider2D* collider = nullptr;  // null: free slot
    const GameObject* object = nullptr;
    SlotId id;                       // the collider's component handle
    uint32_t gen = 0;
    phys::KeyList keys;  // its contacts
  };
  // What the shape pass reads of each slot, packed apart from the contact lists (same index as
  // proxies_). Plain circles and boxes are made inline; other kinds go through makeShape.
  enum class HotKind : uint8_t { Circle, Box, Other };
  struct Hot {
    Collider2D* collider = nullptr;  // null: free slot
    const GameObject* object = nullptr;
    uint32_t owner = 0;  // the object's slot index
    int layer = 0;
    phys::TrigCache trig;  // of the world rotation
    HotKind kind = HotKind::Other;
    bool pending = false;  // the object (or a parent) waits for destruction, as of the shape
    // What the kept shape was made from: the pose's version and the collider's own values, so
    // that a collider that did not move (and was not changed) keeps its shape.
    uint32_t poseVersion = 0;
    bool made = false;
    Vec2 offset, size;  // size.x is the radius of a circle
    // Where its data lies, for asking for the lines ahead: the collider's fields and the object's
    // pose.
    uintptr_t fields = 0, pose = 0;
  };
  enum class Phase : uint8_t { Enter, Stay };
  struct Contact {
    uint64_t key = 0;         // lower proxy << 32 | higher proxy
    uint32_t proxy[2] = {};
    uint32_t gen[2] = {};
    SlotId id[2];
    Collider2D* col[2] = {};
    const GameObject* obj[2] = {};
    uint8_t entered = 0;      // bit i: side i has received the enter
    Phase phase = Phase::Enter;
    bool dead = false;
  };
  enum class Event : uint8_t { Enter, Stay, Exit };

  void integrate(float dt);
  void updateShapes();
  void findPairs();
  const phys::Aabb& layerArea(size_t layer);
  bool fewNear(size_t layer, const phys::Aabb& area) const;
  const phys::UniformGrid& filedGrid(size_t layer);
  void queryLayer(int queryLayer, uint32_t gridMask);
  void scanCells(const phys::UniformGrid& grid, uint32_t i, const phys::Aabb& bi, bool same);
  void diffContacts();
  void dispatch();
  void deliver(Contact& c, Event e);
  bool sendSide(Contact& c, int side, Event e);
  void sortPairs();
  void dropKey(uint32_t proxy, uint32_t gen, uint64_t key);
  bool sideEligible(const Contact& c, int side) const;
  bool contactValid(const Contact& c) const;
  void endContactsOf(uint32_t proxy, uint32_t gen);
  void resolveLayers();

  Engine& engine_;
  phys::LayerMatrix layers_;
  phys::GridSettings gridSettings_;
  phys::UniformGrid gridTemplate_;

  std::vector<Proxy> proxies_;
  std::vector<Hot> hot_;
  std::vector<phys::WorldShape> shapes_;
  std::vector<phys::Aabb> boxes_;
  std::vector<uint32_t> freeProxies_;
  std::vector<std::vector<uint32_t>> layerItems_;  // live proxies per layer, this step
  std::vector<phys::Aabb> layerBounds_;            // union of their boxes
  std::vector<phys::UniformGrid> grids_;           // per layer, built on demand each step
  std::vector<uint8_t> gridBuilt_;                 // per layer: 1 area known, 2 grid filed
  std::vector<uint32_t> queryGrids_;               // per layer: the grids it walks this step
  std::vector<uint64_t> pairs_, sortScratch_;
  std::vector<uint64_t> endingKeys_;  // endContactsOf: keys of the colliders leaving, nested calls after
  // Contact-list buffers grown by busy colliders (an enemy among many shots), kept when the
  // collider leaves for the next busy one instead of each growing its own again.
  std::vector<std::vector<uint64_t>> spareKeyBuffers_;
  static constexpr size_t kMaxSpareKeyBuffers = 4096;
  static constexpr uint32_t kKeysReserved = 16;
  void roomForKey(phys::KeyList& keys);
  std::vector<Contact> contacts_, nextContacts_, exits_;
  std::vector<Rigidbody2D*> bodies_;
  mutable std::vector<std::string> unknownLayers_;  // each reported once
  PhysicsStats stats_;
};

}  // namespace sb
