#pragma once
// The saved values of the plane screens: two soft currencies and, for each of the three ships,
// attack, defence, hit points and appearance grade (integers in the preference store).
#include <string>

namespace plane_keys {

inline constexpr const char* kHearts = "playerxinxin";
inline constexpr const char* kDiamonds = "playerzshi";
inline constexpr int kShips = 3;

inline std::string attack(int ship) { return "playergongji" + std::to_string(ship); }
inline std::string defence(int ship) { return "playerfangyu" + std::to_string(ship); }
inline std::string life(int ship) { return "playershengming" + std::to_string(ship); }
inline std::string grade(int ship) { return "player" + std::to_string(ship); }

}  // namespace plane_keys
