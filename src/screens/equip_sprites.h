#pragma once
// Filling the equipment cells' pictures and labels. Refilling a cell writes into the strings it
// already holds, so scrolling a grid of cells allocates nothing once each cell was filled once.
#include <utility>
#include <vector>

namespace sb {
class Engine;
class Image;
class Text;
}  // namespace sb

// Which "EquipIcon/{EquipID}" sprites exist, asked once per kind. An item whose kind has no icon
// (its template left the tables) shows the placeholder "EquipIcon/unknown".
class EquipIconCache {
 public:
  bool exists(sb::Engine& engine, int equipID);

 private:
  std::vector<std::pair<int, bool>> known_;
};

// "EquipIcon/{equipID}" (or the placeholder when the cache says it is missing).
void setEquipIcon(sb::Image& img, sb::Engine& engine, int equipID, EquipIconCache* cache);
// PREFIX{quality} for qualities 1..5; other qualities show no frame.
void setQualityFrame(sb::Image& img, const char* prefix, int quality);
// "等级：{0}".
void setLevelText(sb::Text& t, int level);
