#pragma once
// Value types naming assets by resource path (no extension), as fields of components hold them.
#include <string>

namespace sb {

// An object template ("Enemy/1001", "PlayerBullet/PlayerBullet1").
struct Prefab {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const Prefab&) const = default;
};

// A sprite ("EquipIcon/101"); its picture is loaded by the renderer when first drawn.
struct SpriteRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const SpriteRef&) const = default;
};

// A sound clip ("Sound/shoot").
struct ClipRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const ClipRef&) const = default;
};

}  // namespace sb
