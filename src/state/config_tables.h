#pragma once
// Reading the thirteen configuration resources under "PlayerData/". Every problem is reported as
// one ConfigError naming the resource and the row and key ("PlayerData/GameLevelData: row 3:
// Turnlist[1].PlaneDatalist[0].num: expected integer, got string").
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/records.h"

namespace sb { class Resources; }
class GameManager;

struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace config {

// Resource paths, in loading order.
inline constexpr const char* kPlayerData = "PlayerData/PlayerData";
inline constexpr const char* kPlaneData = "PlayerData/PlaneData";
inline constexpr const char* kExpData = "PlayerData/ExpData";
inline constexpr const char* kPlayerButtleData = "PlayerData/PlayerButtleData";
inline constexpr const char* kIntensifyItemDatas = "PlayerData/IntensifyItemDatas";
inline constexpr const char* kEquipData = "PlayerData/EquipData";
inline constexpr const char* kEquipUpgradeData = "PlayerData/EquipUpgradeData";
inline constexpr const char* kEquipMainNumData = "PlayerData/EquipMainNumData";
inline constexpr const char* kBoxGoldData = "PlayerData/BoxGoldData";
inline constexpr const char* kConstantData = "PlayerData/ConstantData";
inline constexpr const char* kEnemyPlaneData = "PlayerData/EnemyPlaneData";
inline constexpr const char* kGameLevelData = "PlayerData/GameLevelData";
inline constexpr const char* kSkillData = "PlayerData/SkillData";

// The ConstantData row holding the spawn interval of each turn.
inline constexpr int kSpawnIntervalsId = 100001;

// Parses a resource's text as JSON (ConfigError naming the resource when malformed).
nlohmann::json parse(const std::string& resource, const std::string& text);

// A top-level array of records.
template <class R>
std::vector<R> readArray(const std::string& resource, const nlohmann::json& j) {
  if (!j.is_array())
    throw ConfigError(resource + ": expected a list at the top level, got " + record_json::kindName(j));
  std::vector<R> rows(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      from_json(j[i], rows[i]);
    } catch (const RecordError& e) {
      throw ConfigError(resource + ": row " + std::to_string(i) + ": " + e.what());
    }
  }
  return rows;
}

// A top-level single object.
template <class R>
R readObject(const std::string& resource, const nlohmann::json& j) {
  if (!j.is_object())
    throw ConfigError(resource + ": expected one object at the top level, got " + record_json::kindName(j));
  R r;
  try {
    from_json(j, r);
  } catch (const RecordError& e) {
    throw ConfigError(resource + ": " + e.what());
  }
  return r;
}

// EnemyPlaneData rows keyed by id; a repeated id is rejected naming both rows.
std::map<int, EnemyPlaneData> enemyDictionary(const std::string& resource, const std::vector<EnemyPlaneData>& rows);

// The text of a resource (ConfigError naming it when it is missing or refused).
std::string resourceText(sb::Resources& res, const std::string& resource);

// Loads every table into the manager, in loading order; throws ConfigError at the first problem.
void loadTables(sb::Resources& res, GameManager& gm);

}  // namespace config
