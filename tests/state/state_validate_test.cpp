// `skybreak validate`: the shipped tables pass; every broken copy is reported with its resource
// and row.
#include <gtest/gtest.h>

#include <sstream>

#include "game.h"
#include "support/state_support.h"

using nlohmann::json;
using state_testing::copyShippedTables;
using state_testing::editTable;

// Count and text are both checked, so a line printed without being counted fails here too.
TEST(Validate, ShippedAssetsHaveNoProblems) {
  std::ostringstream out;
  EXPECT_EQ(0, validateAssets(testing_support::shippedAssets(), out));
  EXPECT_EQ("", out.str());
}

// The table is given by its bare name, without folder or extension. The edit works on the parsed
// top-level value, so it can change a cell, drop rows or replace the whole table.
struct Breakage {
  // This becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters and digits, as GoogleTest requires.
  const char* name;
  const char* table;
  std::function<void(json&)> edit;
  const char* expected;  // a line of the report
};

// The fixture is empty: it exists to hand each Breakage to the test body through GetParam.
class ValidateBroken : public ::testing::TestWithParam<Breakage> {};

// A folder holding just the copied tables yields 0 problems, as
// EnemyTemplatesAreCheckedOnceTheFolderExists confirms, so what is reported here stems from the
// edit. The count is only a minimum, because one edit can upset several checks.
TEST_P(ValidateBroken, ReportsTheResourceAndRow) {
  const Breakage& c = GetParam();
  testing_support::TempDir dir;
  copyShippedTables(dir.path());
  editTable(dir.path(), c.table, c.edit);
  std::ostringstream out;
  int problems = validateAssets(dir.path(), out);
  EXPECT_GE(problems, 1);
  EXPECT_NE(std::string::npos, out.str().find(c.expected)) << out.str();
}

namespace {
// Level and turn count from 1, as the game's data does in the report, while arrays count from 0:
// turn(j, 2, 1) is j[1]["Turnlist"][0], reported as "row 1 (level 2) turn 1". Groups inside a turn
// stay 0-based. The result is a reference, so assigning through it changes the table.
json& turn(json& levels, int level, int t) { return levels[level - 1]["Turnlist"][t - 1]; }
}  // namespace

// Each entry runs as its own test on its own copy. Neighbouring entries often aim at different
// checks of one table, so an edit must stay narrow enough to reach the check it names.
INSTANTIATE_TEST_SUITE_P(
    Tables, ValidateBroken,
    ::testing::Values(
        Breakage{"RepeatedEnemyId", "EnemyPlaneData", [](json& j) { j[5]["id"] = j[0]["id"]; },
                 "PlayerData/EnemyPlaneData: row 5: id 10101 repeats row 0"},
        Breakage{
            "UnknownEnemyId", "GameLevelData", [](json& j) { turn(j, 2, 1)["PlaneDatalist"][0]["id"] = 777; },
            "PlayerData/GameLevelData: row 1 (level 2) turn 1 group 0: id 777 is not in PlayerData/EnemyPlaneData"},
        Breakage{
            "ModelTwiceInATurn", "GameLevelData",
            [](json& j) { turn(j, 1, 2)["PlaneDatalist"][1]["model"] = turn(j, 1, 2)["PlaneDatalist"][0]["model"]; },
            "row 0 (level 1) turn 2 group 1: model 1001 heads two groups of the turn"},
        Breakage{"NumZero", "GameLevelData", [](json& j) { turn(j, 3, 2)["PlaneDatalist"][0]["num"] = 0; },
                 "row 2 (level 3) turn 2 group 0: num 0 must be at least 1"},
        Breakage{"UnknownModel", "GameLevelData", [](json& j) { turn(j, 1, 1)["PlaneDatalist"][0]["model"] = 1500; },
                 "model 1500 is not 1001-1009, 2001-2005 or a boss above 3000"},
        Breakage{"NoBossAtTheEnd", "GameLevelData",
                 [](json& j) { j[0]["Turnlist"].erase(j[0]["Turnlist"].size() - 1); },
                 "row 0 (level 1): the last turn holds no boss"},
        Breakage{"BossBeforeTheLastTurn", "GameLevelData",
                 [](json& j) { turn(j, 2, 3)["PlaneDatalist"][0]["model"] = 3001; },
                 "PlayerData/GameLevelData: row 1 (level 2) turn 3 group 0: boss 3001 before the last turn"},
        Breakage{"TwoBosses", "GameLevelData", [](json& j) { j[3]["Turnlist"].back()["PlaneDatalist"][0]["num"] = 2; },
                 "PlayerData/GameLevelData: row 3 (level 4): the last turn holds 2 bosses"},
        Breakage{"TwoBossGroups", "GameLevelData",
                 [](json& j) {
                   // Two groups of one boss each must give the same report as one group with num 2
                   // in the entry above: bosses are added up over the groups of the last turn.
                   j[0]["Turnlist"].back()["PlaneDatalist"].push_back({{"id", 10104}, {"model", 3002}, {"num", 1}});
                 },
                 "PlayerData/GameLevelData: row 0 (level 1): the last turn holds 2 bosses"},
        Breakage{"ShortSpawnIntervals", "ConstantData",
                 [](json& j) {
                   // A braced list of plain numbers becomes a JSON array, so this is three
                   // intervals against the 12 turns of the longest level.
                   j[0]["Value"] = {2, 2, 2};
                 },
                 "PlayerData/ConstantData: ID 100001 has 3 intervals; the longest level has 12 turns"},
        Breakage{"NoSpawnIntervals", "ConstantData", [](json& j) { j[0]["ID"] = 100002; },
                 "PlayerData/ConstantData: no row with ID 100001"},
        Breakage{"ShortExpCurve", "ExpData", [](json& j) { j.erase(j.begin() + 10, j.end()); },
                 "PlayerData/ExpData: only 10 rows; a battle needs at least 45"},
        Breakage{"CurveEndsBeforeTheWaves", "ExpData",
                 [](json& j) {
                   // All 100 rows stay, so the minimum of 45 that ShortExpCurve trips over is met
                   // and the comparison with the experience of the waves is what reports.
                   for (json& row : j) row["Exp"] = 1;  // every kill a level: level 10 runs off the end
                 },
                 "PlayerData/ExpData: 100 rows; the waves of level 10 give up to"},
        Breakage{"FourWeaponValues", "PlayerButtleData", [](json& j) { j[3]["valuelist"].erase(4); },
                 "PlayerData/PlayerButtleData: row 3: ID 4 has 4 values, needs 5"},
        Breakage{"MissingPassiveRow", "PlayerButtleData", [](json& j) { j.erase(j.size() - 1); },
                 "PlayerData/PlayerButtleData: no row with ID 111"},
        Breakage{"MissingSkillRow", "SkillData", [](json& j) { j.erase(11); },
                 "PlayerData/SkillData: no row for skill 3 level 2"},
        Breakage{"PartnerDiffers", "SkillData", [](json& j) { j[7]["AssistID"] = 101; },
                 "PlayerData/SkillData: row 7 (ID 2 level 3): AssistID 101 differs from row 5 (104)"},
        Breakage{"RepeatedSkillRow", "SkillData", [](json& j) { j[1]["Level"] = 1; },
                 "PlayerData/SkillData: row 1 (ID 1 level 1): repeats row 0"},
        Breakage{"AttributeOutOfRange", "EquipData", [](json& j) { j[2]["ArmsAttribute"][1] = 47; },
                 "PlayerData/EquipData: row 2 (EquipID 301): ArmsAttribute[1] = 47 is not an attribute id 1 to 46"},
        Breakage{"TooFewAttributes", "EquipData",
                 [](json& j) {
                   // Ids and values are shortened together. With 3 of each the two lists still
                   // match, and the report is about quality 5 needing 4; ValuesDoNotMatch shortens
                   // just one list to get the other message.
                   j[3]["ArmsAttribute"].erase(3);
                   j[3]["ArmsAttributeNum"].erase(3);
                 },
                 "PlayerData/EquipData: row 3 (EquipID 401): 3 attributes; quality 5 unlocks 4"},
        Breakage{"ValuesDoNotMatch", "EquipData", [](json& j) { j[1]["ArmsAttributeNum"].erase(0); },
                 "row 1 (EquipID 201): 4 attributes but 3 values"},
        Breakage{"FirstTemplateNot101", "EquipData", [](json& j) { std::swap(j[0], j[1]); },
                 "PlayerData/EquipData: row 0: the first template must have EquipID 101, has 201"},
        Breakage{"FirstTemplateNotForSlotOne", "EquipData", [](json& j) { j[0]["Type"] = 3; },
                 "PlayerData/EquipData: row 0: the first template is worn in slot 1 at first start, so its Type must "
                 "be 1, has 3"},
        Breakage{"ShortPriceList", "EquipUpgradeData",
                 [](json& j) { j["Price"].erase(j["Price"].begin() + 30, j["Price"].end()); },
                 "PlayerData/EquipUpgradeData: Price has 30 entries"},
        Breakage{"ShortMainNum", "EquipMainNumData",
                 [](json& j) {
                   // Three entries replace the list, far below the 50 that a row needs.
                   j[2]["MainNum"] = {1, 2, 3};
                 },
                 "PlayerData/EquipMainNumData: row 2: MainNum has 3 entries, needs 50"},
        Breakage{"TalentTotalsOff", "IntensifyItemDatas", [](json& j) { j[4]["Attack"] = 99; },
                 "PlayerData/IntensifyItemDatas: row 4: running totals"},
        Breakage{"ChestRowsShort", "BoxGoldData", [](json& j) { j.erase(j.begin() + 3, j.end()); },
                 "PlayerData/BoxGoldData: 3 rows; every cleared-level count 0 to 10 needs one"},
        Breakage{"NoShipThree", "PlayerData", [](json& j) { j.erase(2); },
                 "PlayerData/PlayerData: no row with ID 3 (the plane screens show ships 1 to 3)"},
        Breakage{"EquipIdTooLargeToNumberItems", "EquipData", [](json& j) { j[3]["EquipID"] = 300000; },
                 "PlayerData/EquipData: row 3 (EquipID 300000): EquipID must be 1 to 214747"},
        Breakage{"NoShipOne", "PlayerData", [](json& j) { j[0]["ID"] = 9; }, "PlayerData/PlayerData: no row with ID 1"},
        Breakage{"WrongKind", "PlayerData", [](json& j) { j[2]["Atk"] = "high"; },
                 "PlayerData/PlayerData: row 2: Atk: expected integer, got string"},
        Breakage{"WrongShape", "EquipUpgradeData", [](json& j) { j = json::array(); },
                 "PlayerData/EquipUpgradeData: expected one object at the top level, got list"}),
    [](const ::testing::TestParamInfo<Breakage>& i) { return std::string(i.param.name); });

// Five faults are spread over four tables: a wrong type, two values of 0, a file that does not
// parse and a file that is gone.
TEST(Validate, ReportsEveryProblemNotJustTheFirst) {
  testing_support::TempDir dir;
  copyShippedTables(dir.path());
  editTable(dir.path(), "EnemyPlaneData", [](json& j) {
    // The wrong type in row 1 must not keep row 2 of the same table from being checked.
    j[1]["hp"] = "x";
    j[2]["hp"] = 0;
  });
  editTable(dir.path(), "ExpData", [](json& j) { j[0]["Exp"] = 0; });
  // The temporary stream truncates the table and is closed at the end of the statement, so the
  // broken text is on disk before validation starts.
  std::ofstream(dir.path() / "PlayerData" / "SkillData.json") << "[{";
  std::filesystem::remove(dir.path() / "PlayerData" / "PlaneData.json");
  std::ostringstream out;
  // The count is exact: an unreadable or missing table must be reported once and must not set off
  // further problems in checks that would have used its rows.
  EXPECT_EQ(5, validateAssets(dir.path(), out)) << out.str();
  std::string report = out.str();
  EXPECT_NE(std::string::npos, report.find("PlayerData/EnemyPlaneData: row 1: hp: expected integer, got string"));
  EXPECT_NE(std::string::npos, report.find("PlayerData/EnemyPlaneData: row 2: hp must be above 0"));
  EXPECT_NE(std::string::npos, report.find("PlayerData/ExpData: row 0: Exp must be above 0"));
  EXPECT_NE(std::string::npos, report.find("PlayerData/SkillData: malformed JSON"));
  EXPECT_NE(std::string::npos, report.find("PlayerData/PlaneData: missing configuration resource"));
}

// Without an Enemy folder the models named by the waves are not looked up, which lets the tables
// be validated alone. Writing a single template creates the folder and turns the lookup on for the
// other models, such as 3003.
TEST(Validate, EnemyTemplatesAreCheckedOnceTheFolderExists) {
  testing_support::TempDir dir;
  copyShippedTables(dir.path());
  std::ostringstream before;
  EXPECT_EQ(0, validateAssets(dir.path(), before));
  dir.write("Enemy/1001.json", R"({"name": "1001"})");
  std::ostringstream out;
  EXPECT_GT(validateAssets(dir.path(), out), 0);
  // The newline limits the match to a line ending in this name, so other remarks about the very
  // bare template do not fail the test.
  EXPECT_EQ(std::string::npos, out.str().find("Enemy/1001\n"));
  EXPECT_NE(std::string::npos, out.str().find("PlayerData/GameLevelData: model 3003 has no object template Enemy/3003"));
}

// This runs the built program through the shell, so it covers the path from the command line to
// the exit status, which the direct calls to validateAssets leave out.
TEST(Validate, CommandExitsNonZeroOnABrokenCopy) {
  testing_support::TempDir dir;
  copyShippedTables(dir.path());
  // A num of -2 is below the minimum of 1, so the table is still well-formed JSON and fails on its
  // content.
  editTable(dir.path(), "GameLevelData", [](json& j) { j[0]["Turnlist"][0]["PlaneDatalist"][0]["num"] = -2; });
  // Both output streams are discarded because only the exit status matters here.
  std::string cmd = std::string(SKYBREAK_BINARY) + " validate --assets " + dir.path().string() + " > /dev/null 2>&1";
  EXPECT_NE(0, std::system(cmd.c_str()));
}

// The same boss is tried with three minions: one that exists but carries the wrong component, one
// without a template, and one that is right.
TEST(Validate, EveryBossCallsAnExistingMinionAndTheCarriersIsADiver) {
  for (const auto& [minion, expected] : std::vector<std::pair<std::string, std::string>>{
           {"Enemy/1003", "Enemy/3002: its minion Enemy/1003 must carry an Enemy1002"},
           {"Enemy/4242", "Enemy/3002: its minion template Enemy/4242 does not exist"},
           {"Enemy/1002", ""}}) {
    testing_support::TempDir dir;
    copyShippedTables(dir.path());
    // These templates keep the model lookup quiet, since writing to Enemy switches it on. A model
    // used by the shipped waves but absent here would add a problem and fail the last case.
    // Enemy/3002 is written separately below because its content changes with each round.
    for (const char* m : {"1001", "1002", "1003", "1004", "1005", "1006", "1008", "1009", "2001", "2002", "2003",
                          "2004", "2005", "3001", "3003"})
      dir.write(std::string("Enemy/") + m + ".json",
                std::string(R"({"name": "E", "components": [{"type": ")") + (m == std::string("1002") ? "Enemy1002" : "Enemy") +
                    R"("}]})");
    // Only the minion's path differs between rounds, so a change in the report can come only from
    // it.
    dir.write("Enemy/3002.json", R"({"name": "B", "components": [{"type": "Enemy3002", "monster": ")" + minion + R"("}]})");
    std::ostringstream out;
    const int problems = validateAssets(dir.path(), out);
    // An empty text marks the valid pairing, where no problem at all is allowed. That also shows
    // the filler templates raise none themselves, so the reports in the other two rounds are due
    // to the minion.
    if (expected.empty()) {
      EXPECT_EQ(0, problems) << out.str();
    } else {
      EXPECT_NE(std::string::npos, out.str().find(expected)) << out.str();
    }
  }
}
