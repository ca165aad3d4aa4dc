// The Physics2D system: registration of colliders and bodies, the fixed step, the contact list
// and the delivery of the trigger callbacks. Rules: docs/physics.md.
#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "platform/log.h"
#include "platform/physics/physics.h"

namespace sb {

namespace {

uint64_t pairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// Where an object's pose (local values, version, the kept world pose) begins.
uintptr_t poseAddress(const GameObject* o) { return o ? reinterpret_cast<uintptr_t>(&o->transform()) : 0; }

void prefetchAt(uintptr_t a) { __builtin_prefetch(reinterpret_cast<const void*>(a)); }

bool destroyPendingChain(const GameObject& o) { return o.transform().destroyPendingInChain(); }

Vec2 readVec2(const nlohmann::json& j, const char* what) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw std::runtime_error(std::string("physics settings: ") + what + " must be [x, y]");
  return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

// ---- Setting up ------------------------------------------------------------------------------

Physics2D& Physics2D::install(Engine& engine) {
  if (Physics2D* p = of(engine)) return *p;
  auto sys = std::make_unique<Physics2D>(engine);
  if (engine.resources().exists(kSettingsPath, ResourceKind::Text)) {
    try {
      sys->configure(engine.resources().templateJson(kSettingsPath));
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(std::string(kSettingsPath) + ".json: " + e.what());
    }
  }
  Physics2D& p = *sys;
  engine.addSystem(std::move(sys));
  std::vector<Collider2D*> colliders;
  engine.findObjectsOfType(colliders);
  for (Collider2D* c : colliders)
    if (c->awoken() && c->isActiveAndEnabled()) p.add(*c);
  std::vector<Rigidbody2D*> bodies;
  engine.findObjectsOfType(bodies);
  for (Rigidbody2D* b : bodies)
    if (b->awoken() && b->isActiveAndEnabled()) p.add(*b);
  return p;
}

Physics2D::Physics2D(Engine& engine) : engine_(engine), layers_(phys::LayerMatrix::gameDefault()) {
  gridTemplate_.configure(gridSettings_);
  resolveLayers();
}

Physics2D::~Physics2D() {
  for (Proxy& p : proxies_)
    if (p.collider) p.collider->world_ = nullptr;
  for (Rigidbody2D* b : bodies_) b->world_ = nullptr;
}

void Physics2D::configure(const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("physics settings must be a JSON object");
  Vec2 g = gravity;
  if (j.contains("gravity")) g = readVec2(j["gravity"], "gravity");
  phys::GridSettings grid = gridSettings_;
  if (j.contains("grid")) {
    const auto& gj = j["grid"];
    if (!gj.is_object()) throw std::runtime_error("physics settings: grid must be an object");
    if (gj.contains("min")) grid.min = readVec2(gj["min"], "grid.min");
    if (gj.contains("max")) grid.max = readVec2(gj["max"], "grid.max");
    if (gj.contains("cellSize")) {
      if (!gj["cellSize"].is_number()) throw std::runtime_error("physics settings: grid.cellSize must be a number");
      grid.cellSize = gj["cellSize"].get<float>();
    }
  }
  phys::UniformGrid check;
  check.configure(grid);  // throws on bad bounds
  bool hasLayers = j.contains("layers");
  phys::LayerMatrix m = hasLayers ? phys::LayerMatrix::fromJson(j) : layers_;
  if (!hasLayers && j.contains("meets")) throw std::runtime_error("physics settings: \"meets\" needs \"layers\"");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "gravity" && it.key() != "grid" && it.key() != "layers" && it.key() != "meets")
      throw std::runtime_error("physics settings: unknown key \"" + it.key() + "\"");
  gravity = g;
  setGrid(grid);
  setLayers(std::move(m));
}

void Physics2D::setGrid(const phys::GridSettings& g) {
  gridTemplate_.configure(g);
  gridSettings_ = g;
  for (auto& grid : grids_) grid = gridTemplate_;
}

void Physics2D::setLayers(phys::LayerMatrix m) {
  layers_ = std::move(m);
  unknownLayers_.clear();
  resolveLayers();
}

void Physics2D::resolveLayers() {
  size_t n = static_cast<size_t>(layers_.count());
  layerItems_.resize(n);
  layerBounds_.resize(n);
  queryGrids_.resize(n);
  grids_.resize(n, gridTemplate_);
  gridBuilt_.assign(n, 0);
  for (Hot& h : hot_)
    if (h.collider) h.layer = layerOf(h.collider->layer);
}

int Physics2D::layerOf(std::string_view name) const {
  int i = layers_.index(name);
  if (i >= 0) return i;
  if (std::find(unknownLayers_.begin(), unknownLayers_.end(), name) == unknownLayers_.end()) {
    unknownLayers_.emplace_back(name);
    log("unknown physics layer \"" + std::string(name) + "\": using \"Default\"");
  }
  int d = layers_.index("Default");
  return d >= 0 ? d : 0;
}

void Physics2D::resolveLayerOf(Collider2D& c) {
  if (c.world_ == this) hot_[c.proxy_].layer = layerOf(c.layer);
}

// ---- Registration ----------------------------------------------------------------------------

void Physics2D::add(Collider2D& c) {
  if (c.world_) return;
  uint32_t i;
  if (!freeProxies_.empty()) {
    i = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    i = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
    proxies_.back().keys.reserve(kKeysReserved);  // so that steps need not allocate for busy colliders
    hot_.emplace_back();
    shapes_.emplace_back();
    boxes_.emplace_back();
  }
  Proxy& p = proxies_[i];
  p.collider = &c;
  p.object = &c.gameObject();
  p.id = c.id();
  p.gen += 1;
  p.keys.clear();
  Hot& h = hot_[i];
  h.collider = &c;
  h.object = p.object;
  h.owner = p.object->id().index;
  h.layer = layerOf(c.layer);
  h.trig = {};
  h.fields = reinterpret_cast<uintptr_t>(&c.offset);
  h.pose = poseAddress(p.object);
  h.made = false;
  const std::type_info& type = typeid(c);
  h.kind = type == typeid(CircleCollider2D) ? HotKind::Circle : type == typeid(BoxCollider2D) ? HotKind::Box : HotKind::Other;
  c.world_ = this;
  c.proxy_ = i;
}

void Physics2D::remove(Collider2D& c) {
  if (c.world_ != this) return;
  uint32_t i = c.proxy_;
  c.world_ = nullptr;
  Proxy& p = proxies_[i];
  uint32_t oldGen = p.gen;
  p.collider = nullptr;
  p.gen += 1;
  hot_[i].collider = nullptr;
  hot_[i].object = nullptr;
  if (!p.keys.empty()) endContactsOf(i, oldGen);
  // A buffer grown past the usual size waits for the next busy collider.
  if (p.keys.bufferCapacity() > kKeysReserved && spareKeyBuffers_.size() < kMaxSpareKeyBuffers && p.keys.empty()) {
    spareKeyBuffers_.emplace_back();
    p.keys.tradeBuffer(spareKeyBuffers_.back());
  }
  freeProxies_.push_back(i);
}

void Physics2D::roomForKey(phys::KeyList& keys) {
  for (size_t k = spareKeyBuffers_.size(), looked = 0; k > 0 && looked < 8; --k, ++looked) {
    std::vector<uint64_t>& spare = spareKeyBuffers_[k - 1];
    if (spare.capacity() <= keys.bufferCapacity()) continue;
    keys.tradeBuffer(spare);
    if (spare.capacity() == 0) {
      spare.swap(spareKeyBuffers_.back());
      spareKeyBuffers_.pop_back();
    }
    return;
  }
}

void Physics2D::add(Rigidbody2D& b) {
  if (b.world_) return;
  b.world_ = this;
  b.index_ = static_cast<uint32_t>(bodies_.size());
  bodies_.push_back(&b);
}

void Physics2D::remove(Rigidbody2D& b) {
  if (b.world_ != this) return;
  uint32_t i = b.index_;
  bodies_[i] = bodies_.back();
  bodies_[i]->index_ = i;
  bodies_.pop_back();
  b.world_ = nullptr;
}

void Physics2D::objectDestroyed(GameObject& obj) {
  // Normally the components left at OnDisable already; this is the safety net.
  for (auto& comp : obj.components()) {
    if (auto* c = dynamic_cast<Collider2D*>(comp.get())) remove(*c);
    else if (auto* b = dynamic_cast<Rigidbody2D*>(comp.get())) remove(*b);
  }
}

void Physics2D::checkConsistency(const Engine& engine, std::vector<std::string>& problems) const {
  for (uint32_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    if (!p.collider) continue;
    // Only the handle is read until it proves the collider alive.
    const Component* live = engine.componentAt(p.id);
    if (live != p.collider) {
      problems.push_back("physics: collider slot " + std::to_string(i) + " holds a freed collider");
      continue;
    }
    if (&p.collider->gameObject() != p.object || hot_[i].object != p.object)
      problems.push_back("physics: collider of '" + p.collider->gameObject().path() + "' names another object");
    if (p.collider->world_ != this || p.collider->proxy_ != i)
      problems.push_back("physics: collider of '" + p.object->path() + "' has a wrong slot");
  }
  std::vector<Rigidbody2D*> live;
  engine.allOfType(live, true);
  std::sort(live.begin(), live.end());
  for (uint32_t i = 0; i < bodies_.size(); ++i) {
    if (!std::binary_search(live.begin(), live.end(), bodies_[i])) {
      problems.push_back("physics: body slot " + std::to_string(i) + " holds a freed body");
      continue;
    }
    if (bodies_[i]->index_ != i) problems.push_back("physics: a body has a wrong slot");
  }
}

// A collider left the simulation: each of its contacts ends now, and the other side hears of it
// (if it had heard of the beginning and is still taking part).
void Physics2D::endContactsOf(uint32_t proxy, uint32_t gen) {
  // The keys move to a shared list, the slot's own list is emptied at once (the slot is free and
  // a callback may fill it again) and keeps its buffer. A callback ending more contacts appends
  // after this call's keys, which are read by place, and takes its own off again.
  const size_t first = endingKeys_.size();
  phys::KeyList& own = proxies_[proxy].keys;
  for (uint32_t n = 0; n < own.size(); ++n) endingKeys_.push_back(own[n]);
  own.clear();
  const size_t last = endingKeys_.size();
  for (size_t n = first; n < last; ++n) {
    const uint64_t key = endingKeys_[n];
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, uint64_t k) { return c.key < k; });
    for (; it != contacts_.end() && it->key == key; ++it) {
      Contact& c = *it;
      int side = c.proxy[0] == proxy && c.gen[0] == gen ? 0 : c.proxy[1] == proxy && c.gen[1] == gen ? 1 : -1;
      if (c.dead || side < 0) continue;
      c.dead = true;
      int other = 1 - side;
      dropKey(c.proxy[other], c.gen[other], key);
      if ((c.entered & (1u << other)) && sideEligible(c, other)) {
        Contact copy = c;  // the callback may end more contacts
        sendSide(copy, other, Event::Exit);
      }
      break;
    }
  }
  endingKeys_.resize(first);
}

void Physics2D::dropKey(uint32_t proxy, uint32_t gen, uint64_t key) {
  Proxy& p = proxies_[proxy];
  if (p.gen != gen) return;
  p.keys.erase(key);
}

// ---- The fixed step --------------------------------------------------------------------------

void Physics2D::fixedStep(Engine&, float dt) {
  integrate(dt);
  updateShapes();
  findPairs();
  diffContacts();
  dispatch();
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.dead; }),
                  contacts_.end());
  stats_.contacts = contacts_.size();
  stats_.bodies = bodies_.size();
}

void Physics2D::integrate(float dt) {
  for (Rigidbody2D* b : bodies_) {
    if (destroyPendingChain(b->gameObject())) continue;
    if (!b->isKinematic()) {
      float m = b->mass < 1e-4f ? 1e-4f : b->mass;
      b->velocity += (gravity * b->gravityScale + b->force_ / m) * dt;
      if (b->linearDrag > 0) b->velocity *= 1.0f / (1.0f + dt * b->linearDrag);
    }
    b->force_ = {};
    Vec2 d = b->velocity * dt;
    if (d.x == 0 && d.y == 0) continue;
    Transform& t = b->transform();
    if (!t.parent()) {
      const Vec3 p = t.localPosition();
      t.setLocalPosition({p.x + d.x, p.y + d.y, p.z});
    } else {
      t.setPosition(t.position() + Vec3(d));
    }
  }
}

void Physics2D::updateShapes() {
  for (auto& items : layerItems_) items.clear();
  size_t live = 0;
  stats_.shapesKept = 0;
  Hot* const hot = hot_.data();
  for (uint32_t i = 0, n = static_cast<uint32_t>(hot_.size()); i < n; ++i) {
    // Colliders and objects are scattered on the heap and the walk up to the parents waits on
    // each load: ask for the lines well ahead, from the addresses kept in the slots (a free
    // slot's are stale or zero, and asking for those does no harm).
    if (i + 16 < n) {
      const Hot& f = hot[i + 16];
      prefetchAt(f.fields);
      prefetchAt(f.fields + 40);
      prefetchAt(f.pose);  // the version and the kept world pose (the first 96 bytes)
      prefetchAt(f.pose + 48);
      prefetchAt(f.pose + 95);
    }
    Hot& h = hot[i];
    if (!h.collider) continue;
    phys::WorldShape& shape = shapes_[i];
    phys::Aabb& box = boxes_[i];
    bool ok;
    if (h.kind == HotKind::Other) {
      ok = h.collider->computeShape(shape, box);
    } else {
      // A collider whose pose and values are those its kept shape was made from keeps it.
      const Transform& t = h.object->transform();
      const Vec2 offset = h.collider->offset;
      const Vec2 size = h.kind == HotKind::Circle ? Vec2{static_cast<const CircleCollider2D*>(h.collider)->radius, 0}
                                                  : static_cast<const BoxCollider2D*>(h.collider)->size;
      if (!h.made || t.poseStale() || t.poseVersion() != h.poseVersion || !(offset == h.offset) || !(size == h.size)) {
        phys::Pose pose;
        h.pending = !phys::worldPose(h.object, offset, pose);
        if (h.kind == HotKind::Circle) {
          phys::circleShape(size.x, pose.center, pose.scale, shape, box);
        } else {
          h.trig.update(pose.rotation);
          phys::boxShape(size, pose.center, h.trig.cos, h.trig.sin, pose.scale, shape, box);
        }
        h.poseVersion = t.poseVersion();
        h.offset = offset;
        h.size = size;
        h.made = true;
      } else {
        ++stats_.shapesKept;
      }
      ok = !h.pending;
    }
    if (!ok) continue;
    shape.owner = h.owner;
    layerItems_[static_cast<size_t>(h.layer)].push_back(i);
    ++live;
  }
  stats_.colliders = live;
}

void Physics2D::findPairs() {
  pairs_.clear();
  stats_.candidatePairs = 0;
  stats_.cellVisits = 0;
  stats_.boxTests = 0;
  std::fill(gridBuilt_.begin(), gridBuilt_.end(), 0);
  const int n = layers_.count();
  // For each pair of layers that meet, one is filed in a grid and the other asks it, box by box.
  // Filing is a cheap sequential pass; a look-up costs more, but is skipped at once for a box
  // outside the filed layer's area. So the smaller layer (the enemies) is filed when few boxes
  // of the larger one (a crowd of shots) lie in its area: most of the crowd then costs a
  // comparison each. When the crowd mingles with it, the larger layer is filed and the smaller
  // one asks. A layer walks all its grids in one pass.
  std::fill(queryGrids_.begin(), queryGrids_.end(), 0u);
  for (int a = 0; a < n; ++a) {
    if (layerItems_[static_cast<size_t>(a)].empty()) continue;
    for (int b = a; b < n; ++b) {
      if (!layers_.meets(a, b) || layerItems_[static_cast<size_t>(b)].empty()) continue;
      const bool aSmaller = layerItems_[static_cast<size_t>(a)].size() <= layerItems_[static_cast<size_t>(b)].size();
      const int small = aSmaller ? a : b, large = aSmaller ? b : a;
      const bool fileSmall =
          small != large && fewNear(static_cast<size_t>(large), layerArea(static_cast<size_t>(small)));
      if (fileSmall) queryGrids_[static_cast<size_t>(large)] |= 1u << small;
      else queryGrids_[static_cast<size_t>(small)] |= 1u << large;
    }
  }
  for (int q = 0; q < n; ++q)
    if (queryGrids_[static_cast<size_t>(q)]) queryLayer(q, queryGrids_[static_cast<size_t>(q)]);
  sortPairs();
}

// Whether fewer than a tenth of the layer's boxes meet the area (a pass over its boxes that
// stops as soon as the answer is known).
bool Physics2D::fewNear(size_t layer, const phys::Aabb& area) const {
  const std::vector<uint32_t>& items = layerItems_[layer];
  const size_t limit = items.size() / 10;
  size_t near = 0;
  for (uint32_t i : items)
    if (boxes_[i].overlaps(area) && ++near > limit) return false;
  return true;
}

// The area a layer's boxes cover this step (a pass over its boxes, once per step).
const phys::Aabb& Physics2D::layerArea(size_t g) {
  if (gridBuilt_[g] == 0) {
    phys::Aabb u{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (uint32_t i : layerItems_[g]) {
      const phys::Aabb& b = boxes_[i];
      u.min.x = std::min(u.min.x, b.min.x);
      u.min.y = std::min(u.min.y, b.min.y);
      u.max.x = std::max(u.max.x, b.max.x);
      u.max.y = std::max(u.max.y, b.max.y);
    }
    layerBounds_[g] = u;
    gridBuilt_[g] = 1;
  }
  return layerBounds_[g];
}

// The layer's grid, filed on first use in a step.
const phys::UniformGrid& Physics2D::filedGrid(size_t g) {
  if (gridBuilt_[g] < 2) {
    grids_[g].build(layerItems_[g], boxes_);
    gridBuilt_[g] = 2;
  }
  return grids_[g];
}

void Physics2D::queryLayer(int queryLayer, uint32_t gridMask) {
  int gridLayers[phys::LayerMatrix::kMaxLayers];
  phys::Aabb areas[phys::LayerMatrix::kMaxLayers];
  int count = 0;
  for (int g = 0; g < layers_.count(); ++g)
    if (gridMask & (1u << g)) {
      areas[count] = layerArea(static_cast<size_t>(g));
      gridLayers[count++] = g;
    }
  for (uint32_t i : layerItems_[static_cast<size_t>(queryLayer)]) {
    const phys::Aabb bi = boxes_[i];
    for (int k = 0; k < count; ++k) {
      if (!bi.overlaps(areas[k])) continue;  // nothing of that layer near
      const size_t g = static_cast<size_t>(gridLayers[k]);
      scanCells(filedGrid(g), i, bi, gridLayers[k] == queryLayer);
    }
  }
}

// Walks the cells a box may meet: the box tests run without branches into a small buffer of
// candidates, which is then sorted out (same layer twice, the exact shapes).
void Physics2D::scanCells(const phys::UniformGrid& grid, uint32_t i, const phys::Aabb& bi, bool same) {
  constexpr uint32_t kBuf = 128;
  uint32_t buf[kBuf];
  uint32_t nb = 0;
  const uint32_t owner = shapes_[i].owner;
  const phys::WorldShape& si = shapes_[i];
  auto flush = [&] {
    for (uint32_t k = 0; k < nb; ++k) {
      const uint32_t j = buf[k];
      if (same && j <= i) continue;
      const phys::WorldShape& sj = shapes_[j];
      ++stats_.candidatePairs;
      if (sj.owner != owner && phys::overlap(si, sj)) pairs_.push_back(pairKey(i, j));
    }
    nb = 0;
  };
  auto scan = [&](const phys::UniformGrid::Entry* it, const phys::UniformGrid::Entry* end) {
    stats_.boxTests += static_cast<size_t>(end - it);
    while (it != end) {
      if (nb == kBuf) flush();
      const phys::UniformGrid::Entry* stop = static_cast<uint32_t>(end - it) <= kBuf - nb ? end : it + (kBuf - nb);
      for (; it != stop; ++it) {
        const phys::Aabb& bj = it->box;
        const bool hit = (bi.min.x < bj.max.x) & (bj.min.x < bi.max.x) & (bi.min.y < bj.max.y) & (bj.min.y < bi.max.y);
        buf[nb] = it->id;
        nb += hit;
      }
    }
  };
  const phys::CellRange r = grid.range(bi);
  stats_.cellVisits += static_cast<size_t>((r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1));
  for (int y = r.y0; y <= r.y1; ++y) scan(grid.begin(r.x0, y), grid.end(r.x1, y));  // a row is one run
  if (!grid.wide().empty()) scan(grid.wide().data(), grid.wide().data() + grid.wide().size());
  flush();
}

// Radix sort of the pair keys on the bits the slot numbers use (a few passes, no allocation once
// the scratch buffer has grown).
void Physics2D::sortPairs() {
  const size_t n = pairs_.size();
  if (n < 64) {
    std::sort(pairs_.begin(), pairs_.end());
    return;
  }
  int bits = 1;
  while ((size_t{1} << bits) < proxies_.size()) ++bits;
  // Pack (lo, hi) into 2 * bits bits, sort, unpack.
  const uint64_t mask = (uint64_t{1} << bits) - 1;
  for (uint64_t& k : pairs_) k = ((k >> 32) << bits) | (k & mask);
  if (sortScratch_.size() < n) sortScratch_.resize(n);
  uint64_t* src = pairs_.data();
  uint64_t* dst = sortScratch_.data();
  for (int shift = 0; shift < 2 * bits; shift += 11) {
    uint32_t count[2049] = {};
    for (size_t i = 0; i < n; ++i) ++count[((src[i] >> shift) & 2047) + 1];
    for (int d = 0; d < 2048; ++d) count[d + 1] += count[d];
    for (size_t i = 0; i < n; ++i) dst[count[(src[i] >> shift) & 2047]++] = src[i];
    std::swap(src, dst);
  }
  if (src != pairs_.data()) std::copy(src, src + n, pairs_.data());
  for (uint64_t& k : pairs_) k = ((k >> bits) << 32) | (k & mask);
}

void Physics2D::diffContacts() {
  nextContacts_.clear();
  exits_.clear();
  size_t i = 0, j = 0;
  const size_t n = contacts_.size(), m = pairs_.size();
  auto ended = [this](const Contact& c) {
    for (int s = 0; s < 2; ++s) dropKey(c.proxy[s], c.gen[s], c.key);
    exits_.push_back(c);
  };
  auto began = [this](uint64_t key) {
    Contact c;
    c.key = key;
    c.proxy[0] = static_cast<uint32_t>(key >> 32);
    c.proxy[1] = static_cast<uint32_t>(key & 0xffffffffu);
    for (int s = 0; s < 2; ++s) {
      Proxy& p = proxies_[c.proxy[s]];
      c.gen[s] = p.gen;
      c.id[s] = p.id;
      c.col[s] = p.collider;
      c.obj[s] = p.object;
      if (p.keys.full()) roomForKey(p.keys);
      p.keys.push(key);
    }
    c.phase = Phase::Enter;
    nextContacts_.push_back(c);
  };
  while (i < n || j < m) {
    if (i < n && contacts_[i].dead) {
      ++i;
      continue;
    }
    if (j >= m || (i < n && contacts_[i].key < pairs_[j])) {
      ended(contacts_[i++]);
    } else if (i >= n || pairs_[j] < contacts_[i].key) {
      began(pairs_[j++]);
    } else {
      Contact c = contacts_[i++];
      ++j;
      c.phase = Phase::Stay;
      nextContacts_.push_back(c);
    }
  }
  contacts_.swap(nextContacts_);
}

// Exits first, then enters and stays, each in pair order; within a pair the collider that
// joined the lower slot first. New pairs made by the callbacks wait for the next step.
void Physics2D::dispatch() {
  for (size_t k = 0; k < exits_.size(); ++k) {
    Contact c = exits_[k];
    for (int s = 0; s < 2; ++s)
      if ((c.entered & (1u << s)) && sideEligible(c, s)) sendSide(c, s, Event::Exit);
  }
  exits_.clear();
  const size_t n = contacts_.size();  // contacts_ keeps its size until the step ends
  auto warm = [](const GameObject* o) {
    const char* t = reinterpret_cast<const char*>(&o->transform());
    __builtin_prefetch(t - 16);
    __builtin_prefetch(t + 48);
  };
  for (size_t k = 0; k < n; ++k) {
    // The objects of the coming contacts are scattered on the heap: ask for them ahead.
    if (k + 6 < n) {
      const Contact& f = contacts_[k + 6];
      for (int s = 0; s < 2; ++s) {
        warm(f.obj[s]);
        __builtin_prefetch(f.col[s]);
        __builtin_prefetch(&proxies_[f.proxy[s]]);
      }
    }
    if (k + 3 < n) {
      const Contact& f = contacts_[k + 3];
      for (int s = 0; s < 2; ++s) {
        if (const GameObject* par = f.obj[s]->parent()) warm(par);
        __builtin_prefetch(f.obj[s]->components().data());
      }
    }
    Contact& c = contacts_[k];
    if (!contactValid(c)) continue;
    if (c.phase == Phase::Enter) {
      c.entered = 1;
      if (!sendSide(c, 0, Event::Enter)) continue;
      c.entered = 3;
      sendSide(c, 1, Event::Enter);
    } else {
      if ((c.entered & 1u) && !sendSide(c, 0, Event::Stay)) continue;
      if (c.entered & 2u) sendSide(c, 1, Event::Stay);
    }
  }
}

bool Physics2D::sideEligible(const Contact& c, int side) const {
  const Proxy& p = proxies_[c.proxy[side]];
  return p.collider == c.col[side] && p.gen == c.gen[side] && !destroyPendingChain(p.collider->gameObject());
}

bool Physics2D::contactValid(const Contact& c) const {
  return !c.dead && sideEligible(c, 0) && sideEligible(c, 1);
}

// Calls the handlers of one side; the caller has checked that the contact holds. Between two
// handlers it is checked again, since a handler may end it. Returns whether it still holds.
bool Physics2D::sendSide(Contact& c, int side, Event e) {
  Collider2D& other = *c.col[1 - side];
  if (e == Event::Exit && engine_.componentAt(c.id[1 - side]) != &other) return false;
  GameObject& self = c.col[side]->gameObject();
  if (trace_)
    trace_->delivered(e == Event::Enter  ? Callback::Enter
                      : e == Event::Stay ? Callback::Stay
                                         : Callback::Exit,
                      *c.col[side], other);
  const auto& comps = self.components();
  for (size_t k = 0; k < comps.size(); ++k) {
    Component* comp = comps[k].get();
    if (comp == c.col[side] || !comp->isActiveAndEnabled()) continue;  // colliders have no handlers
    const Component* outer = dispatching_;
    dispatching_ = comp;
    switch (e) {
      case Event::Enter: comp->OnTriggerEnter(other); break;
      case Event::Stay: comp->OnTriggerStay(other); break;
      case Event::Exit: comp->OnTriggerExit(other); break;
    }
    dispatching_ = outer;
    if (e == Event::Exit ? !sideEligible(c, side) : !contactValid(c)) return false;
  }
  return true;
}

// ---- Queries ---------------------------------------------------------------------------------

void Physics2D::contacts(std::vector<std::pair<Collider2D*, Collider2D*>>& out) const {
  for (const Contact& c : contacts_)
    if (!c.dead && sideEligible(c, 0) && sideEligible(c, 1)) out.emplace_back(c.col[0], c.col[1]);
}

bool Physics2D::touching(const Collider2D& a, const Collider2D& b) const {
  if (a.world_ != this || b.world_ != this) return false;
  uint64_t key = pairKey(a.proxy_, b.proxy_);
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& c, uint64_t k) { return c.key < k; });
  for (; it != contacts_.end() && it->key == key; ++it)
    if (!it->dead && contactValid(*it)) return true;
  return false;
}

}  // namespace sb
