#include "state/config_tables.h"

#include "platform/resources.h"
#include "state/game_manager.h"

namespace config {

nlohmann::json parse(const std::string& resource, const std::string& text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ConfigError(resource + ": malformed JSON: " + e.what());
  }
}

std::map<int, EnemyPlaneData> enemyDictionary(const std::string& resource, const std::vector<EnemyPlaneData>& rows) {
  std::map<int, EnemyPlaneData> out;
  std::map<int, size_t> rowOf;
  for (size_t i = 0; i < rows.size(); ++i) {
    auto [it, fresh] = rowOf.emplace(rows[i].id, i);
    if (!fresh)
      throw ConfigError(resource + ": row " + std::to_string(i) + ": id " + std::to_string(rows[i].id) +
                        " repeats row " + std::to_string(it->second));
    out.emplace(rows[i].id, rows[i]);
  }
  return out;
}

std::string resourceText(sb::Resources& res, const std::string& resource) {
  try {
    return res.text(resource);
  } catch (const sb::ResourceError& e) {
    throw ConfigError(resource + ": missing configuration resource (" + e.what() + ")");
  }
}

namespace {
template <class R>
std::vector<R> loadArray(sb::Resources& res, const char* resource) {
  return readArray<R>(resource, parse(resource, resourceText(res, resource)));
}
}  // namespace

void loadTables(sb::Resources& res, GameManager& gm) {
  gm.playerDatas = loadArray<PlayerData>(res, kPlayerData);
  gm.namelist = loadArray<PlaneData>(res, kPlaneData);
  gm.expDatas = loadArray<ExpData>(res, kExpData);
  gm.playerButtleDatas = loadArray<PlayerButtleData>(res, kPlayerButtleData);
  gm.intensifyItemDatas = loadArray<IntensifyItemData>(res, kIntensifyItemDatas);
  gm.equipDatas = loadArray<Equip>(res, kEquipData);
  gm.equipUpgradeDatas =
      readObject<EquipUpgradeData>(kEquipUpgradeData, parse(kEquipUpgradeData, resourceText(res, kEquipUpgradeData)));
  gm.equipMainNumDatas = loadArray<EquipMainNum>(res, kEquipMainNumData);
  gm.boxGoldDatas = loadArray<BoxGoldData>(res, kBoxGoldData);
  gm.constantDatas = loadArray<ConstantData>(res, kConstantData);
  gm.enemyPlaneDatas = enemyDictionary(kEnemyPlaneData, loadArray<EnemyPlaneData>(res, kEnemyPlaneData));
  gm.levelDatas = loadArray<LevelData>(res, kGameLevelData);
  gm.skillDatas = loadArray<SkillData>(res, kSkillData);
}

}  // namespace config
