/*
 * Turns the configuration resources into the manager's tables and reports failures as a
 * ConfigError that says where the trouble is. For each table the text is fetched, parsed as JSON
 * and then read into records, and the first failure stops the whole load. The position of a syntax
 * error comes from a second, slower pass over the text, made only after the normal parse has
 * failed.
 */
#include "state/config_tables.h"

#include "platform/resources.h"
#include "state/game_manager.h"

namespace config {

namespace {

// Walks the text again after a failed parse to say where the failure is: the row of a top-level
// list and the key path inside it ("row 3: hp"), or the key path of a single object.
class Locator {
 public:
  using json = nlohmann::json;
  std::string where;  // filled by parse_error

  bool null() { return value(); }
  bool boolean(bool) { return value(); }
  bool number_integer(json::number_integer_t) { return value(); }
  bool number_unsigned(json::number_unsigned_t) { return value(); }
  bool number_float(json::number_float_t, const json::string_t&) { return value(); }
  bool string(json::string_t&) { return value(); }
  bool binary(json::binary_t&) { return value(); }
  bool start_object(std::size_t) {
    frames_.push_back(Frame{false, 0, {}});
    return true;
  }
  bool key(json::string_t& k) {
    frames_.back().key = k;
    return true;
  }
  bool end_object() { return end(); }
  bool start_array(std::size_t) {
    frames_.push_back(Frame{true, 0, {}});
    return true;
  }
  bool end_array() { return end(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    std::string row, sub;
    for (size_t i = 0; i < frames_.size(); ++i) {
      // The outermost array becomes the row and everything inside it the key path. With frames
      // array 3, object "list", array 1, object "hp", the result is "row 3: list[1].hp".
      const Frame& f = frames_[i];
      if (i == 0 && f.array) row = "row " + std::to_string(f.index);
      else if (f.array) sub += "[" + std::to_string(f.index) + "]";
      else if (!f.key.empty()) sub += (sub.empty() ? "" : ".") + f.key;
    }
    where = row;
    if (!sub.empty()) where += (where.empty() ? "" : ": ") + sub;
    return false;
  }

 private:
  // One open array or object. For an array, index counts the elements already finished, which is
  // also the position of the one being read; for an object, key is the last key seen.
  struct Frame {
    bool array;
    size_t index;
    std::string key;
  };
  // Runs after each finished value, scalar or container, and moves an enclosing array on to its
  // next element. Inside an object nothing needs counting.
  bool value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  // The closed container is itself a value of its parent, so its frame must go first; otherwise
  // the count would land on the container just closed.
  bool end() {
    frames_.pop_back();
    return value();
  }
  std::vector<Frame> frames_;
};

}  // namespace

nlohmann::json parse(const std::string& resource, const std::string& text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double (1e400) is a value error, not a syntax error: say which row.
    Locator where;
    // Strict mode is off, so extra text after a complete value raises no parse_error here. The
    // location then stays empty and the message carries only the parser's own text.
    nlohmann::json::sax_parse(text, &where, nlohmann::json::input_format_t::json, false);
    std::string at = where.where.empty() ? "" : where.where + ": ";
    if (e.id == 406) throw ConfigError(resource + ": " + at + "number out of range (" + e.what() + ")");
    std::string in = where.where.empty() ? "" : " in " + where.where;
    throw ConfigError(resource + ": malformed JSON" + in + ": " + e.what());
  }
}

std::map<int, EnemyPlaneData> enemyDictionary(const std::string& resource, const std::vector<EnemyPlaneData>& rows) {
  std::map<int, EnemyPlaneData> out;
  std::map<int, size_t> rowOf;
  for (size_t i = 0; i < rows.size(); ++i) {
    // emplace keeps the first row of an id and hands it back on a repeat, which supplies the
    // second row number. If rows 0 and 4 both have id 7, the message says row 4 repeats row 0.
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

// Tables are assigned one by one, so after a ConfigError the earlier ones are already replaced and
// the later ones untouched. The manager must not be treated as loaded then.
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
