// Numbers a table cannot hold (beyond a double, or beyond a float for a float field) are data
// errors naming the resource, the row and the key, both at start-up and in `skybreak validate`,
// never a crash.
#include <gtest/gtest.h>

#include <sstream>

#include "game.h"
#include "platform/resources.h"
#include "state/config_tables.h"
#include "support/state_support.h"

using nlohmann::json;

namespace {

// Writes the table with the value at `where` replaced by the raw text `number`.
void putRawNumber(const std::filesystem::path& assets, const std::string& table,
                  const std::function<json&(json&)>& where, const std::string& number) {
  auto file = assets / "PlayerData" / (table + ".json");
  json j = state_testing::readJson(file);
  where(j) = 987654321;  // a marker that appears nowhere else
  std::string text = j.dump(1);
  size_t at = text.find("987654321");
  ASSERT_NE(std::string::npos, at);
  text.replace(at, 9, number);
  std::ofstream(file) << text;
}

}  // namespace

TEST(TableNumbers, OutOfRangeNumbersNameTheResourceRowAndKey) {
  struct Case {
    const char* table;
    std::function<json&(json&)> where;
    const char* number;
    const char* expected;
  };
  const Case cases[] = {
      {"EnemyPlaneData", [](json& j) -> json& { return j[2]["hp"]; }, "1e400",
       "PlayerData/EnemyPlaneData: row 2: hp: number out of range"},
      {"GameLevelData", [](json& j) -> json& { return j[1]["Turnlist"][0]["PlaneDatalist"][0]["num"]; }, "-1e400",
       "PlayerData/GameLevelData: row 1: Turnlist[0].PlaneDatalist[0].num: number out of range"},
      {"PlayerButtleData", [](json& j) -> json& { return j[3]["valuelist"][1]; }, "1e39",
       "PlayerData/PlayerButtleData: row 3: valuelist[1]: number out of range"},
      {"EquipUpgradeData", [](json& j) -> json& { return j["Price"][4]; }, "1e400",
       "PlayerData/EquipUpgradeData: Price[4]: number out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    testing_support::TempDir dir;
    state_testing::copyShippedTables(dir.path());
    putRawNumber(dir.path(), c.table, c.where, c.number);
    std::ostringstream out;
    EXPECT_GE(validateAssets(dir.path(), out), 1);
    EXPECT_NE(std::string::npos, out.str().find(c.expected)) << out.str();
    sb::Resources res(dir.path());
    GameManager gm;
    try {
      config::loadTables(res, gm);
      ADD_FAILURE() << "loaded a table with " << c.number;
    } catch (const ConfigError& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find(c.expected)) << e.what();
    }
  }
}
