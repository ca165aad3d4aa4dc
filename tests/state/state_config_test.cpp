// Configuration records and the loading of the thirteen tables: defaults for missing keys, clear
// messages for wrong kinds, missing or malformed resources and repeated enemy ids.
#include <gtest/gtest.h>

#include <algorithm>

#include "state/config_tables.h"
#include "support/state_support.h"

using nlohmann::json;
using state_testing::editTable;
using state_testing::StartedGame;

// A short row is valid: numbers fall back to 0, strings and lists to empty, and no error is raised
// for the keys that are absent.
TEST(Records, MissingKeysKeepTheirDefaults) {
  PlayerData p = json::parse(R"({"ID": 3, "HP": 120})").get<PlayerData>();
  EXPECT_EQ(3, p.ID);
  EXPECT_EQ(120, p.HP);
  EXPECT_EQ(0, p.Atk);
  EXPECT_FLOAT_EQ(0, p.Def);
  Equip e = json::parse(R"({"EquipID": 101})").get<Equip>();
  EXPECT_TRUE(e.Name.empty());
  EXPECT_TRUE(e.ArmsAttribute.empty());
}

// Both spellings are offered to the enemy record and only the lower-case one is read, giving 4 and
// not 9. The other way round, ExpData ignores "exp" as an unknown key and keeps Exp at 0.
TEST(Records, KeysKeepTheirCase) {
  // "exp" belongs to the enemy rows, "Exp" to the experience curve.
  EnemyPlaneData enemy = json::parse(R"({"id": 1, "Exp": 9, "exp": 4})").get<EnemyPlaneData>();
  EXPECT_EQ(4, enemy.exp);
  ExpData step = json::parse(R"({"exp": 9})").get<ExpData>();
  EXPECT_EQ(0, step.Exp);
}

// A JSON integer is accepted for a float field. The reverse is refused: the RecordWrongKind cases
// expect an error for 1.5 in the integer field id.
TEST(Records, NumbersConvertWhereTheFieldIsReal) {
  EnemyPlaneData enemy = json::parse(R"({"goldOdds": 1, "blood": 12})").get<EnemyPlaneData>();
  EXPECT_FLOAT_EQ(1.0f, enemy.goldOdds);
  EXPECT_FLOAT_EQ(12.0f, enemy.blood);
}

struct WrongKind {
  // The path joins keys with dots and counts list entries from zero. It is compared whole, while
  // the problem only has to occur somewhere in the message.
  const char* text;
  const char* path;
  const char* problem;
};

class RecordWrongKind : public ::testing::TestWithParam<WrongKind> {};

TEST_P(RecordWrongKind, NamesTheKeyPath) {
  const WrongKind& c = GetParam();
  try {
    (void)json::parse(c.text).get<LevelData>();
    // Reached only when the bad text was parsed without an error. FAIL returns from the test here,
    // so the handler below sees nothing but real RecordErrors.
    FAIL() << "accepted " << c.text;
  } catch (const RecordError& e) {
    EXPECT_EQ(c.path, e.path);
    EXPECT_NE(std::string::npos, e.problem.find(c.problem)) << e.what();
  }
}

// In the num case the first turn is an empty object, which is valid because missing keys keep
// their defaults, so the error must be placed in Turnlist[1]. The last case has the right kind but
// the wrong size: 99999999999 is above 2147483647, the largest 32-bit int, and gets its own
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordWrongKind,
    ::testing::Values(WrongKind{R"({"LevelID": "1"})", "LevelID", "expected integer, got string"},
                      WrongKind{R"({"Turnlist": {}})", "Turnlist", "expected list, got object"},
                      WrongKind{R"({"Turnlist": [{}, {"PlaneDatalist": [{"num": "3"}]}]})",
                                "Turnlist[1].PlaneDatalist[0].num", "expected integer, got string"},
                      WrongKind{R"({"Turnlist": [7]})", "Turnlist[0]", "expected object, got integer"},
                      WrongKind{R"({"Turnlist": [{"PlaneDatalist": [{"id": 1.5}]}]})", "Turnlist[0].PlaneDatalist[0].id",
                                "expected integer, got number"},
                      WrongKind{R"({"LevelID": 99999999999})", "LevelID", "out of range"}));

TEST(Records, EquipWritesItsKeysInDeclarationOrder) {
  Equip e;
  e.ID = 1010000;
  e.EquipID = 101;
  e.Name = "破空主炮";
  // ordered_json keeps keys in the order they were written. Plain nlohmann::json sorts them by
  // name and would hide a change of order.
  nlohmann::ordered_json j = e;
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ((std::vector<std::string>{"ID", "EquipID", "Name", "Quality", "Type", "Level", "ArmsAttribute", "ArmsAttributeNum"}),
            keys);
  EXPECT_EQ("破空主炮", json::parse(j.dump()).get<Equip>().Name);
}

TEST(ConfigTables, ShippedTablesLoadInFull) {
  StartedGame g;
  GameManager* gm = g.start();
  EXPECT_FALSE(gm->playerDatas.empty());
  EXPECT_FALSE(gm->namelist.empty());
  // Lower bounds let rows be added to these tables without touching the test. The tables checked
  // with an exact count need the number here changed together with the data.
  EXPECT_GE(gm->expDatas.size(), 45u);
  EXPECT_EQ(22u, gm->playerButtleDatas.size());
  EXPECT_GE(gm->intensifyItemDatas.size(), 30u);
  for (int slot = 1; slot <= 4; ++slot)  // a full set can be worn
    EXPECT_TRUE(std::any_of(gm->equipDatas.begin(), gm->equipDatas.end(), [&](const Equip& e) { return e.Type == slot; }))
        << "no template for slot " << slot;
  EXPECT_GE(gm->equipUpgradeDatas.Price.size(), 50u);
  EXPECT_EQ(3u, gm->equipMainNumDatas.size());
  EXPECT_FALSE(gm->boxGoldDatas.empty());
  EXPECT_NE(nullptr, gm->findConstantData(100001));
  EXPECT_FALSE(gm->enemyPlaneDatas.empty());
  EXPECT_EQ(10u, gm->levelDatas.size());
  EXPECT_EQ(110u, gm->skillDatas.size());
  ASSERT_NE(nullptr, gm->findPlayerData(1));
  ASSERT_NE(nullptr, gm->findPlayerButtleData(1001));
  ASSERT_NE(nullptr, gm->findSkillData(11, 5));
  // Tests in state_game_manager_test.cpp add this first row as an owned item and expect ID
  // 1010000, which follows from template 101. Moving another row to the front breaks them.
  EXPECT_EQ(101, gm->equipDatas[0].EquipID);
}

TEST(ConfigTables, OtherConstantRowsAreLoadedAndIgnored) {
  StartedGame g;
  // The edit must come before start(), which loads the tables. The extra row goes to the front, so
  // a lookup that simply took the first row would return ID 5 and be noticed below.
  editTable(g.te.assets(), "ConstantData", [](json& j) {
    j.insert(j.begin(), json{{"ID", 5}, {"Value", {9, 9}}});
  });
  GameManager* gm = g.start();
  EXPECT_EQ(2u, gm->constantDatas.size());
  ASSERT_NE(nullptr, gm->findConstantData(100001));
  EXPECT_EQ(100001, gm->findConstantData(100001)->ID);
}

struct BrokenTable {
  const char* table;
  std::function<void(json&)> edit;  // nullptr: delete the file
  const char* message;
};

class ConfigLoadFailure : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(ConfigLoadFailure, StopsStartUpWithOneClearMessage) {
  const BrokenTable& c = GetParam();
  StartedGame g;
  auto file = g.te.assets() / "PlayerData" / (std::string(c.table) + ".json");
  // An empty std::function tests as false, which selects the case of the deleted file. Only this
  // test's copy of the assets is changed.
  if (c.edit) editTable(g.te.assets(), c.table, c.edit);
  else std::filesystem::remove(file);
  try {
    g.start();
    FAIL() << "start-up went on";
  } catch (const ConfigError& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << e.what();
  }
}

// Row numbers in the messages count from zero, like the indexes used in the edits. The repeated id
// 10102 is whatever row 1 of the shipped enemy table holds, so changing that row's id also changes
// the expected message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigLoadFailure,
    ::testing::Values(
        BrokenTable{"SkillData", nullptr, "PlayerData/SkillData: missing configuration resource"},
        BrokenTable{"EquipUpgradeData", [](json& j) { j = json::array({j}); },
                    "PlayerData/EquipUpgradeData: expected one object at the top level, got list"},
        BrokenTable{"PlayerData", [](json& j) { j = j[0]; }, "PlayerData/PlayerData: expected a list at the top level, got object"},
        BrokenTable{"PlayerData", [](json& j) { j[1]["HP"] = "lots"; }, "PlayerData/PlayerData: row 1: HP: expected integer, got string"},
        BrokenTable{"GameLevelData", [](json& j) { j[2]["Turnlist"][1]["PlaneDatalist"][0]["model"] = nullptr; },
                    "PlayerData/GameLevelData: row 2: Turnlist[1].PlaneDatalist[0].model: expected integer, got null"},
        BrokenTable{"EnemyPlaneData", [](json& j) { j[3]["id"] = j[1]["id"]; }, "PlayerData/EnemyPlaneData: row 3: id 10102 repeats row 1"},
        BrokenTable{"EquipData", [](json& j) { j[0]["ArmsAttributeNum"][2] = "x"; },
                    "PlayerData/EquipData: row 0: ArmsAttributeNum[2]: expected number, got string"}));

TEST(ConfigTables, MalformedJsonNamesTheResource) {
  StartedGame g;
  g.te.writeAsset("PlayerData/ExpData.json", "[{\"Level\": 1, \"Exp\": 6},");
  try {
    g.start();
    FAIL() << "start-up went on";
  } catch (const ConfigError& e) {
    // Position 0 means the message has to begin with the resource name. What the JSON parser adds
    // after the prefix is left open.
    EXPECT_EQ(0u, std::string(e.what()).find("PlayerData/ExpData: malformed JSON")) << e.what();
  }
}

TEST(ConfigTables, TheGameExitsWithTheMessageInsteadOfCrashing) {
  testing_support::TempDir data;
  StartedGame g;  // only for its copied asset folder
  editTable(g.te.assets(), "SkillData", [](json& j) { j[4]["Des"] = 5; });
  // The real program runs as a child process with its own data folder. Standard error is merged
  // into standard output because popen reads only the latter.
  std::string cmd = std::string(SKYBREAK_BINARY) + " --headless --frames 1 --assets " + g.te.assets().string() +
                    " --data-dir " + data.path().string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(nullptr, p);
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // pclose returns the wait status, which is non-zero for a failing exit code and for death by a
  // signal alike. Only the message looked for below tells an orderly stop from a crash.
  int status = pclose(p);
  EXPECT_NE(0, status);
  EXPECT_NE(std::string::npos, out.find("PlayerData/SkillData: row 4: Des: expected string, got integer")) << out;
}

TEST(Records, RealsAreWrittenShortAndReadBackExactly) {
  Equip e;
  e.ArmsAttributeNum = {0.05f, 10.0f, 1.5f, 0.3f};
  std::string text = nlohmann::json(e).dump();
  // Widened to double, 0.05f would print as 0.05000000074505806, so the writer has to choose the
  // shortest text that still gives the same float. 10.0 keeps its decimal point and stays a real
  // number in the file.
  EXPECT_NE(std::string::npos, text.find("[0.05,10.0,1.5,0.3]")) << text;
  EXPECT_EQ(e.ArmsAttributeNum, json::parse(text).get<Equip>().ArmsAttributeNum);
}
