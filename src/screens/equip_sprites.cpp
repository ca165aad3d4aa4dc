/*
 * Fills the icon, frame and level label of equipment cells: text is formatted in a stack buffer
 * and assigned into the string the widget holds, and the icon's path depends on the cache's answer
 * when a cache is given.
 */
#include "screens/equip_sprites.h"

#include <cstdio>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"

bool EquipIconCache::exists(sb::Engine& engine, int equipID) {
  for (const auto& [id, ok] : known_)
    if (id == equipID) return ok;
  bool ok = false;
  // A look-up that throws counts as a missing icon. Either answer is stored, so a kind is logged
  // at most once per cache.
  try {
    ok = engine.resources().exists("EquipIcon/" + std::to_string(equipID), sb::ResourceKind::Sprite);
  } catch (const std::exception&) {
  }
  if (!ok) sb::log("equipment: no icon \"EquipIcon/" + std::to_string(equipID) + "\" (kind missing from the tables?); a placeholder is shown");
  known_.emplace_back(equipID, ok);
  return ok;
}

void setEquipIcon(sb::Image& img, sb::Engine& engine, int equipID, EquipIconCache* cache) {
  if (cache && !cache->exists(engine, equipID)) {
    img.sprite.path.assign("EquipIcon/unknown");
    return;
  }
  char buf[32];
  int n = std::snprintf(buf, sizeof buf, "EquipIcon/%d", equipID);
  img.sprite.path.assign(buf, static_cast<size_t>(n));
}

void setQualityFrame(sb::Image& img, const char* prefix, int quality) {
  if (quality < 1 || quality > 5) {
    img.sprite.path.clear();
    // A cell reused for a valid quality still carries this clear colour, hence the white set
    // below.
    img.color = sb::Color::clear();
    return;
  }
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%s%d", prefix, quality);
  img.sprite.path.assign(buf, static_cast<size_t>(n));
  img.color = sb::Color::white();
}

void setLevelText(sb::Text& t, int level) {
  char buf[32];
  int n = std::snprintf(buf, sizeof buf, "等级：%d", level);
  t.text.assign(buf, static_cast<size_t>(n));
}
