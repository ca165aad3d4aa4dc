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

struct Engine::ActivationScratch {
  struct Change {
    GameObject* obj;
    bool nowActive;
  };
  std::vector<Change> changes;
  std::vector<GameObject*> stack;
  std::vector<GameObject*> order;  // adopt: the new tree in tree order
};

Engine::Engine(const Registry& registry, Resources resources, PrefStore* prefs, uint64_t seed)
    : registry_(registry), resources_(std::move(resources)), prefs_(prefs), random_(seed) {}

Engine::~Engine() {
  // Destroy everything with the usual callbacks (and what those create), then the systems.
  for (int round = 0; !roots_.empty(); ++round) {
    std::vector<GameObject*> all = roots_;
    destroyMany(all.data(), all.size(), round < kMaxDestroyRounds);
  }
  systems_.clear();
  trimPools();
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

GameObject* Engine::newObject(std::string_view name) {
  GameObject* o = objectPool_.take(name);
  if (!o) o = new GameObject(*this, std::string(name));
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
  s.obj.reset(o);
  o->id_ = {index, s.generation};
  ++liveObjects_;
  return s.obj.get();
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  GameObject* o = newObject(std::move(name));
  if (parent) o->setParent(parent, false);
  adopt(o);
  return o;
}

std::unique_ptr<Component> Engine::newComponent(const TypeInfo& type) {
  if (Component* c = componentPool_.take(types_.bucketFor(type))) return std::unique_ptr<Component>(c);
  return type.create();
}

Engine::PoolStats Engine::poolStats() const {
  return {objectPool_.size(), componentPool_.size(), objectPool_.reused(), componentPool_.reused()};
}

void Engine::trimPools() {
  objectPool_.trim();
  componentPool_.trim();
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
  if (obj.components_.size() == obj.components_.capacity()) reserveLists(obj, 0, obj.components_.size() + 1);
  obj.components_.push_back(std::move(c));
  types_.add(*raw);
  if (obj.collected_) destroyGrew_ = true;  // a dying object: its destruction gathers it again
  if (obj.adopted_ && obj.activeInHierarchy_) {
    wake(*raw);
    if (raw->enabled_) enable(*raw);
  }
}

// The scratch lists of one nesting level of activation work (an Awake or OnEnable may copy
// templates or switch objects in turn), kept between calls so that steady use allocates nothing.
// Holding a level makes the next call use the level below it; the lists come cleared.
class Engine::ActivationLevel {
 public:
  explicit ActivationLevel(Engine& e) : depth_(e.activationDepth_) {
    if (depth_ == e.activationScratch_.size()) e.activationScratch_.push_back(std::make_unique<ActivationScratch>());
    scratch_ = e.activationScratch_[depth_].get();
    ++depth_;
    scratch_->changes.clear();
    scratch_->stack.clear();
    scratch_->order.clear();
  }
  ~ActivationLevel() { --depth_; }
  ActivationLevel(const ActivationLevel&) = delete;
  ActivationLevel& operator=(const ActivationLevel&) = delete;
  ActivationScratch& operator*() const { return *scratch_; }

 private:
  size_t& depth_;
  ActivationScratch* scratch_;
};

// Starts the life cycle of a freshly built tree: Awake and OnEnable in tree order.
void Engine::adopt(GameObject* root) {
  ActivationLevel level(*this);
  std::vector<GameObject*>& order = (*level).order;
  std::vector<GameObject*>& stack = (*level).stack;
  stack.push_back(root);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* o : order) {
    o->adopted_ = true;
    o->adoptSeq_ = ++adoptCounter_;
    tags_.add(*o);
    o->refreshActiveInHierarchy(o->parent_ ? o->parent_->activeInHierarchy_ : true);
  }
  if (!root->parent_) roots_.push_back(root);
  for (size_t i = 0; i < order.size(); ++i) {
    GameObject* o = order[i];
    if (!o->activeInHierarchy_) continue;
    // Components may be added while waking; index loop keeps going over them safely.
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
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
  ActivationLevel level(*this);
  auto& changes = (*level).changes;
  auto& stack = (*level).stack;
  stack.push_back(&obj);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    bool before = o->activeInHierarchy_;
    o->refreshActiveInHierarchy(o->parent_ ? o->parent_->activeInHierarchy_ : true);
    if (before != o->activeInHierarchy_) changes.push_back({o, o->activeInHierarchy_});
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (size_t k = 0; k < changes.size(); ++k) {
    const ActivationScratch::Change ch = changes[k];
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
    timers_.destroyAt(time_.time + delay, obj);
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

// Destroys several trees, soundly whatever their callbacks do (the rules: docs/frame.md).
//  - Every object of the trees gets OnDisable, then OnDestroy (children before parents), once.
//  - An object created under, or moved into, a dying tree by those callbacks, and a component
//    added to a dying object, is gathered in another round and gets its callbacks as well.
//  - An object a callback moved out of a dying tree after it was gathered is freed all the same
//    (its callbacks have run).
//  - Then the systems hear of every object, each sibling list that loses objects is swept once,
//    and the memory goes. Rounds are capped: past the cap, newcomers are freed without callbacks.
void Engine::destroyMany(GameObject* const* tops, size_t count, bool callbacks) {
  std::vector<GameObject*>& all = destroyOrder_;  // every gathered object, each once
  std::vector<GameObject*>& round = destroyRound_;  // objects owed callbacks in this round
  all.clear();
  round.clear();
  for (size_t t = 0; t < count; ++t) gatherTree(tops[t], round);
  for (GameObject* o : round) {
    o->destroySeen_ = true;
    all.push_back(o);
  }
  for (int r = 0; !round.empty(); ++r) {
    if (r == kMaxDestroyRounds) {
      log("destruction: callbacks kept adding objects to dying trees; the rest go without callbacks");
      callbacks = false;
    }
    destroyGrew_ = false;
    if (callbacks) {
      for (GameObject* o : round) {
        o->destroyPending_ = true;
        for (size_t k = 0; k < o->components_.size(); ++k) disable(*o->components_[k]);
      }
      for (GameObject* o : round) {
        for (size_t k = 0; k < o->components_.size(); ++k) {
          Component& c = *o->components_[k];
          if (c.destroyed_) continue;
          disable(c);  // a component added by an earlier OnDestroy of this round
          c.destroyed_ = true;
          if (c.awoken_) c.OnDestroy();
        }
      }
    } else {
      for (GameObject* o : round)
        for (auto& c : o->components_) c->destroyed_ = true;
    }
    round.clear();
    if (!destroyGrew_) break;
    // Something was added to a dying tree: gather the newcomers (and objects given a component).
    const size_t known = all.size();
    for (size_t i = 0; i < known; ++i) {
      GameObject* o = all[i];
      for (auto& c : o->components_)
        if (!c->destroyed_) { round.push_back(o); break; }
      for (size_t k = 0; k < o->children_.size(); ++k)
        if (!o->children_[k]->collected_) gatherTree(o->children_[k], round);
    }
    for (size_t i = 0; i < round.size(); ++i)
      if (!round[i]->destroySeen_) { round[i]->destroySeen_ = true; all.push_back(round[i]); }
  }
  for (auto& s : systems_)
    for (GameObject* o : all) s->objectDestroyed(*o);
  // One sweep of each sibling list that loses objects: the roots, and every surviving parent.
  bool rootsLose = false;
  std::vector<GameObject*>& parents = destroyParents_;
  parents.clear();
  for (GameObject* o : all) {
    GameObject* p = o->parent_;
    if (!p) rootsLose = true;
    else if (!p->collected_ && !p->sweepMark_) {
      p->sweepMark_ = true;
      parents.push_back(p);
    }
  }
  auto gathered = [](GameObject* o) { return o->collected_; };
  if (rootsLose) roots_.erase(std::remove_if(roots_.begin(), roots_.end(), gathered), roots_.end());
  for (GameObject* p : parents) {
    auto& sib = p->children_;
    sib.erase(std::remove_if(sib.begin(), sib.end(), gathered), sib.end());
    p->sweepMark_ = false;
  }
  for (GameObject* o : all) freeObject(o);
  all.clear();
}

// Appends the not yet gathered objects of a tree, children before parents, and marks them.
void Engine::gatherTree(GameObject* top, std::vector<GameObject*>& out) {
  if (top->collected_) return;  // inside another top's tree, or gathered before
  std::vector<std::pair<GameObject*, bool>>& stack = destroyStack_;
  stack.clear();
  stack.push_back({top, false});
  while (!stack.empty()) {
    auto [o, expanded] = stack.back();
    stack.pop_back();
    if (expanded) { out.push_back(o); continue; }
    if (o->collected_) continue;
    o->collected_ = true;
    o->destroyPending_ = true;
    stack.push_back({o, true});
    for (GameObject* ch : o->children_) stack.push_back({ch, false});
  }
}

// Frees one object and its components (no callbacks, no unlinking: the caller did both).
void Engine::freeObject(GameObject* o) {
  for (auto& c : o->components_) {
    types_.remove(*c);
    CompSlot& cs = compSlots_[c->id_.index];
    cs.comp = nullptr;
    freeComp_.push_back(c->id_.index);
    if (c->awoken_) listsDirty_ = true;
  }
  tags_.remove(*o);
  ObjSlot& s = objSlots_[o->id_.index];
  freeObj_.push_back(o->id_.index);
  --liveObjects_;
  // The components go first, in their order, as the object's own destruction would free them.
  for (auto& c : o->components_) componentPool_.release(c.release());
  o->components_.clear();
  objectPool_.release(s.obj.release());
}

void Engine::freeTree(GameObject* obj) {
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (GameObject* ch : o->children_) stack.push_back(ch);
    o->children_.clear();
    freeObject(o);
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
  if (const std::vector<GameObject*>* list = tags_.objectsWith(tag))
    for (GameObject* o : *list)
      if (o && o->activeInHierarchy_) return o;
  return nullptr;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  if (const std::vector<GameObject*>* list = tags_.objectsWith(tag))
    for (GameObject* o : *list)
      if (o && o->activeInHierarchy_) out.push_back(o);
}

size_t Engine::countWithTag(std::string_view tag) const {
  size_t n = 0;
  if (const std::vector<GameObject*>* list = tags_.objectsWith(tag))
    for (GameObject* o : *list)
      if (o && o->activeInHierarchy_) ++n;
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
  return firstInTreeOrder(type, includeInactive);
}

Component* Engine::walkForType(const TypeInfo& type, bool includeInactive) const {
  Component* found = nullptr;
  forEachObject([&](GameObject& o) {
    found = o.getComponent(type);
    return found == nullptr;
  }, includeInactive);
  return found;
}

// ---- Per-type look-ups ------------------------------------------------------------------

Component* Engine::firstOfType(const TypeInfo& type, bool includeInactive) const {
  for (uint32_t b : types_.bucketsOf(type))
    for (Component* c : types_.items(b))
      if (visibleInIndex(*c, includeInactive)) return c;
  return nullptr;
}

void Engine::gatherInCreationOrder(const TypeInfo& type, bool includeInactive) const {
  candidates_.clear();
  for (uint32_t b : types_.bucketsOf(type))
    for (Component* c : types_.items(b))
      if (visibleInIndex(*c, includeInactive)) candidates_.push_back(c);
  auto placeOf = [](const Component* c) {
    const auto& list = c->owner_->components_;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == c) return i;
    return list.size();
  };
  std::sort(candidates_.begin(), candidates_.end(), [&](const Component* a, const Component* b) {
    const GameObject* oa = a->owner_;
    const GameObject* ob = b->owner_;
    if (oa != ob) return oa->adoptSeq_ < ob->adoptSeq_;
    return placeOf(a) < placeOf(b);
  });
}

// Pre-order position: a before b when a comes first in a walk of the tree (parents before their
// children, siblings in their order, roots in theirs).
bool Engine::treeOrderBefore(const GameObject* a, const GameObject* b) const {
  constexpr size_t kMax = 256;
  const GameObject* pa[kMax];
  const GameObject* pb[kMax];
  size_t na = 0, nb = 0;
  for (const GameObject* o = a; o && na < kMax; o = o->parent_) pa[na++] = o;
  for (const GameObject* o = b; o && nb < kMax; o = o->parent_) pb[nb++] = o;
  // Walk down from the roots while the chains agree.
  size_t ia = na, ib = nb;
  while (ia > 0 && ib > 0 && pa[ia - 1] == pb[ib - 1]) { --ia; --ib; }
  if (ia == 0) return true;   // a is b or an ancestor of b
  if (ib == 0) return false;  // b is an ancestor of a
  const GameObject* ca = pa[ia - 1];
  const GameObject* cb = pb[ib - 1];
  const GameObject* parent = ca->parent_;
  const std::vector<GameObject*>& sib = parent ? parent->children_ : roots_;
  for (const GameObject* s : sib) {
    if (s == ca) return true;
    if (s == cb) return false;
  }
  return ca < cb;
}

// The first in tree order of the indexed components of a type. A few candidates are ordered by
// their places in the tree; many (every enemy, say) are cheaper to find by walking it.
Component* Engine::firstInTreeOrder(const TypeInfo& type, bool includeInactive) const {
  constexpr size_t kMaxCandidates = 16;
  candidates_.clear();
  for (uint32_t b : types_.bucketsOf(type)) {
    for (Component* c : types_.items(b)) {
      if (!visibleInIndex(*c, includeInactive)) continue;
      // The walk skips objects below an inactive parent; so does activeInHierarchy. With
      // includeInactive it sees every object reachable from a root, which adopted ones are.
      candidates_.push_back(c);
      if (candidates_.size() > kMaxCandidates) return walkForType(type, includeInactive);
    }
  }
  if (candidates_.empty()) return nullptr;
  Component* best = candidates_[0];
  for (size_t i = 1; i < candidates_.size(); ++i) {
    Component* c = candidates_[i];
    const GameObject* oc = c->owner_;
    const GameObject* ob = best->owner_;
    if (oc == ob) {
      // Same object: the earlier component in the object's list.
      for (auto& p : oc->components_) {
        if (p.get() == best) break;
        if (p.get() == c) { best = c; break; }
      }
    } else if (treeOrderBefore(oc, ob)) {
      best = c;
    }
  }
  return best;
}

// ---- Timers ------------------------------------------------------------------------------

void Engine::invoke(Component* owner, float seconds, std::function<void()> fn) {
  timers_.call(time_.time + std::max(0.0f, seconds), owner, std::move(fn));
}

void Engine::invokeOp(Component* owner, float seconds, std::string_view op) {
  timers_.callOp(time_.time + std::max(0.0f, seconds), owner, op);
}

void Engine::cancelInvokes(Component* owner) { timers_.cancel(owner); }

void Component::invoke(float seconds, std::function<void()> fn) { engine().invoke(this, seconds, std::move(fn)); }

void Component::invoke(std::string_view op, float seconds) { engine().invokeOp(this, seconds, op); }

void Component::cancelInvokes() { engine().cancelInvokes(this); }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (owner_) engine().componentEnabledChanged(*this);
}

// Never throws: a bad argument, an unknown operation or an exception from the operation itself
// is a false result with the reason in *error, and a log line.
bool Engine::callOp(Component& c, std::string_view op, const std::vector<std::string>& args, nlohmann::json* result,
                    std::string* error) {
  const std::string what = c.type().name + "." + std::string(op);
  auto failed = [&](const std::string& why) {
    log("operation " + what + " failed: " + why);
    if (error) *error = what + ": " + why;
    return false;
  };
  // An operation may have several forms under one name: the first whose parameters fit runs.
  std::string mismatch;
  bool found = false;
  for (const TypeInfo* t = &c.type(); t; t = t->base) {
    for (const OpInfo& info : t->ops) {
      if (info.name != op) continue;
      found = true;
      try {
        nlohmann::json r = info.call(c, args);
        if (result) *result = std::move(r);
        return true;
      } catch (const OpArgError& e) {
        if (mismatch.empty()) mismatch = e.what();
      } catch (const std::exception& e) {
        return failed(e.what());
      } catch (...) {
        return failed("unknown exception");
      }
    }
  }
  if (!found) {
    log("no operation " + what);
    if (error) *error = "no operation " + what;
    return false;
  }
  return failed(mismatch);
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
      // An empty argument is no argument for an operation that takes none.
      const OpInfo* info = c.type().findOp(m.op);
      if (m.arg.empty() && info->arity == 0) callOp(c, m.op, {});
      else callOp(c, m.op, {m.arg});  // a failure is logged by callOp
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
  timers_.run(*this, time_.time);
  for (size_t i = 0, n = lateList_.size(); i < n; ++i) {
    Component* c = lateList_[i].comp;
    if (c->started_ && c->enabledCalled_) c->LateUpdate();
  }
  for (auto& s : systems_) s->endFrame(*this);
  endOfFrame();
  for (auto& s : systems_) s->frameDone(*this);
}

void Engine::runFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quit_; ++i) step(dt);
}

void Engine::endOfFrame() {
  // Destruction requested during the frame (and by OnDestroy handlers, until none is left).
  while (!destroyQueue_.empty() || !compDestroyQueue_.empty()) {
    std::vector<Ref<Component>>& comps = compDestroyBatch_;  // the queues trade buffers
    comps.swap(compDestroyQueue_);
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c || c->destroyed_) continue;
      disable(*c);
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      GameObject& o = *c->owner_;
      auto it = std::find_if(o.components_.begin(), o.components_.end(), [c](auto& p) { return p.get() == c; });
      types_.remove(*c);
      compSlots_[c->id_.index].comp = nullptr;
      freeComp_.push_back(c->id_.index);
      listsDirty_ = true;
      if (it != o.components_.end()) {
        it->release();
        o.components_.erase(it);
        componentPool_.release(c);
      }
    }
    comps.clear();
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

// ---- Consistency ----------------------------------------------------------------------------

std::vector<std::string> Engine::checkConsistency() const {
  std::vector<std::string> out;
  auto bad = [&out](std::string what) { out.push_back(std::move(what)); };
  auto name = [](const GameObject* o) { return "object '" + o->path() + "'"; };

  // Object slots: each live object names its own slot; free slots are empty and listed once.
  size_t live = 0;
  for (uint32_t i = 0; i < objSlots_.size(); ++i) {
    const ObjSlot& s = objSlots_[i];
    if (!s.obj) continue;
    ++live;
    if (s.obj->id_.index != i || s.obj->id_.generation != s.generation)
      bad(name(s.obj.get()) + " does not match its handle slot " + std::to_string(i));
    if (s.obj->collected_) bad(name(s.obj.get()) + " was gathered by a destruction but not freed");
  }
  if (live != liveObjects_)
    bad("object count " + std::to_string(liveObjects_) + " but " + std::to_string(live) + " live slots");
  {
    std::vector<uint8_t> seen(objSlots_.size(), 0);
    for (uint32_t f : freeObj_) {
      if (f >= objSlots_.size() || objSlots_[f].obj) bad("free object slot " + std::to_string(f) + " is in use");
      else if (seen[f]++) bad("free object slot " + std::to_string(f) + " listed twice");
    }
    if (freeObj_.size() + live != objSlots_.size()) bad("object slots neither live nor free");
  }

  // Trees: every live object reachable from the roots exactly once, parent links matching.
  std::vector<uint8_t> reached(objSlots_.size(), 0);
  size_t inTrees = 0;
  std::vector<const GameObject*> stack;
  for (const GameObject* r : roots_) {
    if (objectAt(r->id_) != r) { bad("a root is not a live object"); continue; }
    if (r->parent_) bad(name(r) + " is listed as a root but has a parent");
    stack.push_back(r);
  }
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (reached[o->id_.index]++) { bad(name(o) + " appears twice in the trees"); continue; }
    ++inTrees;
    if (!o->adopted_) bad(name(o) + " is in the trees but its life cycle never started");
    for (const GameObject* ch : o->children_) {
      if (objectAt(ch->id_) != ch) { bad("a child of " + name(o) + " is not a live object"); continue; }
      if (ch->parent_ != o) bad(name(ch) + " is a child of " + name(o) + " but names another parent");
      stack.push_back(ch);
    }
  }
  if (inTrees != liveObjects_)
    bad(std::to_string(liveObjects_) + " live objects but " + std::to_string(inTrees) + " in the trees");

  // Component slots and the components of each live object.
  size_t liveComps = 0;
  for (uint32_t i = 0; i < compSlots_.size(); ++i) {
    const Component* c = compSlots_[i].comp;
    if (!c) continue;
    ++liveComps;
    if (c->id_.index != i || c->id_.generation != compSlots_[i].generation)
      bad("a component does not match its handle slot " + std::to_string(i));
    const GameObject* o = c->owner_;
    if (!o || objectAt(o->id_) != o) bad("component slot " + std::to_string(i) + " belongs to no live object");
  }
  size_t owned = 0;
  for (const ObjSlot& s : objSlots_) {
    if (!s.obj) continue;
    for (auto& c : s.obj->components_) {
      ++owned;
      if (componentAt(c->id_) != c.get()) bad("a component of " + name(s.obj.get()) + " has no live handle slot");
      if (c->owner_ != s.obj.get()) bad("a component of " + name(s.obj.get()) + " names another owner");
    }
  }
  if (owned != liveComps) bad(std::to_string(owned) + " components on objects but " + std::to_string(liveComps) + " live slots");

  // Per-type index.
  const size_t indexed = types_.checkConsistency(*this, out);
  if (indexed != liveComps) bad(std::to_string(liveComps) + " live components but " + std::to_string(indexed) + " indexed");

  // Tag index: every adopted live object once, at its place in the list of its tag.
  const size_t tagged = tags_.checkConsistency(*this, out);
  size_t adoptedLive = 0;
  for (const ObjSlot& s : objSlots_)
    if (s.obj && s.obj->adopted_) {
      ++adoptedLive;
      if (s.obj->tagSlot_ == UINT32_MAX) bad(name(s.obj.get()) + " is missing from the tag index");
    }
  if (tagged != adoptedLive)
    bad(std::to_string(adoptedLive) + " live objects but " + std::to_string(tagged) + " in the tag index");

  // Dispatch lists hold live components only (they are compacted at the end of each frame).
  for (const auto* list : {&fixedList_, &updateList_, &lateList_})
    for (const Entry& e : *list)
      if (componentAt(e.id) != e.comp) bad("a dispatch list holds a freed component");

  // Memory kept for reuse: within its bounds, each piece once, none of it holding a live object or
  // component (only addresses are compared: the memory itself is not to be read).
  {
    std::vector<const void*> spare;
    objectPool_.checkConsistency(spare, out);
    componentPool_.checkConsistency(spare, out);
    std::sort(spare.begin(), spare.end());
    if (std::adjacent_find(spare.begin(), spare.end()) != spare.end()) bad("a piece of spare memory is kept twice");
    auto isSpare = [&spare](const void* p) { return std::binary_search(spare.begin(), spare.end(), p); };
    for (const ObjSlot& s : objSlots_) {
      if (!s.obj) continue;
      if (isSpare(s.obj.get())) bad(name(s.obj.get()) + " lives in memory kept for reuse");
      for (auto& c : s.obj->components_)
        if (isSpare(dynamic_cast<const void*>(c.get())))
          bad("a " + c->type().name + " of " + name(s.obj.get()) + " lives in memory kept for reuse");
    }
    for (const GameObject* r : roots_)
      if (isSpare(r)) bad("a root object is memory kept for reuse");
  }

  for (auto& s : systems_) s->checkConsistency(*this, out);
  return out;
}

}  // namespace sb
