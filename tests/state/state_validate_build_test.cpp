// `skybreak validate` builds every shipped template and scene: a broken copy of the shipped
// assets is reported with the file and the object path; table keys no field reads and sprites a
// table implies are checked too.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "game.h"
#include "support/state_support.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The first string value anywhere in j for which pred holds.
std::string findString(const json& j, const std::function<bool(const std::string&)>& pred) {
  // The search is depth-first, and iterating a JSON object yields its values, so a key that
  // happens to satisfy pred is never returned.
  if (j.is_string() && pred(j.get<std::string>())) return j.get<std::string>();
  if (j.is_structured())
    for (const json& v : j) {
      std::string s = findString(v, pred);
      // An empty string means "no match below here", so the loop moves on to the next sibling. A
      // pred that accepts "" therefore cannot end the search.
      if (!s.empty()) return s;
    }
  return "";
}

// The edit changes the parsed tree in place and the whole file is then rewritten. Assigning
// through operator[] on a mutable json creates an absent key, which is how the cases below plant
// keys that nothing reads.
void editJson(const fs::path& file, const std::function<void(json&)>& edit) {
  json j = state_testing::readJson(file);
  edit(j);
  state_testing::writeJson(file, j);
}

// Takes a sprite out of an asset folder: its SVG source and the pictures rendered from it.
void removeSprite(const fs::path& assets, const std::string& sprite) {
  // Removing a file that is not there is no error, so a sprite lacking one of its files still goes
  // through.
  fs::remove(assets / (sprite + ".svg"));
  // Each folder directly under Raster mirrors the asset paths: "Art/UI/hub_bg" is also
  // Raster/1x/Art/UI/hub_bg.png. All of them must go, because a source without its picture is a
  // different report.
  for (const auto& d : fs::directory_iterator(assets / "Raster"))
    if (d.is_directory()) fs::remove(d.path() / (sprite + ".png"));
}

// The expected texts come from the breaking function itself, since several cases find the sprite,
// clip or row to break only by reading the copied files.
struct Case {
  const char* name;
  // Breaks the copy at `assets`; returns the texts the report must contain.
  std::function<std::vector<std::string>(const fs::path& assets)> breakIt;
};

}  // namespace

TEST(ValidateBuilds, BrokenTemplatesScenesAndArtAreReportedWithFileAndPath) {
  const Case cases[] = {
      {"mistyped field",
       [](const fs::path& a) {
         editJson(a / "Enemy/1001.json", [](json& j) { j["components"][0]["speeed"] = 1; });
         return std::vector<std::string>{"Enemy/1001.json", "unknown field", "speeed"};
       }},
      {"missing ship sprite",
       [](const fs::path& a) {
         json ship = state_testing::readJson(a / "Player/player1.json");
         // The first string in the template that has an SVG beside it counts as a sprite, so the
         // test names no particular picture.
         std::string sprite = findString(ship, [&](const std::string& s) { return fs::exists(a / (s + ".svg")); });
         // EXPECT rather than ASSERT: a failed ASSERT returns without a value, which does not
         // compile in a lambda that returns a vector.
         EXPECT_FALSE(sprite.empty());
         removeSprite(a, sprite);
         return std::vector<std::string>{"Player/player1", "missing sprite resource \"" + sprite + "\""};
       }},
      {"sprite source not rendered",
       [](const fs::path& a) {
         fs::remove(a / "Raster/1x/Art/UI/hub_bg.png");
         return std::vector<std::string>{"Art/UI/hub_bg.svg: has no rendered picture Raster/1x/Art/UI/hub_bg.png"};
       }},
      {"sprite source newer than its pictures",
       [](const fs::path& a) {
         // The time is set relative to the picture's own, so the result does not depend on the
         // order in which the copy wrote the two files.
         fs::last_write_time(a / "Art/UI/hub_bg.svg",
                             fs::last_write_time(a / "Raster/1x/Art/UI/hub_bg.png") + std::chrono::hours(1));
         return std::vector<std::string>{"Art/UI/hub_bg.svg: is newer than its rendered pictures"};
       }},
      {"sprite sources declaring sizes no sprite may have",
       [](const fs::path& a) {
         // Sizes far beyond any whole number a picture could have are reported as they are written.
         std::ofstream(a / "Art/huge.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e30" height="10"/>)";
         // With no width or height attribute the size is taken from the viewBox, here 1e300 by 5.
         std::ofstream(a / "Art/wide.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1e300 5"/>)";
         std::ofstream(a / "Art/sizeless.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg"/>)";
         return std::vector<std::string>{
             "Art/huge.svg: declares 1e+30x10 pixels; a sprite may be at most 4096 pixels a side",
             "Art/wide.svg: declares 1e+300x5 pixels", "Art/sizeless.svg: the SVG declares no size"};
       }},
      {"missing sound",
       [](const fs::path& a) {
         std::string clip, file;
         for (const auto& e : fs::recursive_directory_iterator(a)) {
           // Files under PlayerData are passed over, so the clip comes from a JSON file outside
           // the tables.
           if (e.path().extension() != ".json" || e.path().string().find("PlayerData") != std::string::npos) continue;
           clip = findString(state_testing::readJson(e.path()), [&](const std::string& s) {
             // The name must have a sound file on disk now; otherwise the removal below would
             // change nothing.
             return s.rfind("Sound/", 0) == 0 && (fs::exists(a / (s + ".wav")) || fs::exists(a / (s + ".ogg")));
           });
           if (!clip.empty()) {
             file = fs::relative(e.path(), a).replace_extension().generic_string();
             break;
           }
         }
         EXPECT_FALSE(clip.empty());
         // Both extensions are removed because the search accepted either one; a remaining file
         // could still satisfy the lookup.
         fs::remove(a / (clip + ".wav"));
         fs::remove(a / (clip + ".ogg"));
         return std::vector<std::string>{"missing clip resource \"" + clip + "\""};
       }},
      {"broken scene",
       [](const fs::path& a) {
         editJson(a / "Scenes/1.json", [](json& j) { j["objects"][0]["colour"] = "red"; });
         return std::vector<std::string>{"Scenes/1.json", "unknown key \"colour\""};
       }},
      {"scene key no scene has",
       [](const fs::path& a) {
         editJson(a / "Scenes/main.json", [](json& j) { j["music"] = "Sound/music_hub"; });
         return std::vector<std::string>{"Scenes/main.json: unknown top-level key \"music\""};
       }},
      {"table key no field reads",
       [](const fs::path& a) {
         editJson(a / "PlayerData/EnemyPlaneData.json", [](json& j) {
           // The value moves to a key that differs only in letter case, which shows that keys are
           // matched case-sensitively.
           j[0]["Exp"] = j[0]["exp"];
           j[0].erase("exp");
         });
         return std::vector<std::string>{"PlayerData/EnemyPlaneData: row 0: key \"Exp\" is read by no field"};
       }},
      {"nested table key no field reads",
       [](const fs::path& a) {
         // Indexes in the report count from 0 just as in this edit: [1], [2] and [0] become row 1,
         // Turnlist[2] and PlaneDatalist[0].
         editJson(a / "PlayerData/GameLevelData.json", [](json& j) { j[1]["Turnlist"][2]["PlaneDatalist"][0]["count"] = 3; });
         return std::vector<std::string>{"PlayerData/GameLevelData: row 1: Turnlist[2]: PlaneDatalist[0]: key \"count\""};
       }},
      {"missing font",
       [](const fs::path& a) {
         fs::remove(a / "Font/main.ttc");
         return std::vector<std::string>{"missing font resource \"Font/main\""};
       }},
      {"missing equipment icon",
       [](const fs::path& a) {
         // The last row is used, so its reported number is the table size minus 1, and its icon is
         // named after its EquipID.
         json equips = state_testing::readJson(a / "PlayerData/EquipData.json");
         std::string id = std::to_string(equips.back()["EquipID"].get<int>());
         removeSprite(a, "EquipIcon/" + id);
         return std::vector<std::string>{"PlayerData/EquipData: row " + std::to_string(equips.size() - 1) +
                                         ": needs the sprite EquipIcon/" + id};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Folder and copy are made anew for each case, so one breakage cannot show up in the report of
    // the next.
    testing_support::TempDir dir;
    fs::path assets = dir.path() / "assets";
    fs::copy(testing_support::shippedAssets(), assets, fs::copy_options::recursive);
    std::vector<std::string> expected = c.breakIt(assets);
    std::ostringstream out;
    // One breakage may raise several problems, so only a minimum is required; the texts below tell
    // whether the right one was found.
    EXPECT_GE(validateAssets(assets, out), 1);
    for (const std::string& e : expected) EXPECT_NE(std::string::npos, out.str().find(e)) << e << "\n" << out.str();
  }
}
