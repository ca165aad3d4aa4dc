#pragma once
// The engine: owns every scene object and component, runs the frame, and gives components the
// services of the platform (time, random numbers, resources, preferences, host messages, timers,
// templates and scenes). See docs/frame.md for the order of one frame.
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/core/component_pool.h"
#include "platform/core/object_pool.h"
#include "platform/core/prototype_cache.h"
#include "platform/core/tag_index.h"
#include "platform/core/timer_queue.h"
#include "platform/core/type_index.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/resources_types.h"

namespace sb {

class PrefStore;
class Registry;
struct TypeInfo;
struct FieldInfo;

// A template or scene that cannot be built: names the file, the object path and the field.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Time {
  float deltaTime = 0;          // scaled; inside FixedUpdate and the physics step: fixedDeltaTime
  float unscaledDeltaTime = 0;
  float timeScale = 1;          // 0 pauses frame time, timers and fixed steps
  float fixedDeltaTime = 0.02f;
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  int maxFixedStepsPerFrame = 8;  // a long frame never runs more physics than this
};

// A service the engine calls at fixed points of the frame (physics, input, rendering, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void beginFrame(Engine&) {}            // after host messages, before Start/FixedUpdate
  virtual void fixedStep(Engine&, float dt) {}   // after every FixedUpdate of a fixed step
  virtual void endFrame(Engine&) {}              // after LateUpdate and timers
  virtual void objectDestroyed(GameObject&) {}   // just before the object is freed
  virtual void frameDone(Engine&) {}             // at the very end of the frame, after destruction
  // Adds a line to `problems` for each fault in the system's own bookkeeping (Engine::checkConsistency).
  virtual void checkConsistency(const Engine&, std::vector<std::string>& problems) const {}
};

// Messages from the host activity (any thread) to a named scene object's components.
struct HostMessage {
  std::string object;
  std::string op;
  std::string arg;
};

class HostQueue {
 public:
  void post(std::string object, std::string op, std::string arg);  // thread-safe
  std::vector<HostMessage> takeAll();
 private:
  std::mutex mu_;
  std::vector<HostMessage> queue_;
};

class Engine {
 public:
  Engine(const Registry& registry, Resources resources, PrefStore* prefs = nullptr, uint64_t seed = 0x5EED);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- Services
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  const Registry& registry() const { return registry_; }
  // The preference store; throws if the engine was made without one.
  PrefStore& prefs();
  bool hasPrefs() const { return prefs_ != nullptr; }
  void setPrefs(PrefStore* prefs) { prefs_ = prefs; }
  HostQueue& host() { return host_; }

  // Screen size in pixels (the window's; the reference screen when headless).
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  void setScreenSize(int w, int h) { screenW_ = w; screenH_ = h; }

  // ---- Objects
  // A new empty active object (components added to it wake at once).
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  // Copy of an object template at a world position and rotation, optionally under a parent.
  // Throws LoadError (bad data) or ResourceError (missing or refused path). Objects nested more
  // than kMaxObjectDepth levels in a template or scene (counting nested templates) are refused.
  static constexpr int kMaxObjectDepth = 64;
  GameObject* instantiate(std::string_view path, Vec3 position, float rotation = 0, GameObject* parent = nullptr);
  GameObject* instantiate(const Prefab& prefab, Vec3 position, float rotation = 0, GameObject* parent = nullptr) {
    return instantiate(prefab.path, position, rotation, parent);
  }
  // Copy under a parent keeping the template's own local position, rotation and scale.
  GameObject* instantiateLocal(std::string_view path, GameObject* parent);
  // Tools (`skybreak validate`): builds a template or a scene's objects as a copy or a load would,
  // every field read and every sprite, clip and template path checked, then throws them away
  // without waking anything. Throws LoadError or ResourceError naming the file and object path.
  void checkTemplate(std::string_view path);
  void checkScene(const std::string& name);
  // Destruction takes effect at the end of the frame (or after `delay` seconds of scaled time).
  void destroy(GameObject* obj, float delay = 0);
  void destroy(Component* c);
  void dontDestroyOnLoad(GameObject* obj);

  // ---- Per-type look-ups. The engine keeps every component in a list for its exact type, so these
  // cost the number of components of the type (and of its subclasses), never a walk over the
  // object tree: use them for the single objects of a battle (the ship, the wave controller, the
  // HUD, managers) and for lists such as every enemy. Only objects whose life cycle has started
  // count (created, or copied and woken); active ones only unless includeInactive. An object whose
  // destruction is pending still counts until the end of the frame, as in the tree.
  //   firstOfType<T>()     one of them; with several, which one is unspecified (not tree order)
  //   allOfType<T>(out)    appends every one, in no particular order
  //   countOfType<T>()     how many
  // T must declare itself with SB_COMPONENT. findObjectOfType (below) uses the same index and
  // still answers the first in tree order.
  template <class T>
  T* firstOfType(bool includeInactive = false) const;
  template <class T>
  void allOfType(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  size_t countOfType(bool includeInactive = false) const;
  Component* firstOfType(const TypeInfo& type, bool includeInactive = false) const;

  // ---- Look-ups (active objects only unless said otherwise)
  // By tag, through the engine's tag index (one list per tag, kept as tags change and objects come
  // and go), never a walk over the tree: the cost is the number of objects with the tag. The order
  // is the order in which the objects got the tag: creation order, an object whose tag changed
  // coming after those that had it already. findWithTag answers the first of them.
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  size_t countWithTag(std::string_view tag) const;
  // By path from a root object: "Canvas/HUD/Bar"; the first active root of that name.
  GameObject* find(std::string_view path, bool includeInactive = false) const;
  // The first component of the type in tree order (through the per-type index).
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  // Every component of the type (and its subclasses), through the per-type index, in the order
  // their objects were created (an object's own components in their order).
  template <class T>
  void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  Component* findObjectOfType(const TypeInfo& type, bool includeInactive = false) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return liveObjects_; }

  // ---- Scenes
  // Takes effect at the end of the frame: every object not marked to survive is destroyed,
  // then the objects of "Scenes/NAME" are created.
  void loadScene(std::string name);
  const std::string& sceneName() const { return sceneName_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // ---- Timers: fn runs once `seconds` of scaled time have passed, unless owner is gone by then.
  void invoke(Component* owner, float seconds, std::function<void()> fn);
  void cancelInvokes(Component* owner);

  // ---- Frame
  void step(float unscaledDt);
  void runFrames(int frames, float dt = 1.0f / 60.0f);
  // Tools: runs now the first-frame callbacks (Start) still waiting, as the next frame would before
  // anything else; a value the automation driver sets before the first frame then holds.
  void startPending() { runStarts(); }

  // ---- Systems
  EngineSystem* addSystem(std::unique_ptr<EngineSystem> s);
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // ---- Tools: calling an operation by name on a component (buttons, host messages, scripts).
  // The words are parsed into the operation's typed parameters (see reflect.h). Never throws:
  // an unknown operation, words that do not fit, or an exception from the operation itself give
  // false, the reason in *error and a log line.
  bool callOp(Component& c, std::string_view op, const std::vector<std::string>& args,
              nlohmann::json* result = nullptr, std::string* error = nullptr);

  // ---- Consistency, for tests and debugging: every handle slot holds the object or component
  // that names it, the trees hold every live object exactly once with matching parent links, the
  // object count matches them, the per-type index and the dispatch lists hold live components
  // only, and each system's own check (physics: every registered collider on a live object).
  // Returns one line per problem; empty when sound. Call it between frames; it walks everything.
  std::vector<std::string> checkConsistency() const;

  // ---- Handles
  GameObject* objectAt(SlotId id) const;
  Component* componentAt(SlotId id) const;

  // ---- Reuse of memory (docs/frame.md, "Reusing memory"). Freed objects, and freed components
  // of classes declared with SB_COMPONENT, are kept for the next object or component of the same
  // exact class, which is then constructed afresh in that memory (handles to the freed one stay
  // stale). At most these many wait; the rest is given back at once, and all of it when the engine
  // goes or trimPools() is called.
  static constexpr size_t kMaxSpareObjects = ObjectPool::kMaxSpare;
  static constexpr size_t kMaxSparePerType = ComponentPool::kMaxSparePerType;
  static constexpr size_t kMaxSpareComponents = ComponentPool::kMaxSpare;
  struct PoolStats {
    size_t objects = 0, components = 0;                // waiting now
    uint64_t reusedObjects = 0, reusedComponents = 0;  // taken again since the engine was made
  };
  PoolStats poolStats() const;
  void trimPools();

 private:
  friend class GameObject;
  friend class Component;
  struct ObjSlot {
    std::unique_ptr<GameObject> obj;
    uint32_t generation = 0;
  };
  struct CompSlot {
    Component* comp = nullptr;
    uint32_t generation = 0;
  };
  // Component::invoke(op, seconds): a timer of its own kind, so that it needs no function object.
  void invokeOp(Component* owner, float seconds, std::string_view op);
  struct BuildContext;

  static bool visibleInIndex(const Component& c, bool includeInactive) {
    const GameObject& o = *c.owner_;
    return o.adopted_ && (includeInactive || o.activeInHierarchy_);
  }
  Component* firstInTreeOrder(const TypeInfo& type, bool includeInactive) const;
  // Every indexed component of the type in creation order of their objects, into candidates_.
  void gatherInCreationOrder(const TypeInfo& type, bool includeInactive) const;
  Component* walkForType(const TypeInfo& type, bool includeInactive) const;
  bool treeOrderBefore(const GameObject* a, const GameObject* b) const;
  void tagChanged(GameObject& o) { tags_.changed(o); }

  GameObject* newObject(std::string_view name);
  // A fresh component of the type (in spare memory when some waits), not yet attached.
  std::unique_ptr<Component> newComponent(const TypeInfo& type);
  void attachComponent(GameObject& obj, std::unique_ptr<Component> c);
  // Gives an object's lists room for this many children and components (spare buffers first).
  void reserveLists(GameObject& o, size_t children, size_t components) {
    objectPool_.reserveLists(o, children, components);
  }
  // The activation scratch lists of the current nesting level, for the life of the returned guard.
  struct ActivationScratch;
  class ActivationLevel;
  void adopt(GameObject* root);
  void activationChanged(GameObject& obj);
  void componentEnabledChanged(Component& c);
  void wake(Component& c);
  void enable(Component& c);
  void disable(Component& c);
  void runStarts();
  void endOfFrame();
  void compactLists();
  static constexpr int kMaxDestroyRounds = 32;
  void destroyMany(GameObject* const* tops, size_t count, bool callbacks = true);
  void gatherTree(GameObject* top, std::vector<GameObject*>& out);
  void freeObject(GameObject* obj);
  void freeTree(GameObject* obj);
  void loadSceneNow(const std::string& name);
  void drainHostMessages();
  GameObject* buildTemplateFromData(std::string_view path, BuildContext& ctx);
  GameObject* buildTemplate(std::string_view path, GameObject* parent);
  std::vector<GameObject*> buildScene(const std::string& name);
  // The prototype of a template, compiled on first use (throws as a copy would).
  const Prototype& prototypeOf(std::string_view path);
  GameObject* copyPrototype(const Prototype& proto, GameObject* parent);
  GameObject* buildObject(const nlohmann::json& j, GameObject* parent, BuildContext& ctx);
  void applyFields(BuildContext& ctx);
  void discard(GameObject* obj);
  // Visits objects in tree order (no allocation); fn returns false to stop.
  template <class F>
  void forEachObject(F&& fn, bool includeInactive) const {
    for (size_t i = 0; i < roots_.size(); ++i)
      if (!visit(roots_[i], fn, includeInactive)) return;
  }
  template <class F>
  static bool visit(GameObject* o, F& fn, bool includeInactive) {
    if (!includeInactive && !o->activeInHierarchy()) return true;
    if (!fn(*o)) return false;
    const auto& kids = o->children();
    for (size_t i = 0; i < kids.size(); ++i)
      if (!visit(kids[i], fn, includeInactive)) return false;
    return true;
  }

  const Registry& registry_;
  Resources resources_;
  PrefStore* prefs_ = nullptr;
  Random random_;
  Time time_;
  HostQueue host_;
  int screenW_ = 1080, screenH_ = 1920;

  // Handles: a slot per live object and component; a freed slot waits in the free list.
  std::vector<ObjSlot> objSlots_;
  std::vector<uint32_t> freeObj_;
  std::vector<CompSlot> compSlots_;
  std::vector<uint32_t> freeComp_;
  std::vector<GameObject*> roots_;
  size_t liveObjects_ = 0;
  uint64_t adoptCounter_ = 0;

  // Dispatch lists; an entry is checked against its slot, never dereferenced once freed.
  struct Entry {
    Component* comp;
    SlotId id;
  };
  std::vector<Entry> fixedList_, updateList_, lateList_;
  bool listsDirty_ = false;
  std::vector<Ref<Component>> startQueue_, startBatch_;
  // Scratch space of the end-of-frame destruction, kept to avoid allocating every frame.
  std::vector<ObjRef> destroyBatch_;
  std::vector<GameObject*> destroyTops_, destroyOrder_, destroyRound_, destroyParents_;
  bool destroyGrew_ = false;  // a callback added an object or component to a dying tree
  std::vector<std::pair<GameObject*, bool>> destroyStack_;
  // Scratch space of activation changes, one per nesting level (an OnEnable may activate more).
  std::vector<std::unique_ptr<ActivationScratch>> activationScratch_;
  size_t activationDepth_ = 0;
  std::vector<ObjRef> destroyQueue_;
  std::vector<Ref<Component>> compDestroyQueue_, compDestroyBatch_;
  double fixedAccumulator_ = 0;

  std::string sceneName_;
  std::string pendingScene_;
  bool quit_ = false;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  // The parts (src/platform/core/): memory kept for reuse, the look-up indexes, timers, prototypes.
  ObjectPool objectPool_;
  ComponentPool componentPool_;
  TypeIndex types_;
  mutable std::vector<Component*> candidates_;  // scratch of the ordered per-type look-ups
  TagIndex tags_;
  TimerQueue timers_;
  PrototypeCache prototypes_;
};

template <class T>
T* Engine::firstOfType(bool includeInactive) const {
  static_assert(detail::OwnTypeInfo<T>, "firstOfType needs a type declared with SB_COMPONENT");
  for (uint32_t b : types_.bucketsOf(T::staticType()))
    for (Component* c : types_.items(b))
      if (visibleInIndex(*c, includeInactive)) return static_cast<T*>(c);
  return nullptr;
}

template <class T>
void Engine::allOfType(std::vector<T*>& out, bool includeInactive) const {
  static_assert(detail::OwnTypeInfo<T>, "allOfType needs a type declared with SB_COMPONENT");
  for (uint32_t b : types_.bucketsOf(T::staticType()))
    for (Component* c : types_.items(b))
      if (visibleInIndex(*c, includeInactive)) out.push_back(static_cast<T*>(c));
}

template <class T>
size_t Engine::countOfType(bool includeInactive) const {
  static_assert(detail::OwnTypeInfo<T>, "countOfType needs a type declared with SB_COMPONENT");
  size_t n = 0;
  for (uint32_t b : types_.bucketsOf(T::staticType()))
    for (Component* c : types_.items(b))
      if (visibleInIndex(*c, includeInactive)) ++n;
  return n;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  if constexpr (detail::OwnTypeInfo<T>) {
    return static_cast<T*>(firstInTreeOrder(T::staticType(), includeInactive));
  }
  T* found = nullptr;
  forEachObject([&](GameObject& o) {
    found = o.getComponent<T>();
    return found == nullptr;
  }, includeInactive);
  return found;
}

template <class T>
void Engine::findObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  if constexpr (detail::OwnTypeInfo<T>) {
    gatherInCreationOrder(T::staticType(), includeInactive);
    for (Component* c : candidates_) out.push_back(static_cast<T*>(c));
    candidates_.clear();
  } else {
    forEachObject([&](GameObject& o) {
      o.getComponents<T>(out);
      return true;
    }, includeInactive);
  }
}

}  // namespace sb
