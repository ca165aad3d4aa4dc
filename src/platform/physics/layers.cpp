/*
 * Keeps layer names and, for each layer, a bit mask of the layers it meets. A name's position in
 * names_ is its index, so the order of adding fixes the numbering. Both the built-in table and the
 * JSON reader fill a matrix through add and set, which keep the names unique and the masks
 * symmetric.
 */
#include "platform/physics/layers.h"

#include <stdexcept>

namespace sb::phys {

LayerMatrix LayerMatrix::gameDefault() {
  LayerMatrix m;
  // "Default" has to be added first: the loop below relies on it having index 0.
  for (const char* n : {"Default", "Player", "Shield", "PlayerBullet", "Enemy", "EnemyBullet", "Pickup"}) m.add(n);
  m.set("PlayerBullet", "Enemy", true);
  m.set("PlayerBullet", "EnemyBullet", true);
  m.set("EnemyBullet", "Player", true);
  m.set("EnemyBullet", "Shield", true);
  m.set("Pickup", "Player", true);
  m.set("Enemy", "Player", true);
  for (int i = 0; i < m.count(); ++i) m.set(0, i, true);  // untagged things meet everything
  return m;
}

int LayerMatrix::index(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

int LayerMatrix::add(std::string name) {
  // Looked up before the limit check, so adding a known name again works even with 32 layers.
  int i = index(name);
  if (i >= 0) return i;
  if (count() >= kMaxLayers) throw std::runtime_error("too many physics layers (at most 32): " + name);
  names_.push_back(std::move(name));
  return count() - 1;
}

// Writes both directions, so meets gives the same answer either way round: for 3 and 4, bit 4 of
// mask_[3] and bit 3 of mask_[4]. Indexes aren't checked here; callers must pass valid ones.
void LayerMatrix::set(int a, int b, bool meet) {
  if (meet) {
    mask_[a] |= 1u << b;
    mask_[b] |= 1u << a;
  } else {
    mask_[a] &= ~(1u << b);
    mask_[b] &= ~(1u << a);
  }
}

void LayerMatrix::set(std::string_view a, std::string_view b, bool meet) {
  int ia = index(a), ib = index(b);
  if (ia < 0 || ib < 0) throw std::runtime_error("unknown physics layer: " + std::string(ia < 0 ? a : b));
  set(ia, ib, meet);
}

// An unknown name meets nothing, whereas set throws for one.
bool LayerMatrix::meets(std::string_view a, std::string_view b) const {
  int ia = index(a), ib = index(b);
  return ia >= 0 && ib >= 0 && meets(ia, ib);
}

LayerMatrix LayerMatrix::fromJson(const nlohmann::json& j) {
  LayerMatrix m;
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array())
    throw std::runtime_error("physics settings: \"layers\" must be a list of names");
  for (const auto& n : j["layers"]) {
    if (!n.is_string()) throw std::runtime_error("physics settings: layer names must be strings");
    // Checked here because add would quietly return the existing index.
    if (m.index(n.get<std::string>()) >= 0)
      throw std::runtime_error("physics settings: layer listed twice: " + n.get<std::string>());
    m.add(n.get<std::string>());
  }
  if (m.count() == 0) throw std::runtime_error("physics settings: no layers");
  // Without "meets" the masks stay zero and no layers meet, not even a layer with itself.
  if (!j.contains("meets")) return m;
  if (!j["meets"].is_array()) throw std::runtime_error("physics settings: \"meets\" must be a list of pairs");
  for (const auto& p : j["meets"]) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
      throw std::runtime_error("physics settings: each \"meets\" entry is a pair of layer names: " + p.dump());
    std::string a = p[0].get<std::string>(), b = p[1].get<std::string>();
    auto resolve = [&](const std::string& n) {
      // -2 marks the wildcard, apart from the -1 that index returns for an unknown name.
      if (n == "*") return -2;
      int i = m.index(n);
      if (i < 0) throw std::runtime_error("physics settings: unknown layer in \"meets\": " + n);
      return i;
    };
    int ia = resolve(a), ib = resolve(b);
    // Tries each ordered pair, so a wildcard works on either side. With three layers, ["Default",
    // "*"] and Default at 0 set (0,0), (0,1) and (0,2). Entries only switch pairs on, so their
    // order and repeats don't matter.
    for (int x = 0; x < m.count(); ++x)
      for (int y = 0; y < m.count(); ++y)
        if ((ia == -2 || ia == x) && (ib == -2 || ib == y)) m.set(x, y, true);
  }
  return m;
}

}  // namespace sb::phys
