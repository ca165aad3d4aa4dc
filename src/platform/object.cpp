/*
 * Keeps the object tree: each object's links, flags and components, and a transform whose world
 * pose is cached and worked out when read. A change marks the pose and those below it stale, and a
 * later read refreshes upward through the parents first, so a fresh pose rests on fresh parents.
 * Plain moves take a shorter path that shifts kept poses without a full refresh. Tree, tag and
 * activation changes edit the object's own fields first and then tell the engine, which holds the
 * list of roots and the tag index.
 */
#include "platform/object.h"

#include <algorithm>
#include <new>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/reflect.h"

namespace sb {

// ---- Transform ---------------------------------------------------------------------------

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// An unturned object skips the cache and leaves it alone, so going 30, 0, 30 degrees computes the
// sine and cosine once.
void Transform::localTrig(float& c, float& s) const {
  if (localRotation_ == 0) {
    c = 1;
    s = 0;
    return;
  }
  if (localRotation_ != trigFor_) {
    trigFor_ = localRotation_;
    cos_ = std::cos(localRotation_ * kDeg2Rad);
    sin_ = std::sin(localRotation_ * kDeg2Rad);
  }
  c = cos_;
  s = sin_;
}

Vec2 Transform::turnWorld(Vec2 v) const {
  const float r = rotation();
  if (r != worldTrigFor_) {
    worldTrigFor_ = r;
    worldCos_ = std::cos(r * kDeg2Rad);
    worldSin_ = std::sin(r * kDeg2Rad);
  }
  return {v.x * worldCos_ - v.y * worldSin_, v.x * worldSin_ + v.y * worldCos_};
}

// Recursion stops at a child that is already stale: a refresh brings the parents up to date first,
// so everything below a stale pose was marked earlier. The version tells holders of derived data,
// such as collider shapes, that the pose changed.
void Transform::markStale() {
  stale_ = true;
  ++version_;
  for (GameObject* ch : owner_.children_) {
    Transform& t = ch->transform_;
    t.upStale_ = true;
    if (!t.stale_) t.markStale();
  }
}

// Returns this transform's own copy of the parent's world pose, the identity for a root. The
// reference is to up_ itself, which invert() recognizes by address.
const Transform::World& Transform::parentPose() const {
  if (upStale_) {
    if (const GameObject* par = owner_.parent_) {
      const Transform& pt = par->transform_;
      if (pt.stale_) pt.refresh();
      up_ = pt.world_;
    } else {
      up_ = World{};
    }
    upStale_ = false;
  }
  return up_;
}

// Builds the 2x2 part, offset and depth from the local values. With a rotation of 90 and scale (2,
// 1), a root gets a=0, b=-1, c=2, d=0, so local (1, 0) lands at (0, 2) from its position. Rotation
// is kept apart as a sum of angles and scale as a product per axis, since neither is read back
// from the matrix.
void Transform::refresh() const {
  float c, s;
  localTrig(c, s);
  // This level's linear part: scale, then rotation.
  const float la = c * localScale_.x, lb = -s * localScale_.y, lc = s * localScale_.x, ld = c * localScale_.y;
  World& w = world_;
  if (!owner_.parent_) {
    w.a = la;
    w.b = lb;
    w.c = lc;
    w.d = ld;
    w.tx = localPosition_.x;
    w.ty = localPosition_.y;
    w.sz = localScale_.z;
    w.tz = localPosition_.z;
    w.rotation = localRotation_;
    w.scale = localScale_;
    w.pending = owner_.destroyPending_;
  } else {
    const World& p = parentPose();
    w.a = p.a * la + p.b * lc;
    w.b = p.a * lb + p.b * ld;
    w.c = p.c * la + p.d * lc;
    w.d = p.c * lb + p.d * ld;
    placeIn(p);
    w.sz = p.sz * localScale_.z;
    w.rotation = localRotation_ + p.rotation;
    w.scale = {localScale_.x * p.scale.x, localScale_.y * p.scale.y, localScale_.z * p.scale.z};
    // Waiting for destruction is cached with the pose, so a change of the flag shows here only
    // after the next refresh.
    w.pending = owner_.destroyPending_ || p.pending;
  }
  stale_ = false;
}

Vec3 Transform::transformPoint(Vec3 v) const {
  if (stale_) refresh();
  const World& w = world_;
  return {w.a * v.x + w.b * v.y + w.tx, w.c * v.x + w.d * v.y + w.ty, w.sz * v.z + w.tz};
}

// Pass world_ or up_ itself, not a copy: the address decides whether the level-by-level path
// starts at this object or at its parent. In the direct path, a=d=2, b=c=0 and tx=1 turn p.x=5
// into 2*4/4 = 2.
Vec3 Transform::invert(const World& m, Vec3 p) const {
  const float det = m.a * m.d - m.b * m.c;
  if (det != 0 && m.sz != 0) {
    const float dx = p.x - m.tx, dy = p.y - m.ty;
    return {(m.d * dx - m.b * dy) / det, (m.a * dy - m.c * dx) / det, (p.z - m.tz) / m.sz};
  }
  // A scale of 0 somewhere above: level by level from the root, an axis scaled by 0 reads as 0.
  const GameObject* top = &m == &up_ ? owner_.parent_ : &owner_;
  const GameObject* chain[64];
  size_t n = 0;
  for (const GameObject* g = top; g && n < 64; g = g->parent_) chain[n++] = g;
  Vec3 v = p;
  while (n > 0) v = chain[--n]->transform_.inverseStep(v);
  return v;
}

Vec3 Transform::inverseTransformPoint(Vec3 w) const {
  if (stale_) refresh();
  return invert(world_, w);
}

// Undoes one level in the reverse order of refresh(): offset, then rotation, then scale.
Vec3 Transform::inverseStep(Vec3 v) const {
  float c, s;
  localTrig(c, s);
  const float dx = v.x - localPosition_.x, dy = v.y - localPosition_.y;
  const Vec2 d{dx * c + dy * s, -(dx * s) + dy * c};  // turned back by the local rotation
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(v.z - localPosition_.z, localScale_.z)};
}

void Transform::setPosition(Vec3 w) {
  localPosition_ = owner_.parent_ ? invert(parentPose(), w) : w;
  positionChanged();
}

void Transform::positionChanged() {
  if (stale_) return;                // computed in full at the next read
  if (upStale_ && owner_.parent_) {  // the parent pose is to be read again (a root has none)
    markStale();
    return;
  }
  if (!owner_.parent_) {
    world_.tx = localPosition_.x;
    world_.ty = localPosition_.y;
    world_.tz = localPosition_.z;
  } else {
    // A move leaves the linear part, rotation and scale as they were, so only the offset is
    // redone.
    placeIn(up_);
  }
  ++version_;
  for (GameObject* ch : owner_.children_) ch->transform_.parentShifted(world_);
}

void Transform::placeIn(const World& p) const {
  world_.tx = p.a * localPosition_.x + p.b * localPosition_.y + p.tx;
  world_.ty = p.c * localPosition_.x + p.d * localPosition_.y + p.ty;
  world_.tz = p.sz * localPosition_.z + p.tz;
}

void Transform::parentShifted(const World& p) {
  // A kept leaf follows at once (a shot's collider child under its moving root); a subtree is
  // marked and computed when read.
  if (stale_ || upStale_ || !owner_.children_.empty()) {
    upStale_ = true;
    if (!stale_) markStale();
    return;
  }
  // Only the offset is copied, because this is reached when the parent moved without turning or
  // scaling.
  up_.tx = p.tx;
  up_.ty = p.ty;
  up_.tz = p.tz;
  placeIn(up_);
  ++version_;
  for (GameObject* ch : owner_.children_) ch->transform_.parentShifted(world_);
}

void Transform::setRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (owner_.parent_ ? parentPose().rotation : 0.0f);
  moved();
}

Vec3 Transform::transformDirection(Vec3 d) const {
  Vec2 r = turnWorld(d.xy());
  return {r.x, r.y, d.z};
}

Vec3 Transform::right() const { return transformDirection({1, 0, 0}); }
Vec3 Transform::up() const { return transformDirection({0, 1, 0}); }

void Transform::setUp(Vec3 dir) {
  if (dir.x == 0 && dir.y == 0) return;
  // Up is the local y axis, 90 degrees ahead of x: direction (1, 0) has angle 0 and gives a
  // rotation of -90.
  setRotation(std::atan2(dir.y, dir.x) * kRad2Deg - 90.0f);
}

void Transform::translate(Vec3 d, Space space) {
  if (space == Space::World) {
    setPosition(position() + d);
  } else {
    setPosition(position() + transformDirection(d));
  }
}

// ---- GameObject --------------------------------------------------------------------------

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// Ends and rebuilds the object at the same address, so every field returns to its initial value,
// while the lists' buffers wait in locals. The engine reference is taken out first because the
// member dies with the old object.
void GameObject::recycle() {
  std::string name = std::move(name_), tag = std::move(tag_);
  std::vector<GameObject*> kids = std::move(children_);
  std::vector<std::unique_ptr<Component>> comps = std::move(components_);
  Engine& engine = engine_;
  this->~GameObject();
  ::new (this) GameObject(engine, std::string());
  // The fresh values, in the old buffers.
  name.clear();
  name_.swap(name);
  // Copies the fresh default tag into the old buffer before the swap.
  tag.assign(tag_);
  tag_.swap(tag);
  kids.clear();
  children_.swap(kids);
  comps.clear();
  components_.swap(comps);
}

void GameObject::setTag(std::string t) {
  if (t == tag_) return;
  tag_ = std::move(t);
  // UINT32_MAX means the object is not in the tag index yet, so there is nothing to move.
  if (tagSlot_ != UINT32_MAX) engine_.tagChanged(*this);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (adopted_) engine_.activationChanged(*this);
}

// The flag lives on the root, and survivesSceneLoad() reads it there, so one call covers the whole
// tree.
void GameObject::dontDestroyOnLoad() { root()->survives_ = true; }

bool GameObject::survivesSceneLoad() const {
  const GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return r->survives_;
}

GameObject* GameObject::root() {
  GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

void GameObject::detachFromParent() {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  } else if (adopted_) {
    auto& r = engine_.roots_;
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
  }
}

void GameObject::setParent(GameObject* p, bool keepWorldPose) {
  if (p == parent_) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a cycle
  // The world pose must be read before detaching, while it still depends on the old parent.
  Vec3 wp = transform_.position();
  float wr = transform_.rotation();
  Vec3 ws = transform_.lossyScale();
  detachFromParent();
  parent_ = p;
  transform_.parentChanged();
  if (p) {
    if (p->children_.size() == p->children_.capacity()) engine_.reserveLists(*p, p->children_.size() + 1, 0);
    p->children_.push_back(this);
    if (p->collected_ && !collected_) engine_.destroyGrew_ = true;  // joins a dying tree
  }
  else if (adopted_) engine_.roots_.push_back(this);
  if (keepWorldPose) {
    transform_.setPosition(wp);
    transform_.setRotation(wr);
    Vec3 ps = p ? p->transform_.lossyScale() : Vec3{1, 1, 1};
    // Under a parent scale of 0 no local value can restore the world scale, so the world value is
    // stored as it is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  if (adopted_) engine_.activationChanged(*this);
}

// Gives the list's size when the object is not in it, as for a root the engine has not adopted.
size_t GameObject::siblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : engine_.roots_;
  auto it = std::find(sib.begin(), sib.end(), this);
  return static_cast<size_t>(it - sib.begin());
}

// The index counts after removal: in A, B, C, moving A to 1 gives B, A, C. Larger values are
// clamped to the end.
void GameObject::setSiblingIndex(size_t index) {
  auto& sib = parent_ ? parent_->children_ : engine_.roots_;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it == sib.end()) return;
  sib.erase(it);
  if (index > sib.size()) index = sib.size();
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void GameObject::setAsLastSibling() { setSiblingIndex(SIZE_MAX); }

// Takes the first child matching each segment and does not go back to try a later one of the same
// name. An empty path gives null, and "a/" finds the same child as "a".
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* ch : cur->children_)
      if (ch->name_ == seg) { next = ch; break; }
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (c->type().isA(type)) return c.get();
  return nullptr;
}

Component* GameObject::addComponent(const TypeInfo& type) { return addComponent(engine_.newComponent(type)); }

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
  // The pointer is taken before ownership passes to the engine.
  Component* raw = c.get();
  engine_.attachComponent(*this, std::move(c));
  return raw;
}

// Updates this object alone; the caller must have settled the parent first and go on to the
// children.
void GameObject::refreshActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
}

}  // namespace sb
