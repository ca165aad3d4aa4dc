#pragma once
// Collision layers: up to 32 named layers and which pairs of them meet. Pairs that do not meet
// are never tested.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sb::phys {

class LayerMatrix {
 public:
  static constexpr int kMaxLayers = 32;

  // The game's layers and pairs (the same as the shipped settings file).
  static LayerMatrix gameDefault();
  // {"layers": ["Default", ...], "meets": [["A", "B"], ["Default", "*"], ...]}; "*" stands for
  // every layer. Throws std::runtime_error naming the bad entry.
  static LayerMatrix fromJson(const nlohmann::json& j);

  int count() const { return static_cast<int>(names_.size()); }
  int index(std::string_view name) const;  // -1 when unknown
  const std::string& name(int i) const { return names_[static_cast<size_t>(i)]; }
  int add(std::string name);  // index of the (new or existing) layer; throws past kMaxLayers
  void set(int a, int b, bool meet);
  void set(std::string_view a, std::string_view b, bool meet);
  bool meets(int a, int b) const { return (mask_[a] >> b) & 1u; }
  bool meets(std::string_view a, std::string_view b) const;
  uint32_t mask(int a) const { return mask_[a]; }

 private:
  std::vector<std::string> names_;
  uint32_t mask_[kMaxLayers] = {};
};

}  // namespace sb::phys
