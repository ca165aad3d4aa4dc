// The asset checker behind `skybreak validate`: every data requirement the game places on its
// configuration tables, each problem printed as "resource: row N: problem".
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "game.h"
#include "platform/engine.h"
#include "platform/render/picture_header.h"
#include "platform/resources.h"
#include "platform/ui/graphic.h"
#include "state/attributes.h"
#include "state/config_tables.h"
#include "state/records.h"

namespace {

constexpr int kMinExpRows = 45;       // battle levels a battle can reach, with room to spare
constexpr int kMaxQuality = 5;        // merging stops at quality 5 (four attribute lines)
constexpr int kMaxEquipLevel = 50;    // level cap of a quality-5 item
constexpr int kTalentTypes = 3;
constexpr int kShips = 3;             // the plane screens show ships 1 to 3
// 214747 x 10000 + 9999 is 2147479999, just under the int limit of 2147483647; with 214748 the
// same n would overflow.
constexpr int kMaxEquipID = 214747;   // owned item IDs are EquipID x 10000 + n and must fit an int

// Reads the tables and collects what is wrong with them. A problem is one or more lines on the
// output stream plus one step of the counter, and that counter is what the whole run returns.
// Reading a table also records which rows failed, so the tables must be read before the checks
// that ask unreadable().
class Checker {
 public:
  // The stream is held by reference, so it must outlive the checker.
  Checker(const std::filesystem::path& root, std::ostream& out) : res_(root), root_(root), out_(out) {}

  void problem(const std::string& resource, const std::string& what) {
    out_ << resource << ": " << what << "\n";
    ++count_;
  }
  // A problem whose message already names its file.
  void problem(const std::string& what) {
    out_ << what << "\n";
    ++count_;
  }
  // Row numbers count from 0, as positions in the JSON array; levels and turns in the messages
  // count from 1.
  static std::string row(size_t i) { return "row " + std::to_string(i); }
  int count() const { return count_; }

  // Reads a top-level array row by row: every unreadable row is reported; nullopt when the whole
  // resource is unusable (missing, malformed, not a list).
  template <class R>
  std::optional<std::vector<R>> table(const char* resource) {
    // A missing or malformed resource is already reported and counted by parsed(), so the caller
    // only has to pass the nullopt on.
    std::optional<nlohmann::json> j = parsed(resource);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
      problem(resource, std::string("expected a list at the top level, got ") + record_json::kindName(*j));
      return std::nullopt;
    }
    // Sized up front so that index i here is index i in the JSON. A row that fails to read keeps
    // its slot instead of being dropped; otherwise the later row numbers would shift and the
    // unreadable marks would point at the wrong rows.
    std::vector<R> rows(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      // Runs before the row is converted, so a misspelled key is reported even when the conversion
      // of the same row then fails.
      unreadKeys<R>(resource, row(i) + ": ", (*j)[i]);
      try {
        from_json((*j)[i], rows[i]);
      } catch (const RecordError& e) {
        problem(resource, row(i) + ": " + e.what());
        // The mark lets later checks skip this row, whose fields cannot be relied on and would
        // only produce follow-up problems.
        unreadable_[resource].insert(i);
      }
    }
    return rows;
  }

  // The counterpart of table() for a resource that is one record instead of a list. There are no
  // rows to mark, so any read failure makes the whole result nullopt.
  template <class R>
  std::optional<R> object(const char* resource) {
    std::optional<nlohmann::json> j = parsed(resource);
    if (!j) return std::nullopt;
    unreadKeys<R>(resource, "", *j);
    try {
      return config::readObject<R>(resource, *j);
    } catch (const ConfigError& e) {
      // The error text is printed as it stands, without putting the resource name in front of it.
      out_ << e.what() << "\n";
      ++count_;
    }
    return std::nullopt;
  }

  // A row already reported as unreadable; later checks skip it.
  bool unreadable(const char* resource, size_t i) const {
    auto it = unreadable_.find(resource);
    return it != unreadable_.end() && it->second.count(i) > 0;
  }

  bool templateExists(const std::string& path) { return res_.exists(path, sb::ResourceKind::Template); }
  // The parsed template, or nullptr when it is missing or malformed (reported elsewhere).
  const nlohmann::json* templateJson(const std::string& path) {
    // The result points at what Resources returns by reference, so the caller does not own it and
    // must not free it. A parse error becomes nullptr, which lets a caller treat a broken template
    // like a missing one.
    try {
      return templateExists(path) ? &res_.templateJson(path) : nullptr;
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  bool spriteExists(const std::string& path) { return res_.exists(path, sb::ResourceKind::Sprite); }

  // Keys of a record's JSON that no field of R reads (a key spelled "Exp" where the field is
  // "exp" would silently keep the default). Records inside lists are checked with their own type.
  template <class R>
  void unreadKeys(const char* resource, const std::string& at, const nlohmann::json& j) {
    // Only an object has keys to compare; a row of another kind is left to the conversion that
    // follows.
    if (!j.is_object()) return;
    // Turning a default record into JSON gives the list of its field names, so no second list has
    // to be kept here. It also means that a field the record's conversion to JSON leaves out would
    // be reported as unread. The comparison is exact, upper and lower case included.
    const nlohmann::json known = R{};
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!known.contains(it.key())) {
        std::string fields;
        for (auto k = known.begin(); k != known.end(); ++k) fields += (fields.empty() ? "" : ", ") + k.key();
        problem(resource, at + "key \"" + it.key() + "\" is read by no field (the fields are " + fields + ")");
      }
    }
    // Nested records are followed down from level to turn to enemy group, and the prefix grows on
    // the way: "row 2: " becomes "row 2: Turnlist[0]: " and then "row 2: Turnlist[0]:
    // PlaneDatalist[1]: ". The contains() test has to come first, because indexing a const JSON
    // object with an absent key is undefined.
    if constexpr (std::is_same_v<R, LevelData>) {
      if (j.contains("Turnlist") && j["Turnlist"].is_array())
        for (size_t t = 0; t < j["Turnlist"].size(); ++t)
          unreadKeys<TurnData>(resource, at + "Turnlist[" + std::to_string(t) + "]: ", j["Turnlist"][t]);
    }
    // The recursion ends one step below this, since EnemyData matches neither of the two branches.
    if constexpr (std::is_same_v<R, TurnData>) {
      if (j.contains("PlaneDatalist") && j["PlaneDatalist"].is_array())
        for (size_t g = 0; g < j["PlaneDatalist"].size(); ++g)
          unreadKeys<EnemyData>(resource, at + "PlaneDatalist[" + std::to_string(g) + "]: ", j["PlaneDatalist"][g]);
    }
  }
  // Lets a check be skipped as a whole when the asset tree lacks the folder, instead of reporting
  // each file in it as missing.
  bool hasFolder(const char* name) const { return std::filesystem::is_directory(root_ / name); }

 private:
  // Joins fetching the text and parsing it, so that a failure in either step is printed and
  // counted once and comes back as nullopt.
  std::optional<nlohmann::json> parsed(const char* resource) {
    try {
      return config::parse(resource, config::resourceText(res_, resource));
    } catch (const ConfigError& e) {
      out_ << e.what() << "\n";
      ++count_;
    }
    return std::nullopt;
  }

  sb::Resources res_;
  std::filesystem::path root_;
  std::ostream& out_;
  int count_ = 0;
  // Resource name to the indices of its rows that could not be read; filled by table() and asked
  // through unreadable().
  std::map<std::string, std::set<size_t>> unreadable_;
};

// The three kinds do not overlap and leave gaps: 1010, 2006 and 3000 belong to none of them and
// are reported by checkLevels. The first boss number is 3001.
bool isRegular(int m) { return m >= 1001 && m <= 1009; }
bool isElite(int m) { return m >= 2001 && m <= 2005; }
bool isBoss(int m) { return m > 3000; }

void checkPlayerData(Checker& c, const std::vector<PlayerData>& rows) {
  const char* r = config::kPlayerData;
  // Row 1 is tracked apart from the other ships because its absence has a message of its own; the
  // loop at the end therefore starts at 2.
  bool hasFirst = false;
  std::set<int> ships;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (c.unreadable(r, i)) continue;
    if (rows[i].ID == 1) hasFirst = true;
    ships.insert(rows[i].ID);
    if (rows[i].HP <= 0) c.problem(r, Checker::row(i) + ": HP must be above 0");
    if (rows[i].Atk <= 0) c.problem(r, Checker::row(i) + ": Atk must be above 0");
    if (rows[i].Def < 0) c.problem(r, Checker::row(i) + ": Def must not be negative");
  }
  if (!hasFirst) c.problem(r, "no row with ID 1 (the ship every battle uses)");
  for (int id = 2; id <= kShips; ++id)
    if (!ships.count(id))
      c.problem(r, "no row with ID " + std::to_string(id) + " (the plane screens show ships 1 to " + std::to_string(kShips) + ")");
}

// Tests a fixed minimum length. Whether the curve is long enough for the waves actually configured
// is worked out in checkExpReach.
void checkExp(Checker& c, const std::vector<ExpData>& rows) {
  const char* r = config::kExpData;
  if (rows.size() < static_cast<size_t>(kMinExpRows))
    c.problem(r, "only " + std::to_string(rows.size()) + " rows; a battle needs at least " + std::to_string(kMinExpRows));
  for (size_t i = 0; i < rows.size(); ++i)
    if (!c.unreadable(r, i) && rows[i].Exp <= 0) c.problem(r, Checker::row(i) + ": Exp must be above 0");
}

// The 22 skill numbers, 1 to 11 and then 101 to 111. The order matters: checkButtleData replaces
// the first entry and relies on it being skill 1.
std::vector<int> skillIds() {
  std::vector<int> ids;
  for (int i = 1; i <= 11; ++i) ids.push_back(i);
  for (int i = 101; i <= 111; ++i) ids.push_back(i);
  return ids;
}

void checkButtleData(Checker& c, const std::vector<PlayerButtleData>& rows) {
  const char* r = config::kPlayerButtleData;
  std::vector<int> needed = skillIds();
  needed[0] = 1001;  // the main gun's row
  // ID to the first row carrying it. emplace leaves an existing entry alone, so a repeated ID is
  // reported against the earlier row and that row stays the one whose values are counted below.
  std::map<int, size_t> first;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (c.unreadable(r, i)) continue;
    if (!first.emplace(rows[i].ID, i).second)
      c.problem(r, Checker::row(i) + ": ID " + std::to_string(rows[i].ID) + " repeats row " +
                       std::to_string(first[rows[i].ID]) + " (only the first is used)");
  }
  // Only the row that is used for an ID is measured; a repeat with too few values is reported as a
  // repeat and nothing more.
  for (int id : needed) {
    auto it = first.find(id);
    if (it == first.end()) {
      c.problem(r, "no row with ID " + std::to_string(id));
    } else if (rows[it->second].valuelist.size() < 5) {
      c.problem(r, Checker::row(it->second) + ": ID " + std::to_string(id) + " has " +
                       std::to_string(rows[it->second].valuelist.size()) + " values, needs 5 (one per level)");
    }
  }
}

// The Attack, Def and Hp of a step must be the sums of all steps up to it, because shipStats adds
// the totals of a single row, the last one bought, and never sums the table itself. Steps of Type
// 1 value 5, Type 3 value 20 and Type 2 value 1 must read 5/0/0, then 5/0/20, then 5/1/20 as
// Attack/Def/Hp.
void checkTalents(Checker& c, const std::vector<IntensifyItemData>& rows) {
  const char* r = config::kIntensifyItemDatas;
  int64_t atk = 0, hp = 0, def = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (c.unreadable(r, i)) continue;
    const IntensifyItemData& t = rows[i];
    if (t.Type < 1 || t.Type > kTalentTypes) {
      c.problem(r, Checker::row(i) + ": Type " + std::to_string(t.Type) + " is not 1, 2 or 3");
      // A skipped row adds nothing to the sums, so one bad Type can make the rows after it
      // mismatch as well; correct the first reported row before looking at the later ones.
      continue;
    }
    if (t.price < 0) c.problem(r, Checker::row(i) + ": price must not be negative");
    (t.Type == 1 ? atk : t.Type == 2 ? def : hp) += static_cast<int64_t>(t.value);
    // All three totals are compared at every step, since a step must also carry forward the two it
    // does not raise.
    if (t.Attack != atk || t.Def != def || t.Hp != hp)
      c.problem(r, Checker::row(i) + ": running totals Attack/Def/Hp " + std::to_string(t.Attack) + "/" +
                       std::to_string(t.Def) + "/" + std::to_string(t.Hp) + " do not match the steps so far (" +
                       std::to_string(atk) + "/" + std::to_string(def) + "/" + std::to_string(hp) + ")");
  }
}

void checkEquip(Checker& c, const std::vector<Equip>& rows) {
  const char* r = config::kEquipData;
  // Has to return here: the checks below read the first row directly.
  if (rows.empty()) {
    c.problem(r, "no equipment templates (the first is granted at first start)");
    return;
  }
  if (rows[0].EquipID != 101) c.problem(r, "row 0: the first template must have EquipID 101, has " + std::to_string(rows[0].EquipID));
  if (!c.unreadable(r, 0) && rows[0].Type != 1)
    c.problem(r, "row 0: the first template is worn in slot 1 at first start, so its Type must be 1, has " +
                     std::to_string(rows[0].Type));
  // EquipID to the first row with it, so that a repeat can name the row it collides with.
  std::map<int, size_t> seen;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (c.unreadable(r, i)) continue;
    const Equip& e = rows[i];
    std::string at = Checker::row(i) + " (EquipID " + std::to_string(e.EquipID) + ")";
    if (!seen.emplace(e.EquipID, i).second) c.problem(r, at + ": EquipID repeats row " + std::to_string(seen[e.EquipID]));
    if (e.EquipID <= 0 || e.EquipID > kMaxEquipID)
      c.problem(r, at + ": EquipID must be 1 to " + std::to_string(kMaxEquipID) + " (owned items are numbered EquipID x 10000 + n)");
    if (e.Type < 1 || e.Type > 4) c.problem(r, at + ": Type " + std::to_string(e.Type) + " is not a slot 1 to 4");
    // The two lists are parallel, attribute k taking value k, so unequal lengths leave an
    // attribute without a number or a number without an attribute.
    if (e.ArmsAttribute.size() != e.ArmsAttributeNum.size())
      c.problem(r, at + ": " + std::to_string(e.ArmsAttribute.size()) + " attributes but " +
                       std::to_string(e.ArmsAttributeNum.size()) + " values");
    // The four lines here follow from kMaxQuality - 1: quality 1 has none and each merge up to
    // quality 5 adds one.
    if (e.ArmsAttribute.size() < static_cast<size_t>(kMaxQuality - 1))
      c.problem(r, at + ": " + std::to_string(e.ArmsAttribute.size()) + " attributes; quality " +
                       std::to_string(kMaxQuality) + " unlocks " + std::to_string(kMaxQuality - 1));
    for (size_t k = 0; k < e.ArmsAttribute.size(); ++k)
      if (!findArmsAttribute(e.ArmsAttribute[k]))
        c.problem(r, at + ": ArmsAttribute[" + std::to_string(k) + "] = " + std::to_string(e.ArmsAttribute[k]) +
                         " is not an attribute id 1 to 46");
  }
}

// Takes both tables as optionals, because either can be unusable while the other is still worth
// checking.
void checkPrices(Checker& c, const std::optional<EquipUpgradeData>& up, const std::optional<std::vector<EquipMainNum>>& main) {
  if (up && up->Price.size() < static_cast<size_t>(kMaxEquipLevel))
    c.problem(config::kEquipUpgradeData, "Price has " + std::to_string(up->Price.size()) +
                                             " entries; raising an item to level " + std::to_string(kMaxEquipLevel) +
                                             " needs " + std::to_string(kMaxEquipLevel));
  if (!main) return;
  if (main->size() < 3) c.problem(config::kEquipMainNumData, "needs 3 rows (attack, defence, hit points), has " + std::to_string(main->size()));
  // Bounded by the table's size as well as by 3: a short table gets the message about missing rows
  // without being read past its end, and rows beyond the third are not looked at.
  for (size_t i = 0; i < main->size() && i < 3; ++i)
    if ((*main)[i].MainNum.size() < static_cast<size_t>(kMaxEquipLevel))
      c.problem(config::kEquipMainNumData, Checker::row(i) + ": MainNum has " + std::to_string((*main)[i].MainNum.size()) +
                                               " entries, needs " + std::to_string(kMaxEquipLevel));
}

// Rows are indexed by the number of cleared levels, which starts at 0, so 10 levels need 11 rows.
// When the level table could not be read the caller passes 0, and a single row is enough.
void checkBoxGold(Checker& c, const std::vector<BoxGoldData>& rows, size_t levels) {
  const char* r = config::kBoxGoldData;
  if (rows.size() < levels + 1)
    c.problem(r, std::to_string(rows.size()) + " rows; every cleared-level count 0 to " + std::to_string(levels) + " needs one");
  for (size_t i = 0; i < rows.size(); ++i)
    if (!c.unreadable(r, i) && (rows[i].Min < 0 || rows[i].Min > rows[i].Max))
      c.problem(r, Checker::row(i) + ": needs 0 <= Min <= Max, has " + std::to_string(rows[i].Min) + ".." + std::to_string(rows[i].Max));
}

void checkSkills(Checker& c, const std::vector<SkillData>& rows) {
  const char* r = config::kSkillData;
  // Skill and level to the first row that describes them; the last loop uses it to find the gaps.
  std::map<std::pair<int, int>, size_t> at;
  std::map<int, std::pair<int, size_t>> assist;  // skill -> (AssistID of its first row, row)
  std::set<int> known;
  for (int id : skillIds()) known.insert(id);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (c.unreadable(r, i)) continue;
    const SkillData& s = rows[i];
    std::string where = Checker::row(i) + " (ID " + std::to_string(s.ID) + " level " + std::to_string(s.Level) + ")";
    if (!known.count(s.ID)) {
      c.problem(r, where + ": not a skill 1 to 11 or 101 to 111");
      // Nothing more can be tested for an unknown ID, since the expected Type and the assist rule
      // both follow from it.
      continue;
    }
    // A row with a wrong Level still goes into the map below. That cannot hide a gap, because the
    // closing loop asks only for levels 1 to 5.
    if (s.Level < 1 || s.Level > 5) c.problem(r, where + ": Level must be 1 to 5");
    if (!at.emplace(std::make_pair(s.ID, s.Level), i).second)
      c.problem(r, where + ": repeats row " + std::to_string(at[{s.ID, s.Level}]));
    int type = s.ID <= 11 ? 1 : 2;
    if (s.Type != type) c.problem(r, where + ": Type must be " + std::to_string(type));
    if (s.Des.empty()) c.problem(r, where + ": Des (the card text) is empty");
    // The first readable row of a skill sets the AssistID that its other levels must repeat. The
    // range test further down runs only on that first row, so a wrong number shared by all five
    // levels is reported once and not five times.
    auto [it, fresh] = assist.emplace(s.ID, std::make_pair(s.AssistID, i));
    if (!fresh && it->second.first != s.AssistID)
      c.problem(r, where + ": AssistID " + std::to_string(s.AssistID) + " differs from row " +
                       std::to_string(it->second.second) + " (" + std::to_string(it->second.first) + ")");
    if (fresh && type == 1 && (s.AssistID < 101 || s.AssistID > 111))
      c.problem(r, where + ": AssistID " + std::to_string(s.AssistID) + " is not a passive skill 101 to 111");
  }
  // 22 skills at 5 levels each make 110 required pairs, and each absent pair gets its own message.
  for (int id : skillIds())
    for (int lv = 1; lv <= 5; ++lv)
      if (!at.count({id, lv})) c.problem(r, "no row for skill " + std::to_string(id) + " level " + std::to_string(lv));
}

// Checks each level turn by turn, then the rules tying its last two turns together. On the way it
// gathers the longest turn count, for the spawn intervals, and the models in use, for the object
// templates; both are tested once after the loop.
void checkLevels(Checker& c, const std::vector<LevelData>& levels, const std::map<int, size_t>& enemyIds,
                 const std::optional<std::vector<ConstantData>>& constants) {
  const char* r = config::kGameLevelData;
  if (levels.empty()) c.problem(r, "no levels");
  size_t longest = 0;
  std::set<int> models;
  for (size_t li = 0; li < levels.size(); ++li) {
    if (c.unreadable(r, li)) continue;
    const LevelData& lv = levels[li];
    std::string where = Checker::row(li) + " (level " + std::to_string(li + 1) + ")";
    longest = std::max(longest, lv.Turnlist.size());
    if (lv.Turnlist.empty()) {
      c.problem(r, where + ": no turns");
      // The checks after the turn loop read the last turn, which does not exist here.
      continue;
    }
    for (size_t ti = 0; ti < lv.Turnlist.size(); ++ti) {
      const TurnData& t = lv.Turnlist[ti];
      std::string tw = where + " turn " + std::to_string(ti + 1);
      if (t.PlaneDatalist.empty()) c.problem(r, tw + ": no enemy groups");
      // Models seen in this turn only; the same model may appear again in another turn.
      std::set<int> inTurn;
      for (size_t gi = 0; gi < t.PlaneDatalist.size(); ++gi) {
        const EnemyData& g = t.PlaneDatalist[gi];
        std::string gw = tw + " group " + std::to_string(gi);
        // An empty map means the enemy table could not be read or has no usable rows, which is
        // reported on its own; without this test each group of each level would be reported too.
        if (!enemyIds.empty() && !enemyIds.count(g.id))
          c.problem(r, gw + ": id " + std::to_string(g.id) + " is not in " + config::kEnemyPlaneData);
        if (!isRegular(g.model) && !isElite(g.model) && !isBoss(g.model))
          c.problem(r, gw + ": model " + std::to_string(g.model) + " is not 1001-1009, 2001-2005 or a boss above 3000");
        if (!inTurn.insert(g.model).second) c.problem(r, gw + ": model " + std::to_string(g.model) + " heads two groups of the turn");
        if (g.num < 1) c.problem(r, gw + ": num " + std::to_string(g.num) + " must be at least 1");
        // Turn indices start at 0, so ti + 1 equals the size at the last turn and the boss is
        // accepted there alone. In a level of 5 turns a boss at index 3 is reported, at index 4 it
        // is not.
        if (isBoss(g.model) && ti + 1 < lv.Turnlist.size())
          c.problem(r, gw + ": boss " + std::to_string(g.model) +
                           " before the last turn; its death wins the battle and the turns after it are never played");
        models.insert(g.model);
      }
    }
    const TurnData& last = lv.Turnlist.back();
    bool bossLast = std::any_of(last.PlaneDatalist.begin(), last.PlaneDatalist.end(), [](const EnemyData& g) { return isBoss(g.model); });
    if (!bossLast) c.problem(r, where + ": the last turn holds no boss, so the level can never be won");
    // Adds up ships, not groups: two boss groups of one each give 2, and so does one group with
    // num 2. A negative num counts as 0 so that it cannot cancel out another group.
    int64_t bosses = 0;
    for (const EnemyData& g : last.PlaneDatalist)
      if (isBoss(g.model)) bosses += std::max(g.num, 0);
    if (bosses > 1)
      c.problem(r, where + ": the last turn holds " + std::to_string(bosses) +
                       " bosses; the first boss's death wins the battle, so it must hold one");
    // The size is tested first because it is unsigned: with a single turn, size() - 2 would wrap
    // round to a huge index.
    if (lv.Turnlist.size() < 2 || lv.Turnlist[lv.Turnlist.size() - 2].PlaneDatalist.empty())
      c.problem(r, where + ": the turn before the boss needs an enemy group (the boss's minions take its stats)");
  }
  if (constants) {
    // Points into the constants table at the first row with the wanted ID; it stays null when
    // there is none.
    const ConstantData* spawn = nullptr;
    for (const ConstantData& k : *constants)
      if (k.ID == config::kSpawnIntervalsId) { spawn = &k; break; }
    if (!spawn)
      c.problem(config::kConstantData, "no row with ID " + std::to_string(config::kSpawnIntervalsId) + " (spawn interval per turn)");
    else if (spawn->Value.size() < longest)
      c.problem(config::kConstantData, "ID " + std::to_string(config::kSpawnIntervalsId) + " has " +
                                           std::to_string(spawn->Value.size()) + " intervals; the longest level has " +
                                           std::to_string(longest) + " turns");
  }
  // Models come from a set, so a missing template is reported once however many levels use it.
  if (c.hasFolder("Enemy"))
    for (int m : models)
      if (!c.templateExists("Enemy/" + std::to_string(m)))
        c.problem(r, "model " + std::to_string(m) + " has no object template Enemy/" + std::to_string(m));
}

// A boss calls in a minion of its template's `monster` every 2 s: the template must exist, and the
// carrier 3002 places it at a top corner like a diver, so its minion must be a 1002 kind.
void checkBossMinions(Checker& c, const std::vector<LevelData>& levels) {
  // Collected into a set first, so each boss template is examined once even if several levels end
  // with the same boss.
  std::set<int> bosses;
  for (const LevelData& lv : levels)
    for (const TurnData& t : lv.Turnlist)
      for (const EnemyData& g : t.PlaneDatalist)
        if (isBoss(g.model)) bosses.insert(g.model);
  for (int b : bosses) {
    const std::string path = "Enemy/" + std::to_string(b);
    const nlohmann::json* boss = c.templateJson(path);
    // A template that is missing or broken is passed over here, because checkLevels reports the
    // missing one and checkBuilds the broken one.
    if (!boss || !boss->contains("components") || !(*boss)["components"].is_array()) continue;
    for (const nlohmann::json& comp : (*boss)["components"]) {
      if (!comp.is_object() || !comp.contains("monster") || !comp["monster"].is_string()) continue;
      const std::string minion = comp["monster"].get<std::string>();
      if (minion.empty()) continue;
      const nlohmann::json* m = c.templateJson(minion);
      if (!m) {
        c.problem(path, "its minion template " + minion + " does not exist");
        continue;
      }
      // Any other boss is done once its minion template is known to exist; the kind of minion
      // matters only for the carrier.
      if (b != 3002) continue;
      bool diver = false;
      if (m->contains("components") && (*m)["components"].is_array())
        for (const nlohmann::json& mc : (*m)["components"])
          if (mc.is_object() && mc.value("type", std::string()) == "Enemy1002") diver = true;
      if (!diver) c.problem(path, "its minion " + minion + " must carry an Enemy1002 (placed at a top corner as a diver)");
    }
  }
}

// Every kill before the boss at the best experience card must stay within the curve: the ship reads
// the row of its current battle level at every kill, so the curve needs a row beyond the highest
// level a level's regular waves can bring.
void checkExpReach(Checker& c, const std::vector<ExpData>& exp, const std::vector<LevelData>& levels,
                   const std::vector<EnemyPlaneData>& enemies, const std::vector<PlayerButtleData>* buttle) {
  // emplace keeps the first row of a repeated enemy id, in line with the id map built in
  // validateAssets.
  std::map<int, int> expOf;
  for (const EnemyPlaneData& e : enemies) expOf.emplace(e.id, e.exp);
  // The card's values are percentages, so 50 becomes a bonus of 0.5. Only the first row with ID
  // 101 is read, and without the table the bonus stays 0.
  double bonus = 0;  // the experience card's highest value
  if (buttle)
    for (const PlayerButtleData& b : *buttle)
      if (b.ID == 101) {
        for (float v : b.valuelist) bonus = std::max(bonus, static_cast<double>(v) / 100.0);
        break;
      }
  for (size_t li = 0; li < levels.size(); ++li) {
    if (c.unreadable(config::kGameLevelData, li) || levels[li].Turnlist.empty()) continue;
    double total = 0;
    // The condition ti + 1 < size leaves out the last turn, the one that holds the boss.
    for (size_t ti = 0; ti + 1 < levels[li].Turnlist.size(); ++ti)
      for (const EnemyData& g : levels[li].Turnlist[ti].PlaneDatalist) {
        auto it = expOf.find(g.id);
        // Groups with an unknown id or no ships add nothing; both are reported by checkLevels.
        if (it != expOf.end() && g.num > 0) total += static_cast<double>(g.num) * it->second;
      }
    double left = total * (1 + bonus);
    // Pays for one battle level after another. With rows of 50, 60 and 70, an amount of 150 leaves
    // 100, then 40, and stops at index 2, which exists. An amount of 180 leaves 130, 70 and
    // finally 0, and ends at index 3, past the table. A row that is not above 0 stops the walk;
    // checkExp reports it.
    size_t k = 0;
    while (k < exp.size() && exp[k].Exp > 0 && left >= exp[k].Exp) left -= exp[k++].Exp;
    // Using up the last row exactly counts as too far, because the ship would then look for the
    // row after it.
    if (k >= exp.size())
      c.problem(config::kExpData, std::to_string(exp.size()) + " rows; the waves of level " + std::to_string(li + 1) +
                                      " give up to " + std::to_string(static_cast<int64_t>(total * (1 + bonus))) +
                                      " experience before the boss, past the last row");
  }
}

// Every object template and scene is built once in a scratch engine, as a copy or a scene load
// would build it (nothing is woken): a mistyped field, a value of the wrong kind, a missing
// sprite, clip or template is reported with the file and the object path.
void checkBuilds(Checker& c, const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<std::string> templates, scenes;
  // Passed to the directory walk so that an error ends the loop instead of throwing.
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    // A resource name is the path below the root without its extension and with forward slashes,
    // whatever the platform: Enemy/1001.json becomes Enemy/1001.
    std::string rel = fs::relative(it->path(), root).replace_extension().generic_string();
    std::string top = rel.substr(0, rel.find('/'));
    // Files lying directly in the root and the PlayerData and Settings folders hold no object
    // templates or scenes.
    if (top == "PlayerData" || top == "Settings" || rel.find('/') == std::string::npos) continue;
    // Drops the 7 characters of "Scenes/", since checkScene and sceneJson are called with the name
    // below that folder.
    if (top == "Scenes") scenes.push_back(rel.substr(7));
    else templates.push_back(rel);
  }
  // A directory walk has no fixed order; sorting makes two runs over the same assets print the
  // same report.
  std::sort(templates.begin(), templates.end());
  std::sort(scenes.begin(), scenes.end());
  sb::Engine scratch(gameRegistry(), sb::Resources(root), nullptr, 1);
  // Runs one build and turns whatever it throws into a problem, so one bad file does not stop the
  // rest from being checked. The specific handlers stand before the general one, which would
  // otherwise catch their errors first. A LoadError is printed as it is, while the others get the
  // name of the file put in front.
  auto build = [&](const std::string& what, auto&& fn) {
    try {
      fn();
    } catch (const sb::LoadError& e) {
      c.problem(e.what());
    } catch (const sb::ResourceError& e) {
      c.problem(what + ": " + e.what());
    } catch (const std::exception& e) {
      c.problem(what, std::string("cannot be built: ") + e.what());
    }
  };
  for (const std::string& t : templates) build(t, [&] { scratch.checkTemplate(t); });
  for (const std::string& sc : scenes) build("Scenes/" + sc, [&] { scratch.checkScene(sc); });

  // The font of every label (the game's own when a label names none) must be among the assets:
  // the game looks in no system folder for one.
  std::map<std::string, std::string> fonts;  // font resource -> the first file with a label using it
  // Walked with a list of its own, not by recursion: a file may nest its values as deep as it
  // likes (a scene 50,000 objects deep is refused above, and must not take the checker down here).
  std::vector<const nlohmann::json*> todo;
  // Visits every value of one file and notes the font of each object whose type is Text. Since
  // emplace keeps the first entry, a font stays linked to the first file that uses it, templates
  // coming before scenes.
  auto labelsIn = [&](const nlohmann::json& j, const std::string& file) {
    // The list is shared between calls, so it is reset here; this also clears what an earlier file
    // left behind if its walk was cut short by an exception.
    todo.assign(1, &j);
    while (!todo.empty()) {
      const nlohmann::json& v = *todo.back();
      todo.pop_back();
      if (v.is_object()) {
        if (auto t = v.find("type"); t != v.end() && *t == "Text") {
          auto f = v.find("font");
          // A font that is absent or is not a string counts as the default font, so that one is
          // checked too as soon as any label relies on it.
          fonts.emplace(f != v.end() && f->is_string() ? f->get<std::string>() : sb::Text::kDefaultFont, file);
        }
      }
      // True for arrays and objects alike; iterating over an object yields its values, so labels
      // at any depth are reached.
      if (v.is_structured())
        for (const nlohmann::json& child : v) todo.push_back(&child);
    }
  };
  auto quietly = [](auto&& fn) {
    try {
      fn();
    } catch (const std::exception&) {  // a file that cannot be read is reported above
    }
  };
  for (const std::string& t : templates) quietly([&] { labelsIn(scratch.resources().templateJson(t), t); });
  for (const std::string& sc : scenes)
    quietly([&] { labelsIn(scratch.resources().sceneJson(sc), "Scenes/" + sc); });
  for (const auto& entry : fonts) {
    const std::string& font = entry.first;  // a name of its own: clang 14 captures no structured binding
    // Each font is tested once, under the name of the first file using it, however many labels
    // share it.
    build(entry.second, [&] { scratch.resources().check(font, sb::ResourceKind::Font); });
  }
}

// The SVG sprite sources: each declares a size a sprite may have and has its pictures rendered
// (the game reads only those; the build renders them with tools/raster_sprites.py).
void checkSpriteSources(Checker& c, const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> sources;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    // The top-level Raster folder holds the rendered pictures, not sources, so the walk does not
    // enter it. The call must come before the iterator moves on; a folder of the same name deeper
    // down is still searched.
    if (it.depth() == 0 && it->is_directory() && it->path().filename() == "Raster") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".svg") sources.push_back(it->path());
  }
  std::sort(sources.begin(), sources.end());
  for (const fs::path& p : sources) {
    std::string rel = fs::relative(p, root).generic_string();
    std::ifstream in(p, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double w = 0, h = 0;
    // Fills w and h only to be compared with the limit below; a source without a size is dropped
    // here because that comparison would mean nothing.
    if (!sb::svgDeclaredSize(text, w, h)) {
      c.problem(rel, "the SVG declares no size (width and height, or a viewBox)");
      continue;
    }
    if (w > sb::kMaxPictureSide || h > sb::kMaxPictureSide) {
      c.problem(rel, "declares " + sb::sizeText(w) + "x" + sb::sizeText(h) + " pixels; a sprite may be at most " +
                         std::to_string(sb::kMaxPictureSide) + " pixels a side");
      continue;
    }
    // The picture mirrors the source's place under Raster/1x: A/b.svg belongs to
    // Raster/1x/A/b.png.
    fs::path picture = root / "Raster/1x" / fs::relative(p, root).replace_extension(".png");
    // Existence is tested before age, since a missing file has no time to compare. Equal times
    // pass; only a source strictly newer than its picture is reported.
    if (!fs::is_regular_file(picture, ec))
      c.problem(rel, "has no rendered picture Raster/1x/" + fs::relative(picture, root / "Raster/1x").generic_string() +
                         " (the build renders every SVG: tools/raster_sprites.py)");
    else if (fs::last_write_time(picture, ec) < fs::last_write_time(p, ec))
      c.problem(rel, "is newer than its rendered pictures (the build renders them again: tools/raster_sprites.py)");
  }
}

// Sprites the game loads by a path made from table values.
void checkImpliedSprites(Checker& c, const std::optional<std::vector<Equip>>& equips,
                         const std::optional<std::vector<IntensifyItemData>>& talents,
                         const std::optional<std::vector<SkillData>>& skills, size_t levels) {
  // Sprites already reported as missing. Several rows can need the same picture, and it is then
  // reported for the first of them only.
  std::set<std::string> reported;
  auto need = [&](const char* resource, const std::string& at, const std::string& sprite) {
    if (c.spriteExists(sprite) || !reported.insert(sprite).second) return;
    c.problem(resource, at + "needs the sprite " + sprite + ", which is missing");
  };
  if (c.hasFolder("EquipIcon") && equips)
    for (size_t i = 0; i < equips->size(); ++i)
      need(config::kEquipData, Checker::row(i) + ": ", "EquipIcon/" + std::to_string((*equips)[i].EquipID));
  if (c.hasFolder("EquipIcon")) need(config::kBoxGoldData, "the chest's gold ", "EquipIcon/100101");
  if (c.hasFolder("IntensifyIcon") && talents)
    for (size_t i = 0; i < talents->size(); ++i)
      if ((*talents)[i].Type >= 1 && (*talents)[i].Type <= kTalentTypes)
        need(config::kIntensifyItemDatas, Checker::row(i) + ": ", "IntensifyIcon/" + std::to_string((*talents)[i].Type));
  if (c.hasFolder("EventIcon") && skills)
    for (size_t i = 0; i < skills->size(); ++i) {
      const SkillData& k = (*skills)[i];
      // A Type 1 skill at level 5 has a picture of its own, numbered 200 higher: skill 7 uses 7 at
      // levels 1 to 4 and 207 at level 5. Skill 104 is Type 2 and keeps 104 at every level.
      int icon = k.Type == 1 && k.Level == 5 ? k.ID + 200 : k.ID;
      need(config::kSkillData, Checker::row(i) + ": ", "EventIcon/" + std::to_string(icon));
      if (k.Type == 1 && k.AssistID > 0) need(config::kSkillData, Checker::row(i) + ": ", "EventIcon/" + std::to_string(k.AssistID));
    }
  if (c.hasFolder("Quality"))
    for (int q = 1; q <= kMaxQuality; ++q) {
      need(config::kEquipData, "quality " + std::to_string(q) + " ", "Quality/EquipQuality/" + std::to_string(q));
      need(config::kEquipData, "quality " + std::to_string(q) + " ", "Quality/EquipDetailQuality/" + std::to_string(q));
    }
  // Level pictures are numbered from 1, unlike the rows of the level table.
  for (size_t n = 1; n <= levels; ++n) {
    std::string at = "level " + std::to_string(n) + " ";
    if (c.hasFolder("Map")) need(config::kGameLevelData, at, "Map/" + std::to_string(n));
    if (c.hasFolder("LevelIcon")) need(config::kGameLevelData, at, "LevelIcon/" + std::to_string(n));
  }
}

}  // namespace

// Reads all tables first and checks them afterwards, because many checks compare one table with
// another. A table that cannot be read is reported once and the checks needing it are left out,
// while the rest still run. Returns the number of problems, 0 when none was found.
int validateAssets(const std::filesystem::path& assetRoot, std::ostream& out) {
  Checker c(assetRoot, out);
  auto players = c.table<PlayerData>(config::kPlayerData);
  // The result is not kept: reading the table is the whole check, for unreadable rows and unread
  // keys.
  c.table<PlaneData>(config::kPlaneData);
  auto exp = c.table<ExpData>(config::kExpData);
  auto buttle = c.table<PlayerButtleData>(config::kPlayerButtleData);
  auto talents = c.table<IntensifyItemData>(config::kIntensifyItemDatas);
  auto equips = c.table<Equip>(config::kEquipData);
  auto upgrade = c.object<EquipUpgradeData>(config::kEquipUpgradeData);
  auto mainNum = c.table<EquipMainNum>(config::kEquipMainNumData);
  auto boxGold = c.table<BoxGoldData>(config::kBoxGoldData);
  auto constants = c.table<ConstantData>(config::kConstantData);
  auto enemies = c.table<EnemyPlaneData>(config::kEnemyPlaneData);
  auto levels = c.table<LevelData>(config::kGameLevelData);
  auto skills = c.table<SkillData>(config::kSkillData);

  if (players) checkPlayerData(c, *players);
  if (exp) checkExp(c, *exp);
  if (buttle) checkButtleData(c, *buttle);
  if (talents) checkTalents(c, *talents);
  if (equips) checkEquip(c, *equips);
  checkPrices(c, upgrade, mainNum);
  if (boxGold) checkBoxGold(c, *boxGold, levels ? levels->size() : 0);
  if (skills) checkSkills(c, *skills);

  // Enemy id to its first row. It must be filled before checkLevels runs, which looks up each
  // group's id in it, and it stays empty if the enemy table is unusable.
  std::map<int, size_t> enemyIds;
  if (enemies) {
    for (size_t i = 0; i < enemies->size(); ++i) {
      if (c.unreadable(config::kEnemyPlaneData, i)) continue;
      auto [it, fresh] = enemyIds.emplace((*enemies)[i].id, i);
      if (!fresh)
        c.problem(config::kEnemyPlaneData, Checker::row(i) + ": id " + std::to_string((*enemies)[i].id) + " repeats row " +
                                               std::to_string(it->second));
      if ((*enemies)[i].hp <= 0) c.problem(config::kEnemyPlaneData, Checker::row(i) + ": hp must be above 0");
      if ((*enemies)[i].goldOdds < 0 || (*enemies)[i].goldOdds > 1 || (*enemies)[i].bloodOdds < 0 || (*enemies)[i].bloodOdds > 1)
        c.problem(config::kEnemyPlaneData, Checker::row(i) + ": goldOdds and bloodOdds are chances from 0 to 1");
    }
    if (enemies->empty()) c.problem(config::kEnemyPlaneData, "no enemy rows");
  }
  if (levels) checkLevels(c, *levels, enemyIds, constants);
  if (levels && c.hasFolder("Enemy")) checkBossMinions(c, *levels);
  // Needs three tables together; the skill value table is optional here and goes in as a null
  // pointer when it could not be read, which only removes the bonus.
  if (exp && levels && enemies) checkExpReach(c, *exp, *levels, *enemies, buttle ? &*buttle : nullptr);
  checkImpliedSprites(c, equips, talents, skills, levels ? levels->size() : 0);
  // The last two checks work from the files on disk and not from the tables, so they run even when
  // every table failed.
  checkBuilds(c, assetRoot);
  checkSpriteSources(c, assetRoot);
  return c.count();
}
