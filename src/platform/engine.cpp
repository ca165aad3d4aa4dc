#include "platform/engine.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/reflect.h"

namespace sb {

// ---- Handles -----------------------------------------------------------------------------

namespace detail {
GameObject* resolveObject(const Engine* e, SlotId id) { return e ? e->objectAt(id) : nullptr; }
Component* resolveComponent(const Engine* e, SlotId id) { return e ? e->componentAt(id) : nullptr; }
}  // namespace detail

ObjRef::ObjRef(GameObject* obj) {
  if (obj) {
    engine_ = &obj->engine();
    id_ = obj->id();
  }
}

GameObject* Engine::objectAt(SlotId id) const {
  if (id.generation == 0 || id.index >= objSlots_.size()) return nullptr;
  const ObjSlot& s = objSlots_[id.index];
  return s.generation == id.generation ? s.obj.get() : nullptr;
}

Component* Engine::componentAt(SlotId id) const {
  if (id.generation == 0 || id.index >= compSlots_.size()) return nullptr;
  const CompSlot& s = compSlots_[id.index];
  return s.generation == id.generation ? s.comp : nullptr;
}

// ---- Host messages -----------------------------------------------------------------------

void HostQueue::post(std::string object, std::string op, std::string arg) {
  std::lock_guard<std::mutex> lock(mu_);
  queue_.push_back({std::move(object), std::move(op), std::move(arg)});
}

std::vector<HostMessage> HostQueue::takeAll() {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<HostMessage> out;
  out.swap(queue_);
  return out;
}

// ---- Construction ------------------------------------------------------------------------

Engine::Engine(const Registry& registry, Resources resources, PrefStore* prefs, uint64_t seed)
    : registry_(registry), resources_(std::move(resources)), prefs_(prefs), random_(seed) {}

Engine::~Engine() {
  // Destroy everything with the usual callbacks, then the systems.
  std::vector<GameObject*> all = roots_;
  if (!all.empty()) destroyMany(all.data(), all.size());
  systems_.clear();
}

PrefStore& Engine::prefs() {
  if (!prefs_) throw std::logic_error("this engine has no preference store");
  return *prefs_;
}

EngineSystem* Engine::addSystem(std::unique_ptr<EngineSystem> s) {
  systems_.push_back(std::move(s));
  return systems_.back().get();
}

// ---- Objects and components --------------------------------------------------------------

GameObject* Engine::newObject(std::string name) {
  uint32_t index;
  if (!freeObj_.empty()) {
    index = freeObj_.back();
    freeObj_.pop_back();
  } else {
    index = static_cast<uint32_t>(objSlots_.size());
    objSlots_.push_back({});
  }
  ObjSlot& s = objSlots_[index];
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.obj = std::make_unique<GameObject>(*this, std::move(name));
  s.obj->id_ = {index, s.generation};
  ++liveObjects_;
  return s.obj.get();
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  GameObject* o = newObject(std::move(name));
  if (parent) o->setParent(parent, false);
  adopt(o);
  return o;
}

void Engine::attachComponent(GameObject& obj, std::unique_ptr<Component> c) {
  uint32_t index;
  if (!freeComp_.empty()) {
    index = freeComp_.back();
    freeComp_.pop_back();
  } else {
    index = static_cast<uint32_t>(compSlots_.size());
    compSlots_.push_back({});
  }
  CompSlot& s = compSlots_[index];
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.comp = c.get();
  c->owner_ = &obj;
  c->id_ = {index, s.generation};
  Component* raw = c.get();
  obj.components_.push_back(std::move(c));
  if (obj.adopted_ && obj.activeInHierarchy_) {
    wake(*raw);
    if (raw->enabled_) enable(*raw);
  }
}

// Starts the life cycle of a freshly built tree: Awake and OnEnable in tree order.
void Engine::adopt(GameObject* root) {
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* o : order) {
    o->adopted_ = true;
    o->refreshActiveInHierarchy(o->parent_ ? o->parent_->activeInHierarchy_ : true);
  }
  if (!root->parent_) roots_.push_back(root);
  for (GameObject* o : order) {
    if (!o->activeInHierarchy_) continue;
    // Components may be added while waking; index loop keeps going over them safely.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!o->activeInHierarchy_) break;
      wake(c);
      if (c.enabled_) enable(c);
    }
  }
}

void Engine::wake(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  c.awoken_ = true;
  const TypeInfo& t = c.type();
  if (t.hasFixedUpdate) fixedList_.push_back({&c, c.id_});
  if (t.hasUpdate) updateList_.push_back({&c, c.id_});
  if (t.hasLateUpdate) lateList_.push_back({&c, c.id_});
  c.Awake();
}

void Engine::enable(Component& c) {
  if (c.enabledCalled_ || c.destroyed_ || !c.awoken_) return;
  c.enabledCalled_ = true;
  c.OnEnable();
  if (!c.started_) startQueue_.push_back(Ref<Component>(&c));
}

void Engine::disable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Engine::componentEnabledChanged(Component& c) {
  if (!c.owner_->adopted_ || !c.owner_->activeInHierarchy_) return;
  if (c.enabled_) {
    wake(c);
    enable(c);
  } else {
    disable(c);
  }
}

void Engine::activationChanged(GameObject& obj) {
  // First settle the new activation of the whole subtree, then run the callbacks.
  struct Change { GameObject* obj; bool nowActive; };
  std::vector<Change> changes;
  std::vector<GameObject*> stack{&obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    bool before = o->activeInHierarchy_;
    o->refreshActiveInHierarchy(o->parent_ ? o->parent_->activeInHierarchy_ : true);
    if (before != o->activeInHierarchy_) changes.push_back({o, o->activeInHierarchy_});
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (const Change& ch : changes) {
    ObjRef alive(ch.obj);
    for (size_t i = 0; alive && i < ch.obj->components_.size(); ++i) {
      Component& c = *ch.obj->components_[i];
      if (ch.nowActive) {
        if (!ch.obj->activeInHierarchy_) break;
        wake(c);
        if (c.enabled_) enable(c);
      } else {
        disable(c);
      }
    }
  }
}

void Engine::destroy(GameObject* obj, float delay) {
  if (!obj) return;
  if (delay > 0) {
    ObjRef ref(obj);
    invoke(nullptr, delay, [this, ref] { destroy(ref.get()); });
    return;
  }
  if (obj->destroyPending_) return;
  obj->destroyPending_ = true;
  destroyQueue_.push_back(ObjRef(obj));
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  compDestroyQueue_.push_back(Ref<Component>(c));
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
  if (obj) obj->dontDestroyOnLoad();
}

// Destroys several trees: every callback first (while the trees are still in place, so world
// positions and parents read as before), then one unlinking pass per sibling list (a mass
// destruction costs linear time, not quadratic), then the memory.
void Engine::destroyMany(GameObject* const* tops, size_t count) {
  std::vector<GameObject*>& order = destroyOrder_;  // post-order: children before parents
  std::vector<std::pair<GameObject*, bool>>& stack = destroyStack_;
  order.clear();
  stack.clear();
  for (size_t t = 0; t < count; ++t) {
    stack.push_back({tops[t], false});
    while (!stack.empty()) {
      auto [o, expanded] = stack.back();
      stack.pop_back();
      if (expanded) { order.push_back(o); continue; }
      if (o->collected_) continue;  // a top inside another top's tree
      o->collected_ = true;
      stack.push_back({o, true});
      for (GameObject* ch : o->children_) stack.push_back({ch, false});
    }
  }
  for (GameObject* o : order) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) disable(*c);
  }
  for (GameObject* o : order) {
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  }
  for (auto& s : systems_)
    for (GameObject* o : order) s->objectDestroyed(*o);
  // Unlink the tops. A top may have been reparented by a callback; read its parent now.
  for (size_t t = 0; t < count; ++t) tops[t]->unlinkMark_ = true;
  auto marked = [](GameObject* o) { return o->unlinkMark_; };
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(), marked), roots_.end());
  for (size_t t = 0; t < count; ++t) {
    GameObject* p = tops[t]->parent_;
    if (p && !p->unlinkMark_) {
      auto& sib = p->children_;
      sib.erase(std::remove_if(sib.begin(), sib.end(), marked), sib.end());
    }
  }
  for (size_t t = 0; t < count; ++t) {
    GameObject* o = tops[t];
    // A top inside another top's tree is freed with that tree.
    bool nested = false;
    for (GameObject* p = o->parent_; p; p = p->parent_)
      if (p->unlinkMark_) { nested = true; break; }
    if (!nested) freeTree(o);
  }
}

void Engine::freeTree(GameObject* obj) {
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (GameObject* ch : o->children_) stack.push_back(ch);
    o->children_.clear();
    for (auto& c : o->components_) {
      CompSlot& cs = compSlots_[c->id_.index];
      cs.comp = nullptr;
      freeComp_.push_back(c->id_.index);
      if (c->awoken_) listsDirty_ = true;
    }
    ObjSlot& s = objSlots_[o->id_.index];
    freeObj_.push_back(o->id_.index);
    --liveObjects_;
    s.obj.reset();  // deletes o and its components
  }
}

// A tree that failed to build: freed without any callbacks (none ran).
void Engine::discard(GameObject* obj) {
  if (!obj) return;
  obj->detachFromParent();
  freeTree(obj);
}

// ---- Look-ups -----------------------------------------------------------------------------

GameObject* Engine::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject& o) {
    if (o.tag_ == tag) found = &o;
    return found == nullptr;
  }, false);
  return found;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  forEachObject([&](GameObject& o) {
    if (o.tag_ == tag) out.push_back(&o);
    return true;
  }, false);
}

size_t Engine::countWithTag(std::string_view tag) const {
  size_t n = 0;
  forEachObject([&](GameObject& o) {
    if (o.tag_ == tag) ++n;
    return true;
  }, false);
  return n;
}

GameObject* Engine::find(std::string_view path, bool includeInactive) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name_ != first || (!includeInactive && !r->activeInHierarchy_)) continue;
    if (slash == std::string_view::npos) return r;
    GameObject* c = r->findChild(path.substr(slash + 1));
    if (c && (includeInactive || c->activeInHierarchy_)) return c;
  }
  return nullptr;
}

Component* Engine::findObjectOfType(const TypeInfo& type, bool includeInactive) const {
  Component* found = nullptr;
  forEachObject([&](GameObject& o) {
    found = o.getComponent(type);
    return found == nullptr;
  }, includeInactive);
  return found;
}

// ---- Timers ------------------------------------------------------------------------------

void Engine::invoke(Component* owner, float seconds, std::function<void()> fn) {
  Timer t;
  t.due = time_.time + std::max(0.0f, seconds);
  t.owned = owner != nullptr;
  t.owner = owner;
  t.fn = std::move(fn);
  (inTimers_ ? newTimers_ : timers_).push_back(std::move(t));
}

void Engine::cancelInvokes(Component* owner) {
  auto match = [owner](const Timer& t) { return t.owned && t.owner.get() == owner; };
  for (auto& t : timers_) if (match(t)) t.fn = nullptr;
  for (auto& t : newTimers_) if (match(t)) t.fn = nullptr;
}

void Engine::runTimers() {
  if (timers_.empty()) return;
  inTimers_ = true;
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    if (!t.fn || t.due > time_.time + 1e-9) continue;
    auto fn = std::move(t.fn);
    t.fn = nullptr;
    if (t.owned && !t.owner) continue;  // owner destroyed: the call is dropped
    fn();
  }
  inTimers_ = false;
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.fn; }), timers_.end());
  for (auto& t : newTimers_) timers_.push_back(std::move(t));
  newTimers_.clear();
}

void Component::invoke(float seconds, std::function<void()> fn) { engine().invoke(this, seconds, std::move(fn)); }

void Component::invoke(std::string_view op, float seconds) {
  std::string name(op);
  engine().invoke(this, seconds, [this, name] {
    std::string err;
    if (!engine().callOp(*this, name, {}, nullptr, &err)) log(err);
  });
}

void Component::cancelInvokes() { engine().cancelInvokes(this); }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (owner_) engine().componentEnabledChanged(*this);
}

bool Engine::callOp(Component& c, std::string_view op, const std::vector<std::string>& args, nlohmann::json* result,
                    std::string* error) {
  const OpInfo* info = c.type().findOp(op);
  if (!info) {
    if (error) *error = "no operation " + c.type().name + "." + std::string(op);
    return false;
  }
  try {
    nlohmann::json r = info->call(c, args);
    if (result) *result = std::move(r);
  } catch (const FieldError& e) {
    if (error) *error = c.type().name + "." + std::string(op) + ": " + e.what();
    return false;
  }
  return true;
}

// ---- Frame -------------------------------------------------------------------------------

void Engine::drainHostMessages() {
  for (HostMessage& m : host_.takeAll()) {
    GameObject* target = nullptr;
    forEachObject([&](GameObject& o) {
      if (o.name_ == m.object) target = &o;
      return target == nullptr;
    }, false);
    if (!target) {
      log("host message for unknown object " + m.object + " (" + m.op + ")");
      continue;
    }
    bool handled = false;
    for (size_t i = 0; i < target->components_.size(); ++i) {
      Component& c = *target->components_[i];
      if (!c.type().findOp(m.op)) continue;
      handled = true;
      std::string err;
      if (!callOp(c, m.op, {m.arg}, nullptr, &err)) log(err);
    }
    if (!handled) log("host message " + m.op + " not handled by " + m.object);
  }
}

void Engine::runStarts() {
  // The two queues trade buffers, so a steady stream of new objects allocates nothing.
  while (!startQueue_.empty()) {
    startBatch_.swap(startQueue_);
    for (auto& r : startBatch_) {
      Component* c = r.get();
      if (!c || c->started_ || !c->enabledCalled_ || c->destroyed_) continue;
      c->started_ = true;
      c->Start();
    }
    startBatch_.clear();
  }
}

void Engine::step(float dt) {
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  ++time_.frameCount;

  drainHostMessages();
  for (auto& s : systems_) s->beginFrame(*this);
  runStarts();

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  const float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && time_.timeScale > 0) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    if (++steps > time_.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    runStarts();
    for (size_t i = 0, n = fixedList_.size(); i < n; ++i) {
      Component* c = fixedList_[i].comp;
      if (c->started_ && c->enabledCalled_) c->FixedUpdate();
    }
    for (auto& s : systems_) s->fixedStep(*this, time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }

  runStarts();
  for (size_t i = 0, n = updateList_.size(); i < n; ++i) {
    Component* c = updateList_[i].comp;
    if (c->started_ && c->enabledCalled_) c->Update();
  }
  runTimers();
  for (size_t i = 0, n = lateList_.size(); i < n; ++i) {
    Component* c = lateList_[i].comp;
    if (c->started_ && c->enabledCalled_) c->LateUpdate();
  }
  for (auto& s : systems_) s->endFrame(*this);
  endOfFrame();
}

void Engine::runFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quit_; ++i) step(dt);
}

void Engine::endOfFrame() {
  // Destruction requested during the frame (and by OnDestroy handlers, until none is left).
  while (!destroyQueue_.empty() || !compDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(compDestroyQueue_);
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c || c->destroyed_) continue;
      disable(*c);
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      GameObject& o = *c->owner_;
      auto it = std::find_if(o.components_.begin(), o.components_.end(), [c](auto& p) { return p.get() == c; });
      compSlots_[c->id_.index].comp = nullptr;
      freeComp_.push_back(c->id_.index);
      listsDirty_ = true;
      if (it != o.components_.end()) o.components_.erase(it);
    }
    destroyBatch_.swap(destroyQueue_);
    destroyTops_.clear();
    for (auto& r : destroyBatch_)
      if (GameObject* o = r.get()) destroyTops_.push_back(o);
    destroyBatch_.clear();
    if (!destroyTops_.empty()) destroyMany(destroyTops_.data(), destroyTops_.size());
  }
  if (!pendingScene_.empty()) {
    std::string name;
    name.swap(pendingScene_);
    try {
      loadSceneNow(name);
    } catch (...) {
      compactLists();
      throw;
    }
  }
  compactLists();
}

// Drops dispatch entries of freed components; only their slots are read (the pointers are stale).
void Engine::compactLists() {
  if (!listsDirty_) return;
  auto dead = [this](const Entry& e) {
    const CompSlot& s = compSlots_[e.id.index];
    return s.generation != e.id.generation || s.comp != e.comp;
  };
  for (auto* list : {&fixedList_, &updateList_, &lateList_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  listsDirty_ = false;
}

void Engine::loadScene(std::string name) { pendingScene_ = std::move(name); }

}  // namespace sb
