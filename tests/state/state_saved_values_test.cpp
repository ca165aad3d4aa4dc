// Saved values the game never writes itself: numbers at the limits of their type, clocks far in
// the past or the future, and owned equipment records with keys missing. Each is brought back to
// a playable value with a log line naming the key, and the game goes on.
#include <gtest/gtest.h>

#include <limits>

#include "platform/log.h"
#include "support/state_support.h"

using nlohmann::json;
using state_testing::FixedClock;
using state_testing::StartedGame;

namespace {

constexpr int64_t kSavedNow = 1700000000;
constexpr int64_t kYear2500 = 16725225600LL;

std::string savedLogSince(size_t start) {
  std::string all;
  for (const std::string& l : sb::logging::linesSince(start, nullptr)) all += l + "\n";
  return all;
}

}  // namespace

TEST(SavedValues, ExtremesAreClampedLoggedAndWrittenBack) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* key;
    int64_t saved;
    int64_t expected;  // -1: the number of levels / talent steps
  };
  const Case cases[] = {
      {"GoldCount", kMax, std::numeric_limits<int>::max()},
      {"GoldCount", -5, 0},
      {"EngryCount", int64_t{1} << 40, std::numeric_limits<int>::max()},
      {"Level", std::numeric_limits<int>::max(), -1},
      {"Level", -3, 0},
      {"IntensifyLevel", 1000000000, -1},
      {"BoxStartTime", kMin, 0},
      {"BoxStartTime", kYear2500, kSavedNow},
      {"LastLoginTime", kMin, kSavedNow},
      {"LastLoginTime", kYear2500, kSavedNow},
      {"LastLoginTime", kMax, kSavedNow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.saved));
    FixedClock clock(kSavedNow);
    StartedGame g;
    g.prefs().setInt("LastLoginTime", kSavedNow - 10);  // not a first start
    g.prefs().setInt("EngryCount", 5);
    g.prefs().setInt(c.key, c.saved);
    size_t start = sb::logging::lineCount();
    GameManager* gm = nullptr;
    ASSERT_NO_THROW(gm = g.start());
    int64_t expected = c.expected;
    if (expected == -1)
      expected = std::string(c.key) == "Level" ? static_cast<int64_t>(gm->levelDatas.size())
                                               : static_cast<int64_t>(gm->intensifyItemDatas.size());
    const sb::FieldInfo* f = gm->type().findField(c.key);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(expected, f->get(*gm).get<int64_t>());
    EXPECT_EQ(expected, g.prefs().getInt(c.key));
    EXPECT_NE(std::string::npos, savedLogSince(start).find(c.key)) << savedLogSince(start);
  }
}

TEST(SavedValues, WinAtTheTopLevelChangesNothing) {
  FixedClock clock(kSavedNow);
  StartedGame g;
  g.prefs().setInt("Level", std::numeric_limits<int>::max());
  GameManager* gm = g.start();
  int top = gm->Level;
  for (int select : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), top}) {
    gm->selectLevel = select;
    gm->Win();  // no signed overflow looking for the next level
    EXPECT_EQ(top, gm->Level);
  }
  gm->Level = std::numeric_limits<int>::max();
  gm->selectLevel = std::numeric_limits<int>::min();
  gm->Win();
  EXPECT_EQ(std::numeric_limits<int>::max(), gm->Level);
}

// A save from the year 2500 used to stop energy for good; it now restarts the clock, and energy
// comes again from there.
TEST(SavedValues, AFutureClockStartsAgainAndEnergyComesBack) {
  StartedGame g;
  g.prefs().setInt("LastLoginTime", kYear2500);
  g.prefs().setInt("EngryCount", 2);
  {
    FixedClock clock(kSavedNow);
    GameManager* gm = g.start();
    EXPECT_EQ(2, gm->EngryCount);
    EXPECT_EQ(kSavedNow, gm->LastLoginTime);
    g.te->destroy(&gm->gameObject());
    g.te->step(0);
  }
  FixedClock later(kSavedNow + 600);
  GameManager* gm = g.start();
  ASSERT_NE(nullptr, gm);
  EXPECT_EQ(5, gm->EngryCount);
}

TEST(SavedValues, EquipmentWithMissingKeysIsLoggedAndRepairedOrLeftOut) {
  FixedClock clock(kSavedNow);
  StartedGame g;
  const std::string saved = R"([
    {"ID":1010000,"EquipID":101,"Name":"A","Quality":3,"Type":1,"Level":7,"ArmsAttribute":[1],"ArmsAttributeNum":[5]},
    {"ID":1010001,"Name":"B","Quality":2,"Type":1,"Level":4,"ArmsAttribute":[1],"ArmsAttributeNum":[5]},
    {"EquipID":101,"Name":"C","Quality":1,"Type":1,"Level":1,"ArmsAttribute":[1],"ArmsAttributeNum":[5]},
    {"ID":1010003,"EquipID":101,"Name":"D","Type":1,"ArmsAttribute":[1],"ArmsAttributeNum":[5]},
    {"Name":"E","Quality":2,"Type":1,"Level":3}
  ])";
  g.prefs().setString("MyEquipData", saved);
  size_t start = sb::logging::lineCount();
  GameManager* gm = g.start();
  std::string log = savedLogSince(start);
  ASSERT_EQ(4u, gm->myEquipDatas.size()) << log;
  EXPECT_EQ(101, gm->myEquipDatas[1].EquipID);  // from its ID, not 0
  EXPECT_EQ(1010001, gm->myEquipDatas[1].ID);
  EXPECT_EQ(4, gm->myEquipDatas[1].Level);
  EXPECT_EQ(1010002, gm->myEquipDatas[2].ID);  // the smallest free number of its template
  EXPECT_EQ(1, gm->myEquipDatas[3].Quality);   // missing quality and level: 1, as a new item
  EXPECT_EQ(1, gm->myEquipDatas[3].Level);
  EXPECT_EQ(saved, g.prefs().getString("MyEquipData.corrupt"));
  json written = json::parse(g.prefs().getString("MyEquipData"));
  ASSERT_EQ(4u, written.size());
  EXPECT_EQ(101, written[1]["EquipID"].get<int>());
  for (const char* item : {"item 1", "item 2", "item 3", "item 4"}) EXPECT_NE(std::string::npos, log.find(item)) << log;
  EXPECT_NE(std::string::npos, log.find("EquipID")) << log;
  EXPECT_EQ(std::string::npos, log.find("item 0")) << log;  // a complete record says nothing
}

// Bytes that are not UTF-8 in one saved item's name (a damaged sector, a tool that wrote another
// encoding) cost no item: every item is kept, the damaged name is its template's name again (or
// the readable rest, with U+FFFD, for an item of no template), the original text is kept under
// MyEquipData.corrupt and the repaired list is what is saved. An item that cannot be read at all
// is left out and the others stay.
TEST(SavedValues, EquipmentWithBadTextKeepsEveryReadableItem) {
  struct Case {
    const char* name;
    std::string saved;
    std::vector<int> keptIDs;
    std::vector<std::string> names;  // "" : the name of template 101
  };
  auto item = [](int id, int equipID, const std::string& name) {
    return R"({"ID":)" + std::to_string(id) + R"(,"EquipID":)" + std::to_string(equipID) + R"(,"Name":")" + name +
           R"(","Quality":2,"Type":1,"Level":3,"ArmsAttribute":[1],"ArmsAttributeNum":[5]})";
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"a stray byte",
       "[" + item(1010000, 101, "甲") + "," + item(1010001, 101, "破\xFF空") + "," + item(1010002, 101, "丙") + "]",
       {1010000, 1010001, 1010002},
       {"甲", "", "丙"}},
      {"a cut character and an overlong one",
       "[" + item(1010000, 101, "\xE7\xA0") + "," + item(1010001, 101, "\xC0\xAF") + "]",
       {1010000, 1010001},
       {"", ""}},
      {"no template to name it after",
       "[" +
           item(9990000, 999,
                "ab\x80"
                "c") +
           "," + item(1010000, 101, "甲") + "]",
       {9990000, 1010000},
       {"ab" + fffd + "c", "甲"}},
      {"one item of the wrong shape",
       "[" + item(1010000, 101, "甲") + R"(,{"ID":"x","EquipID":101},)" + item(1010002, 101, "丙") + "]",
       {1010000, 1010002},
       {"甲", "丙"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedClock clock(kSavedNow);
    StartedGame g;
    g.prefs().setString("MyEquipData", c.saved);
    g.prefs().setString("MyEquipedlist", "[1010000,0,0,0]");
    size_t start = sb::logging::lineCount();
    GameManager* gm = g.start();
    ASSERT_NE(nullptr, gm);
    std::string log = savedLogSince(start);
    std::string templateName;
    for (const Equip& t : gm->equipDatas)
      if (t.EquipID == 101) templateName = t.Name;
    ASSERT_FALSE(templateName.empty());
    std::vector<int> ids;
    std::vector<std::string> names;
    for (const Equip& e : gm->myEquipDatas) {
      ids.push_back(e.ID);
      names.push_back(e.Name);
    }
    std::vector<std::string> expected = c.names;
    for (std::string& n : expected)
      if (n.empty()) n = templateName;
    EXPECT_EQ(c.keptIDs, ids) << log;
    EXPECT_EQ(expected, names) << log;
    EXPECT_EQ(3, gm->myEquipDatas.front().Level);  // the rest of each item as it was saved
    EXPECT_EQ(c.saved, g.prefs().getString("MyEquipData.corrupt"));
    json written = json::parse(g.prefs().getString("MyEquipData"));  // valid UTF-8 again
    ASSERT_EQ(c.keptIDs.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(expected[i], written[i]["Name"].get<std::string>());
    EXPECT_EQ((std::vector<int>{1010000, 0, 0, 0}), gm->myEquipedList) << "the worn item is still worn";
    EXPECT_NE(std::string::npos, log.find("MyEquipData")) << log;
  }
}
