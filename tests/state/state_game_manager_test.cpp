// GameManager: first start, offline energy, the progress operations and what they write to the
// preference store, and recovery from unreadable saved lists.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/state_support.h"

using nlohmann::json;
using state_testing::FixedClock;
using state_testing::StartedGame;

namespace {

constexpr int64_t kManagerNow = 1700000000;  // a fixed "now" for the energy clock

// ID is left unset because AddEquip gives out the number itself.
Equip templateItem(int equipID, int quality = 1, int level = 1) {
  Equip e;
  e.EquipID = equipID;
  e.Name = "测试装备";
  e.Type = 1;
  e.Quality = quality;
  e.Level = level;
  e.ArmsAttribute = {2, 29, 8};
  e.ArmsAttributeNum = {10, 15, 5};
  return e;
}

// Reads the IDs from the stored text and not from the manager's list, so a test using it also
// proves that the operation saved. The order is that of the saved list, and a record without an ID
// throws.
std::vector<int> savedIds(sb::PrefStore& prefs) {
  std::vector<int> ids;
  for (const json& e : json::parse(prefs.getString("MyEquipData"))) ids.push_back(e.at("ID").get<int>());
  return ids;
}

}  // namespace

TEST(GameManagerStart, FreshInstallGrantsFullEnergyAndDefaults) {
  // The clock has to be fixed before start(), which compares the saved times with the current one.
  FixedClock clock(kManagerNow);
  StartedGame g;
  GameManager* gm = g.start();
  ASSERT_NE(nullptr, gm);
  EXPECT_EQ(12, gm->EngryCount);
  // The fallback of -1 differs from 12, so this passes only if the start really wrote the key.
  EXPECT_EQ(12, g.prefs().getInt("EngryCount", -1));
  EXPECT_EQ(1, gm->selectLevel);
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), gm->myEquipedList);
  EXPECT_EQ((std::vector<int>{1, 1, 1}), gm->levellist);
  EXPECT_TRUE(gm->myEquipDatas.empty());
  EXPECT_EQ(0, gm->GoldCount);
  EXPECT_EQ(0, gm->LastLoginTime);
  EXPECT_FALSE(g.prefs().hasKey("LastLoginTime"));  // the hub's first visit starts the clock
  EXPECT_TRUE(gm->equipValue.empty());                // folded before the first battle only
}

TEST(GameManagerStart, SurvivesSceneLoadsAndKeepsTheFirstInstance) {
  StartedGame g;
  GameManager* gm = g.start();
  // The second scene brings a GameManager of its own. The frames stepped after the load give that
  // duplicate the chance to start up and overwrite something.
  g.te.writeAsset("Scenes/other.json", R"({"objects":[{"name":"Dup","components":[{"type":"GameManager"}]}]})");
  gm->AddGold(5);
  g.te->loadScene("other");
  g.te->step(0.016f);
  g.te->step(0.016f);
  // Comparing addresses shows that the same object is still in charge, not a new one that read the
  // same 5 gold back from the store.
  EXPECT_EQ(gm, GameManager::Instance);
  EXPECT_EQ(5, GameManager::Instance->GoldCount);
  EXPECT_EQ(5, g.prefs().getInt("GoldCount"));  // the duplicate did not load or write anything
}

TEST(GameManagerStart, ReadsSavedProgressBack) {
  FixedClock clock(kManagerNow);
  StartedGame g;
  g.prefs().setInt("GoldCount", 345);
  g.prefs().setInt("EngryCount", 7);
  g.prefs().setInt("Level", 4);
  g.prefs().setInt("IntensifyLevel", 6);
  g.prefs().setInt("BoxStartTime", kManagerNow - 100);
  // 60 seconds are less than one energy period, so the 7 points and the saved time both come back
  // unchanged.
  g.prefs().setInt("LastLoginTime", kManagerNow - 60);
  g.prefs().setString("MyEquipData", R"([{"ID":1010000,"EquipID":101,"Name":"破空主炮","Quality":3,"Type":1,"Level":12,"ArmsAttribute":[1,2],"ArmsAttributeNum":[10,10]}])");
  g.prefs().setString("MyEquipedlist", "[1010000,0,0,0]");
  // Two entries are accepted although the default has three, so the length of this list is not
  // fixed. MyEquipedlist is different: a saved list of three slots counts as corrupt below.
  g.prefs().setString("levelData", "[2,3]");
  GameManager* gm = g.start();
  EXPECT_EQ(345, gm->GoldCount);
  EXPECT_EQ(7, gm->EngryCount);
  EXPECT_EQ(4, gm->Level);
  EXPECT_EQ(6, gm->IntensifyLevel);
  EXPECT_EQ(kManagerNow - 100, gm->BoxStartTime);
  EXPECT_EQ(kManagerNow - 60, gm->LastLoginTime);
  ASSERT_EQ(1u, gm->myEquipDatas.size());
  EXPECT_EQ(1010000, gm->myEquipDatas[0].ID);
  EXPECT_EQ(3, gm->myEquipDatas[0].Quality);
  EXPECT_EQ("破空主炮", gm->myEquipDatas[0].Name);
  EXPECT_EQ((std::vector<int>{1010000, 0, 0, 0}), gm->myEquipedList);
  EXPECT_EQ((std::vector<int>{2, 3}), gm->levellist);
  EXPECT_EQ(0, gm->selectLevel);  // only a first start picks level 1
}

// A negative secondsAway puts the saved time ahead of now. clockRestarts tells whether
// LastLoginTime is moved to now or left as it was saved.
struct OfflineCase {
  int64_t secondsAway;
  int energyBefore;
  int energyAfter;
  bool clockRestarts;
};

class OfflineEnergy : public ::testing::TestWithParam<OfflineCase> {};

// Ten minutes hold 600 / 180 = 3 whole periods, so 5 points become 8. The clock then restarts at
// now and the remaining 60 seconds are not carried over. This differs from hub_clock::energyStep,
// which keeps the remainder and already grants a point at exactly 180 seconds.
TEST_P(OfflineEnergy, GrantsOnePointPerThreeMinutesUpToTwelve) {
  const OfflineCase& c = GetParam();
  FixedClock clock(kManagerNow);
  StartedGame g;
  g.prefs().setInt("EngryCount", c.energyBefore);
  g.prefs().setInt("LastLoginTime", kManagerNow - c.secondsAway);
  GameManager* gm = g.start();
  EXPECT_EQ(c.energyAfter, gm->EngryCount);
  EXPECT_EQ(c.energyAfter, g.prefs().getInt("EngryCount"));
  int64_t clockStart = c.clockRestarts ? kManagerNow : kManagerNow - c.secondsAway;
  // Memory and store are checked separately, because a time moved only in memory would grant the
  // same points again on the next start.
  EXPECT_EQ(clockStart, gm->LastLoginTime);
  EXPECT_EQ(clockStart, g.prefs().getInt("LastLoginTime"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OfflineEnergy,
                         ::testing::Values(OfflineCase{600, 5, 8, true},    // 10 minutes: 3 points
                                           OfflineCase{120, 5, 5, false},   // 2 minutes: nothing yet
                                           OfflineCase{180, 5, 5, false},   // exactly 3 minutes: nothing yet
                                           OfflineCase{181, 5, 6, true},    // just past 3 minutes
                                           OfflineCase{600, 11, 12, true},  // capped at 12
                                           OfflineCase{240, 15, 12, true},  // a reward stock is cut to 12
                                           OfflineCase{-600, 5, 5, false}   // clock set back: nothing
                                           ));

TEST(GameManagerStart, TimeStampsBeyond2038StayExact) {
  // This value is above 2147483647, the limit of a signed 32-bit integer, so any narrowing on the
  // way through the store or the manager would show. The 600 seconds away add three points to the
  // saved 2.
  const int64_t in2100 = 4102444800LL;
  FixedClock clock(in2100 + 600);
  StartedGame g;
  g.prefs().setInt("EngryCount", 2);
  g.prefs().setInt("LastLoginTime", in2100);
  g.prefs().setInt("BoxStartTime", in2100 - 5);
  GameManager* gm = g.start();
  EXPECT_EQ(5, gm->EngryCount);
  EXPECT_EQ(in2100 + 600, g.prefs().getInt("LastLoginTime"));
  EXPECT_EQ(in2100 - 5, gm->BoxStartTime);
}

struct CorruptCase {
  const char* key;
  const char* text;
};

class CorruptSave : public ::testing::TestWithParam<CorruptCase> {};

// Each case damages one key, and the start must still finish with the unreadable text moved to a
// key ending in ".corrupt". The checks on energy and the lists are the same for every case, so a
// case for EngryCount would only fit if its default were also 12.
TEST_P(CorruptSave, KeepsTheTextAsideLogsTheKeyAndStartsFromTheDefault) {
  const CorruptCase& c = GetParam();
  FixedClock clock(kManagerNow);
  StartedGame g;
  // Stored as text even for the integer keys, which is what makes those entries unreadable.
  g.prefs().setString(c.key, c.text);
  // Taken before the start so that log lines from earlier tests cannot satisfy the search for the
  // key's name.
  size_t logStart = sb::logging::lineCount();
  GameManager* gm = nullptr;
  ASSERT_NO_THROW(gm = g.start());
  ASSERT_NE(nullptr, gm);
  EXPECT_EQ(c.text, g.prefs().getString(std::string(c.key) + ".corrupt"));
  // The damaged entry is gone from its own key, so the next start finds nothing there to trip
  // over.
  EXPECT_FALSE(g.prefs().hasKey(c.key));
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), gm->myEquipedList);
  EXPECT_EQ((std::vector<int>{1, 1, 1}), gm->levellist);
  EXPECT_TRUE(gm->myEquipDatas.empty());
  size_t next = 0;
  std::vector<std::string> lines = sb::logging::linesSince(logStart, &next);
  bool named = std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(c.key) != std::string::npos; });
  EXPECT_TRUE(named) << "no log line names " << c.key;
  // The rest of the start-up still happened.
  EXPECT_EQ(12, gm->EngryCount);
  EXPECT_FALSE(gm->levelDatas.empty());
}

// The list cases cover text that is not JSON, valid JSON of the wrong kind, and a worn list with
// three slots where four are needed. Digits held as text are not converted: "5000" and
// "1700000000" are set aside just like "soon".
INSTANTIATE_TEST_SUITE_P(Cases, CorruptSave,
                         ::testing::Values(CorruptCase{"MyEquipData", "[{\"ID\":10100"},
                                           CorruptCase{"MyEquipData", "[{\"ID\":\"x\"}]"},
                                           CorruptCase{"MyEquipData", "{\"ID\":1}"},
                                           CorruptCase{"MyEquipedlist", "not json"},
                                           CorruptCase{"MyEquipedlist", "[1010000,0,0]"},
                                           CorruptCase{"MyEquipedlist", "[1010000,\"a\",0,0]"},
                                           CorruptCase{"levelData", "[1,1,"},
                                           CorruptCase{"levelData", "{\"a\":1}"},
                                           // integer keys holding text
                                           CorruptCase{"GoldCount", "5000"},
                                           CorruptCase{"Level", "x"},
                                           CorruptCase{"IntensifyLevel", "3.5"},
                                           CorruptCase{"BoxStartTime", "soon"},
                                           CorruptCase{"LastLoginTime", "1700000000"}));

TEST(GameManagerOps, GoldAndEnergyAreWrittenAtOnce) {
  StartedGame g;
  GameManager* gm = g.start();
  gm->AddGold(120);
  // A negative amount spends, leaving 120 - 20 = 100.
  gm->AddGold(-20);
  EXPECT_EQ(100, g.prefs().getInt("GoldCount"));
  // A fresh start has 12 points, so 12 - 3 + 6 = 15. The cap of 12 belongs to the energy earned
  // over time and is not applied by AddEngry.
  gm->AddEngry(-3);
  gm->AddEngry(6);  // rewards may go above 12
  EXPECT_EQ(15, g.prefs().getInt("EngryCount"));
}

// Level is the saved progress before the win, selected the level being played, and stored the
// progress expected afterwards.
struct ManagerWinCase {
  int level;
  int selected;
  int stored;
};

class WinOp : public ::testing::TestWithParam<ManagerWinCase> {};

// Progress moves only when the selected level is exactly Level + 1. From 3, winning 4 stores 4,
// while replaying 2 or 3 or winning 5 leaves it at 3.
TEST_P(WinOp, OnlyTheNextLevelCounts) {
  const ManagerWinCase& c = GetParam();
  StartedGame g;
  g.prefs().setInt("Level", c.level);
  GameManager* gm = g.start();
  // Set after the start, because the start-up code chooses a selected level of its own.
  gm->selectLevel = c.selected;
  gm->Win();
  EXPECT_EQ(c.stored, g.prefs().getInt("Level"));
  EXPECT_EQ(c.stored, gm->Level);
}

INSTANTIATE_TEST_SUITE_P(Cases, WinOp,
                         ::testing::Values(ManagerWinCase{3, 4, 4}, ManagerWinCase{3, 2, 3}, ManagerWinCase{3, 5, 3}, ManagerWinCase{0, 1, 1},
                                           ManagerWinCase{3, 3, 3}));

// An ID is EquipID * 10000 plus the smallest number not in use for that template: 101 gives
// 1010000, then 1010001. Other templates count for themselves, so 102 begins at 1020000.
TEST(GameManagerOps, AddEquipTakesTheSmallestFreeNumber) {
  StartedGame g;
  GameManager* gm = g.start();
  Equip t = templateItem(101);
  gm->AddEquip(t);
  EXPECT_EQ((std::vector<int>{1010000}), savedIds(g.prefs()));
  gm->AddEquip(t);
  EXPECT_EQ((std::vector<int>{1010000, 1010001}), savedIds(g.prefs()));
  // This changes only the list in memory. The next AddEquip saves the whole list, which is how the
  // removal reaches the store.
  gm->myEquipDatas.erase(gm->myEquipDatas.begin());  // the merge screen removes items
  gm->AddEquip(t);
  // The freed number 0 is used again, but the new item is appended, so saved IDs are not
  // necessarily in rising order.
  EXPECT_EQ((std::vector<int>{1010001, 1010000}), savedIds(g.prefs()));
  gm->AddEquip(templateItem(102));
  EXPECT_EQ(1020000, savedIds(g.prefs()).back());
}

TEST(GameManagerOps, AddEquipFromAnOwnedItemStartsAtQualityOneLevelOne) {
  StartedGame g;
  GameManager* gm = g.start();
  Equip owned = templateItem(203, 3, 17);
  // The ID of the passed record does not count as taken. Only the manager's own list matters, and
  // it is empty here, so the new item gets 2030000 as well.
  owned.ID = 2030000;
  gm->AddEquip(owned);
  json saved = json::parse(g.prefs().getString("MyEquipData"));
  ASSERT_EQ(1u, saved.size());
  EXPECT_EQ(2030000, saved[0]["ID"]);
  EXPECT_EQ(1, saved[0]["Quality"]);
  EXPECT_EQ(1, saved[0]["Level"]);
  EXPECT_EQ("测试装备", saved[0]["Name"]);
  EXPECT_EQ((std::vector<int>{2, 29, 8}), saved[0]["ArmsAttribute"].get<std::vector<int>>());
  // The saved record keeps the template file's key order.
  std::string text = g.prefs().getString("MyEquipData");
  // The quotes are part of each search text. Without them ID would match inside EquipID, and
  // ArmsAttribute inside ArmsAttributeNum.
  const char* order[] = {"\"ID\"", "\"EquipID\"", "\"Name\"", "\"Quality\"", "\"Type\"", "\"Level\"", "\"ArmsAttribute\"", "\"ArmsAttributeNum\""};
  size_t pos = 0;
  for (const char* k : order) {
    // Each search begins at the previous key, so a key that was written too early is not found and
    // the test stops there.
    size_t at = text.find(k, pos);
    ASSERT_NE(std::string::npos, at) << k << " out of order in " << text;
    pos = at;
  }
}

TEST(GameManagerOps, SavedEquipmentReadsBackOnTheNextStart) {
  FixedClock clock(kManagerNow);
  // Holds the two saved texts while the first game is torn down. The inner block ends that game
  // before the second one is created with a store of its own.
  sb::PrefStore carried = sb::PrefStore::inMemory();
  {
    StartedGame g;
    GameManager* gm = g.start();
    gm->AddEquip(gm->equipDatas[0]);
    gm->myEquipedList = {1010000, 0, 0, 0};
    // Assigning the list changes memory only, so the worn items need this explicit save. AddEquip
    // above saves by itself.
    gm->SaveEquipedData();
    EXPECT_EQ("[1010000,0,0,0]", g.prefs().getString("MyEquipedlist"));
    carried.setString("MyEquipData", g.prefs().getString("MyEquipData"));
    carried.setString("MyEquipedlist", g.prefs().getString("MyEquipedlist"));
  }
  StartedGame g2;
  g2.prefs().setString("MyEquipData", carried.getString("MyEquipData"));
  g2.prefs().setString("MyEquipedlist", carried.getString("MyEquipedlist"));
  GameManager* gm = g2.start();
  ASSERT_EQ(1u, gm->myEquipDatas.size());
  EXPECT_EQ(gm->equipDatas[0].Name, gm->myEquipDatas[0].Name);
  EXPECT_EQ(gm->equipDatas[0].ArmsAttributeNum, gm->myEquipDatas[0].ArmsAttributeNum);
  EXPECT_EQ(1010000, gm->myEquipedList[0]);
}

// IntensifyLevel is also the index of the next step to buy: at level 0 the price comes from row 0
// and the level becomes 1. When it equals the number of rows there is no step left, and neither
// gold nor level may change.
TEST(GameManagerOps, UpgradeIntensifyPaysTheStepAndStopsAtTheLastOne) {
  StartedGame g;
  GameManager* gm = g.start();
  gm->AddGold(1000000);
  int price0 = gm->intensifyItemDatas[0].price;
  gm->UpgradeIntensify();
  EXPECT_EQ(1, g.prefs().getInt("IntensifyLevel"));
  EXPECT_EQ(1000000 - price0, g.prefs().getInt("GoldCount"));
  // Jumps straight to the end of the table. Plenty of gold is left, so a refusal cannot come from
  // a lack of it.
  gm->IntensifyLevel = static_cast<int>(gm->intensifyItemDatas.size());
  int gold = gm->GoldCount;
  gm->UpgradeIntensify();  // past the last step: nothing changes
  EXPECT_EQ(gold, g.prefs().getInt("GoldCount"));
  EXPECT_EQ(static_cast<int>(gm->intensifyItemDatas.size()), gm->IntensifyLevel);
}

TEST(GameManagerOps, ScreenScaleFollowsTheScreen) {
  StartedGame g;
  // The scales are relative to 1080 by 1920: 540 / 1080 = 0.5 and 3840 / 1920 = 2. The size is set
  // before start() so that the manager can pick it up.
  g.te->setScreenSize(540, 1920 * 2);
  GameManager* gm = g.start();
  EXPECT_FLOAT_EQ(0.5f, gm->curScreenScaleX);
  EXPECT_FLOAT_EQ(2.0f, gm->curScreenScaleY);
}

struct AddEquipCallCase {
  // The arguments as separate words, the way a script line delivers them. One JSON record may
  // therefore be spread over several entries.
  std::vector<std::string> args;
  bool ok;
  int newId;  // when ok
  const char* error;  // part of the message when not ok
};

class AddEquipCall : public ::testing::TestWithParam<AddEquipCallCase> {};

TEST_P(AddEquipCall, ToolsReachTheOperationByName) {
  const AddEquipCallCase& c = GetParam();
  StartedGame g;
  GameManager* gm = g.start();
  gm->AddEquip(gm->equipDatas[0]);  // 1010000 is taken already
  json result;
  std::string err;
  bool ok = g.te->callOp(*gm, "AddEquip", c.args, &result, &err);
  // An assertion and not an expectation, because the branches below read either the result or the
  // error text, and only one of them is meaningful.
  ASSERT_EQ(c.ok, ok) << err;
  if (ok) {
    EXPECT_EQ(c.newId, result.get<int>());
    EXPECT_EQ(c.newId, savedIds(g.prefs()).back());
    json saved = json::parse(g.prefs().getString("MyEquipData")).back();
    EXPECT_EQ(1, saved["Quality"]);
    EXPECT_EQ(1, saved["Level"]);
  } else {
    EXPECT_NE(std::string::npos, err.find(c.error)) << err;
    // A refused call must leave the store as it was, holding just the item added at the beginning.
    EXPECT_EQ(1u, savedIds(g.prefs()).size());
  }
}

// A plain number picks a template, while a record is used as given, except that its quality of 4
// is saved as 1. EquipID 300000 is refused because 300000 * 10000 is 3000000000, more than a
// 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddEquipCall,
    ::testing::Values(AddEquipCallCase{{"101"}, true, 1010001, ""},
                      AddEquipCallCase{{"401"}, true, 4010000, ""},
                      // a record, split into words by the script reader
                      AddEquipCallCase{{"{\"EquipID\":", "101,", "\"Name\":", "\"破空主炮\",", "\"Quality\":", "4,",
                                        "\"Type\":", "1,", "\"ArmsAttribute\":", "[1],", "\"ArmsAttributeNum\":", "[10]}"},
                                       true, 1010001, ""},
                      AddEquipCallCase{{"999"}, false, 0, "no equipment template 999"},
                      AddEquipCallCase{{"{\"EquipID\":300000}"}, false, 0, "EquipID 300000 cannot number an owned item"},
                      AddEquipCallCase{{"{\"EquipID\":\"x\"}"}, false, 0, "EquipID: expected integer"},
                      AddEquipCallCase{{"not", "json"}, false, 0, "expected an EquipID or an Equip record"},
                      AddEquipCallCase{{}, false, 0, "expects an EquipID"}));
