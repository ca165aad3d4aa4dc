#include "state/game_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/attributes.h"
#include "state/config_tables.h"
#include "state/purchase.h"
#include "state/sound_settings.h"
#include "state/time_helper.h"

SB_DEFINE_COMPONENT(GameManager)

GameManager* GameManager::Instance = nullptr;

namespace {

// Callers add in 64 bits and narrow here, so 2147483647 + 1 stays at 2147483647 instead of
// wrapping to a negative amount.
int clampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A saved JSON value that cannot be read is kept under KEY.corrupt (nothing is lost), removed
// from KEY, and the caller goes on with the value's default.
void setAside(sb::PrefStore& prefs, const char* key, const std::string& text, const std::string& why) {
  std::string aside = std::string(key) + ".corrupt";
  sb::log("GameManager: saved " + std::string(key) + " is unreadable (" + why + "); kept it under " + aside +
          " and started from the default");
  // The copy is written before the key is deleted, so a failure between the two steps still leaves
  // the text in at least one place.
  prefs.setString(aside, text);
  prefs.deleteKey(key);
}

// Reads the JSON text under key into out; returns false (out untouched) when absent, empty or
// unreadable. check() may reject a well-formed value of the wrong shape by throwing RecordError.
template <class T, class Check>
bool readSaved(sb::PrefStore& prefs, const char* key, T& out, Check check) {
  std::string text = prefs.getString(key, "");
  if (text.empty()) return false;
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    // Reading goes into a local value, and out is assigned only after check has passed. A record
    // that fails halfway therefore leaves no partly filled list behind.
    T value;
    record_json::readValue(j, value, key);
    check(value);
    out = std::move(value);
    return true;
  } catch (const nlohmann::json::exception& e) {
    setAside(prefs, key, text, e.what());
  } catch (const RecordError& e) {
    setAside(prefs, key, text, e.what());
  }
  return false;
}

// Replaces every byte that does not begin a well-formed UTF-8 character (a stray byte, a cut or
// overlong sequence, a surrogate) with U+FFFD. Returns how many were replaced.
size_t replaceBadUtf8(std::string& s) {
  std::string out;
  size_t bad = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0, least = 0;
    if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1Fu, least = 0x80;
    else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0Fu, least = 0x800;
    else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07u, least = 0x10000;
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (p[i + k] & 0x3Fu);
    }
    if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.append(s, i, len);
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      ++bad;
      ++i;
    }
  }
  if (bad > 0) s = std::move(out);
  return bad;
}

constexpr const char* kReplacementChar = "\xEF\xBF\xBD";

}  // namespace

// ---- Life cycle -------------------------------------------------------------------------------

void GameManager::Awake() {
  if (Instance) return;  // a later duplicate never replaces the live one
  Instance = this;
  engine().dontDestroyOnLoad(&gameObject());
}

// Covers a manager that was not loaded explicitly after its creation. The loaded_ test keeps a
// second load from overwriting progress in memory.
void GameManager::Start() {
  if (Instance == this && !loaded_) InitialLoad();
}

// Compares scene names each frame, so the backup runs once on entering the hub scene and not on
// every frame spent there.
void GameManager::Update() {
  if (Instance != this || engine().sceneName() == lastScene_) return;
  lastScene_ = engine().sceneName();
  if (lastScene_ == kHubScene) BackupProgress();
}

void GameManager::Notify(const std::string& text) {
  if (std::find(notices_.begin(), notices_.end(), text) == notices_.end()) notices_.push_back(text);
}

void GameManager::NoticeShown() {
  if (!notices_.empty()) notices_.erase(notices_.begin());
}

void GameManager::saveFailed(const char* what, const std::string& why) {
  sb::log(std::string("GameManager: ") + what + " could not be saved and is undone: " + why);
  try {
    reloadProgress();
  } catch (const std::exception& e) {  // the store cannot even be read: memory stays as before
    sb::log(std::string("GameManager: cannot read the saved progress back: ") + e.what());
  }
  Notify(kSaveFailedTip);
}

// Every saved field as the store holds it (after a change it refused, the store is the truth).
void GameManager::reloadProgress() {
  sb::PrefStore& prefs = store();
  auto readInt = [&](const char* key, int64_t current) {
    return prefs.kind(key) == sb::PrefStore::Kind::Int ? prefs.getInt(key, 0) : current;
  };
  GoldCount = clampToInt(readInt(kGoldKey, GoldCount));
  EngryCount = clampToInt(readInt(kEnergyKey, EngryCount));
  Level = clampToInt(readInt(kLevelKey, Level));
  IntensifyLevel = clampToInt(readInt(kIntensifyKey, IntensifyLevel));
  BoxStartTime = readInt(kBoxStartKey, BoxStartTime);
  LastLoginTime = readInt(kLastLoginKey, LastLoginTime);
  std::string owned = prefs.getString(kMyEquipKey, "");
  if (owned.empty()) {
    myEquipDatas.clear();
  } else {
    nlohmann::json j = nlohmann::json::parse(owned, nullptr, false);
    std::vector<Equip> items;
    if (j.is_array()) {
      try {
        record_json::readValue(j, items, kMyEquipKey);
        myEquipDatas = std::move(items);
      } catch (const RecordError&) {}
    }
  }
  std::string worn = prefs.getString(kEquipedKey, "");
  nlohmann::json w = nlohmann::json::parse(worn.empty() ? "[0,0,0,0]" : worn, nullptr, false);
  std::vector<int> slots;
  if (w.is_array()) {
    try {
      record_json::readValue(w, slots, kEquipedKey);
      if (slots.size() == 4) myEquipedList = std::move(slots);
    } catch (const RecordError&) {}
  }
}

bool GameManager::BackupProgress() {
  if (!engine().hasPrefs()) return false;
  return engine().prefs().backup();
}

// A duplicate that is destroyed must not clear the pointer to the live manager.
void GameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

sb::PrefStore& GameManager::store() { return engine().prefs(); }

// The values are positional and must follow the order of Progress. This snapshot and restore()
// cover the same fields, so a new progress field has to be added to both; neither touches the
// store.
GameManager::Progress GameManager::progress() const {
  return Progress{myEquipDatas, myEquipedList, IntensifyLevel, GoldCount, EngryCount, Level, BoxStartTime, LastLoginTime};
}

void GameManager::restore(Progress p) {
  myEquipDatas = std::move(p.myEquipDatas);
  myEquipedList = std::move(p.myEquipedList);
  IntensifyLevel = p.IntensifyLevel;
  GoldCount = p.GoldCount;
  EngryCount = p.EngryCount;
  Level = p.Level;
  BoxStartTime = p.BoxStartTime;
  LastLoginTime = p.LastLoginTime;
}

void GameManager::InitialLoad() {
  curScreenScaleX = static_cast<float>(engine().screenWidth()) / static_cast<float>(defaultWidthScreen);
  curScreenScaleY = static_cast<float>(engine().screenHeight()) / static_cast<float>(defaultHeightScreen);
  // A damaged store moved aside at start is told on the first screen, not only in the log.
  switch (engine().prefs().recovery().outcome) {
    case sb::PrefStore::Recovery::Outcome::Restored: Notify(kRestoredTip); break;
    case sb::PrefStore::Recovery::Outcome::StartedEmpty: Notify(kResetTip); break;
    case sb::PrefStore::Recovery::Outcome::None: break;
  }
  readSavedLists();
  config::loadTables(engine().resources(), *this);
  repairSavedEquip();
  readSavedIntegers();
  grantOfflineEnergy();
  sound_settings::applySaved(engine());
  loaded_ = true;
}

void GameManager::readSavedLists() {
  sb::PrefStore& prefs = engine().prefs();
  auto anyList = [](const auto&) {};
  if (!readSaved(prefs, kLevelDataKey, levellist, anyList)) levellist = {1, 1, 1};
  readSavedEquip();
  auto fourSlots = [](const std::vector<int>& v) {
    if (v.size() != 4) throw RecordError(kEquipedKey, "expected 4 slots, got " + std::to_string(v.size()));
  };
  if (!readSaved(prefs, kEquipedKey, myEquipedList, fourSlots)) myEquipedList = {0, 0, 0, 0};
}

namespace {

// An integer key holding anything but an integer (text such as "5000", a real, bytes) is set
// aside like unreadable saved JSON: logged, its raw value kept under KEY.corrupt, the key removed,
// and the default used.
int64_t readSavedInt(sb::PrefStore& prefs, const char* key) {
  // An absent key is normal for a new player and gives 0 without a log entry. Only a value of the
  // wrong kind is set aside.
  switch (prefs.kind(key)) {
    case sb::PrefStore::Kind::Absent: return 0;
    case sb::PrefStore::Kind::Int: return prefs.getInt(key, 0);
    case sb::PrefStore::Kind::Text:
    case sb::PrefStore::Kind::Other: break;
  }
  std::string raw = prefs.asText(key);
  setAside(prefs, key, raw, "not an integer: \"" + raw + "\"");
  return 0;
}

// A saved value outside [lo, hi] is brought inside, logged and written back.
int64_t clampSaved(sb::PrefStore& prefs, const char* key, int64_t v, int64_t lo, int64_t hi, const char* why) {
  if (v >= lo && v <= hi) return v;
  int64_t c = std::clamp(v, lo, hi);
  sb::log("GameManager: saved " + std::string(key) + " " + std::to_string(v) + " is out of range (" + why +
          "); using " + std::to_string(c));
  // Writing the corrected value back keeps the store equal to memory, so the same value is not
  // reported again at the next start.
  prefs.setInt(key, c);
  return c;
}

constexpr int64_t kIntMax = std::numeric_limits<int>::max();
// A saved clock may run ahead of the device clock by this much (a clock set a little back: the
// energy simply waits for it) before it counts as broken and starts again from now.
constexpr int64_t kClockSlackSeconds = 3600;

}  // namespace

void GameManager::readSavedIntegers() {
  sb::PrefStore& prefs = engine().prefs();
  Atomically([&] {
    GoldCount = static_cast<int>(clampSaved(prefs, kGoldKey, readSavedInt(prefs, kGoldKey), 0, kIntMax, "0 to 2147483647"));
    EngryCount =
        static_cast<int>(clampSaved(prefs, kEnergyKey, readSavedInt(prefs, kEnergyKey), 0, kIntMax, "0 to 2147483647"));
    // Level 0 is valid and means no level has been cleared. The upper limits here and for
    // IntensifyLevel come from the tables, so those must be loaded first; empty tables would push
    // both values to 0.
    Level = static_cast<int>(clampSaved(prefs, kLevelKey, readSavedInt(prefs, kLevelKey), 0,
                                        static_cast<int64_t>(levelDatas.size()), "0 to the number of levels"));
    IntensifyLevel = static_cast<int>(clampSaved(prefs, kIntensifyKey, readSavedInt(prefs, kIntensifyKey), 0,
                                                 static_cast<int64_t>(intensifyItemDatas.size()),
                                                 "0 to the number of talent steps"));
    // Clocks: never before 1970 and never beyond the device's clock; a time ahead of it (a clock
    // turned back, or a damaged save) starts again from now, so energy and the chest keep coming.
    int64_t now = TimeHelper::ClientNowSeconds();
    // The slack is tested before clampSaved is called, because clampSaved limits to now and would
    // pull back a clock that is only slightly ahead. With now at 1000000, a saved 1003000 is kept,
    // while 1010000 becomes 1000000.
    int64_t latest = now + kClockSlackSeconds;
    BoxStartTime = readSavedInt(prefs, kBoxStartKey);
    if (BoxStartTime < 0 || BoxStartTime > latest)
      BoxStartTime = clampSaved(prefs, kBoxStartKey, BoxStartTime, 0, now, "1970 to now");
    LastLoginTime = readSavedInt(prefs, kLastLoginKey);
    // Both limits are now, so a negative time also becomes now. Limiting it to 0 would make
    // grantOfflineEnergy take the player for a new one and fill the energy.
    if (LastLoginTime < 0 || LastLoginTime > latest)
      LastLoginTime = clampSaved(prefs, kLastLoginKey, LastLoginTime, now, now, "1970 to now");
  });
}

// The saved equipment, item by item: bytes that are not UTF-8 (in a name, say) are replaced, so
// the rest of the text still reads; an item that cannot be read is left out (logged) and every
// other item kept. Nothing readable at all: the text is set aside as before and the list is empty.
void GameManager::readSavedEquip() {
  sb::PrefStore& prefs = engine().prefs();
  savedEquip_ = SavedEquip{};
  std::string text = prefs.getString(kMyEquipKey, "");
  if (text.empty()) return;
  std::string readable = text;
  const size_t badBytes = replaceBadUtf8(readable);
  nlohmann::json saved;
  try {
    saved = nlohmann::json::parse(readable);
  } catch (const nlohmann::json::exception& e) {
    setAside(prefs, kMyEquipKey, text, e.what());
    return;
  }
  if (!saved.is_array()) {
    setAside(prefs, kMyEquipKey, text, "expected a JSON array of items, got " + std::string(saved.type_name()));
    return;
  }
  SavedEquip read;
  read.text = text;
  read.badBytes = badBytes;
  read.changed = badBytes > 0;
  std::vector<Equip> items;
  std::string firstError;
  for (size_t i = 0; i < saved.size(); ++i) {
    Equip e;
    try {
      record_json::readValue(saved[i], e, std::string(kMyEquipKey) + "[" + std::to_string(i) + "]");
    } catch (const std::exception& ex) {
      sb::log("GameManager: saved " + std::string(kMyEquipKey) + " item " + std::to_string(i) + " is unreadable (" +
              ex.what() + "); left out (kept under " + kMyEquipKey + ".corrupt)");
      if (firstError.empty()) firstError = ex.what();
      read.changed = true;
      continue;
    }
    items.push_back(std::move(e));
    read.items.push_back(std::move(saved[i]));
    read.positions.push_back(i);
  }
  if (items.empty() && !firstError.empty()) {  // nothing readable: as a list that does not read
    setAside(prefs, kMyEquipKey, text, firstError);
    return;
  }
  if (badBytes > 0)
    sb::log("GameManager: saved " + std::string(kMyEquipKey) + " held " + std::to_string(badBytes) +
            " byte(s) that are not UTF-8; replaced (original kept under " + kMyEquipKey + ".corrupt)");
  myEquipDatas = std::move(items);
  savedEquip_ = std::move(read);
}

void GameManager::repairSavedEquip() {
  sb::PrefStore& prefs = engine().prefs();
  SavedEquip read = std::move(savedEquip_);
  savedEquip_ = SavedEquip{};
  if (read.text.empty() || read.items.size() != myEquipDatas.size()) return;  // nothing saved, or set aside
  static const char* const kKeys[] = {"ID", "EquipID", "Name", "Quality", "Type", "Level", "ArmsAttribute", "ArmsAttributeNum"};
  const std::string text = read.text;
  std::vector<Equip> kept;
  bool changed = read.changed;
  for (size_t n = 0; n < read.items.size(); ++n) {
    const nlohmann::json& item = read.items[n];
    const size_t i = read.positions[n];
    Equip e = myEquipDatas[n];
    std::string missing;
    auto lacks = [&](const char* k) { return !item.contains(k); };
    for (const char* k : kKeys)
      if (lacks(k)) missing += std::string(missing.empty() ? "" : ", ") + k;
    // A name that held bytes that are not UTF-8 takes its template's name again (owned items
    // are named after their template); with no template it keeps the repaired text.
    if (read.badBytes > 0 && e.Name.find(kReplacementChar) != std::string::npos) {
      for (const Equip& t : equipDatas)
        if (t.EquipID == e.EquipID) {
          sb::log("GameManager: saved " + std::string(kMyEquipKey) + " item " + std::to_string(i) + " (ID " +
                  std::to_string(e.ID) + ") had a damaged name; named after template " + std::to_string(t.EquipID) +
                  " again");
          e.Name = t.Name;
          break;
        }
    }
    if (missing.empty()) {
      kept.push_back(std::move(e));
      continue;
    }
    changed = true;
    // An owned item's ID is EquipID x 10000 + n, so either one gives the other.
    if (lacks("EquipID") && !lacks("ID") && e.ID > 0) e.EquipID = e.ID / 10000;
    const Equip* tmpl = nullptr;
    for (const Equip& t : equipDatas)
      if (t.EquipID == e.EquipID) { tmpl = &t; break; }
    std::string where = "saved " + std::string(kMyEquipKey) + " item " + std::to_string(i);
    if (!tmpl || (lacks("EquipID") && lacks("ID"))) {
      sb::log("GameManager: " + where + " lacks " + missing + " and matches no equipment template; left out (kept under " +
              kMyEquipKey + ".corrupt)");
      continue;
    }
    if (lacks("ID")) {
      int candidate = e.EquipID * 10000;
      auto taken = [&](int id) {
        for (const Equip& o : myEquipDatas) if (o.ID == id) return true;
        for (const Equip& o : kept) if (o.ID == id) return true;
        return false;
      };
      while (taken(candidate)) ++candidate;
      e.ID = candidate;
    }
    if (lacks("Name")) e.Name = tmpl->Name;
    if (lacks("Type")) e.Type = tmpl->Type;
    if (lacks("Quality")) e.Quality = 1;
    if (lacks("Level")) e.Level = 1;
    if (lacks("ArmsAttribute")) e.ArmsAttribute = tmpl->ArmsAttribute;
    if (lacks("ArmsAttributeNum")) e.ArmsAttributeNum = tmpl->ArmsAttributeNum;
    sb::log("GameManager: " + where + " (ID " + std::to_string(e.ID) + ") lacks " + missing +
            "; filled from template " + std::to_string(tmpl->EquipID) + " (original kept under " + kMyEquipKey + ".corrupt)");
    kept.push_back(std::move(e));
  }
  if (!changed) return;
  Atomically([&] {
    prefs.setString(std::string(kMyEquipKey) + ".corrupt", text);
    myEquipDatas = std::move(kept);
    SaveEquipData();
  });
}

std::string GameManager::levelRangeText() const { return "1 to " + std::to_string(levelDatas.size()); }

// An empty string means the level can be chosen. Without loaded levels there is no range to check
// against, so every level passes. With 20 levels, 0 and 21 both return the message.
std::string GameManager::levelRangeError(int level) const {
  if (levelDatas.empty() || (level >= 1 && static_cast<size_t>(level) <= levelDatas.size())) return "";
  return "level " + std::to_string(level) + " does not exist: choose a level from " + levelRangeText();
}

void GameManager::grantOfflineEnergy() {
  sb::PrefStore& prefs = engine().prefs();
  if (LastLoginTime == 0) {  // first start
    EngryCount = kEnergyCap;
    prefs.setInt(kEnergyKey, EngryCount);
    selectLevel = 1;
    return;
  }
  int64_t now = TimeHelper::ClientNowSeconds();
  // The difference can be negative when the saved clock is slightly ahead; the next test then
  // returns without granting anything or moving the clock.
  double minutes = static_cast<double>(now - LastLoginTime) / 60.0;
  if (minutes <= static_cast<double>(kEnergyMinutes)) return;  // the clock keeps running
  // Only whole periods count: 2.5 times kEnergyMinutes earns 2. The clock then moves to now, so
  // the remaining half period is not carried over.
  int64_t earned = static_cast<int64_t>(std::floor(minutes / kEnergyMinutes));
  Atomically([&] {  // the energy and the clock it was counted from go together
    // The sum is made in 64 bits because a long absence can earn more than an int holds. In the
    // other branch earned is at most kEnergyCap, so the cast to int loses nothing.
    if (static_cast<int64_t>(EngryCount) + earned > kEnergyCap) {
      EngryCount = kEnergyCap;
      prefs.setInt(kEnergyKey, EngryCount);
    } else {
      AddEngry(static_cast<int>(earned));
    }
    LastLoginTime = now;
    prefs.setInt(kLastLoginKey, LastLoginTime);
  });
}

// ---- Operations -------------------------------------------------------------------------------

void GameManager::AddGold(int num) {
  Saving("gold", [&] {
    GoldCount = clampToInt(static_cast<int64_t>(GoldCount) + num);
    engine().prefs().setInt(kGoldKey, GoldCount);
  });
}

void GameManager::AddEngry(int num) {
  Saving("energy", [&] {
    EngryCount = clampToInt(static_cast<int64_t>(EngryCount) + num);
    engine().prefs().setInt(kEnergyKey, EngryCount);
  });
}

void GameManager::Win() {
  // (64-bit: a Level at the int limit has no next level, and must not wrap around to find one)
  if (static_cast<int64_t>(selectLevel) != static_cast<int64_t>(Level) + 1) return;  // replaying changes nothing
  Saving("cleared level", [&] {
    Level = selectLevel;
    engine().prefs().setInt(kLevelKey, Level);
  });
}

void GameManager::AddEquip(const Equip& equip) {
  Equip item;
  item.ArmsAttribute = equip.ArmsAttribute;  // own copies, never shared with the source
  item.ArmsAttributeNum = equip.ArmsAttributeNum;
  if (equip.EquipID < 0 || equip.EquipID > (std::numeric_limits<int>::max() - 9999) / 10000) {
    sb::log("GameManager: EquipID " + std::to_string(equip.EquipID) + " cannot number an owned item; nothing added");
    return;
  }
  int candidate = equip.EquipID * 10000;
  auto taken = [&](int id) {
    return std::any_of(myEquipDatas.begin(), myEquipDatas.end(), [id](const Equip& e) { return e.ID == id; });
  };
  while (taken(candidate)) ++candidate;
  item.ID = candidate;
  item.EquipID = equip.EquipID;
  item.Name = equip.Name;
  item.Type = equip.Type;
  item.Quality = 1;
  item.Level = 1;
  Saving("new item", [&] {
    myEquipDatas.push_back(std::move(item));
    SaveEquipData();
  });
}

void GameManager::AddEquipTemplate(int equipID) {
  for (const Equip& t : equipDatas) {
    if (t.EquipID == equipID) {
      AddEquip(t);
      return;
    }
  }
  sb::log("GameManager: no equipment template " + std::to_string(equipID));
}

nlohmann::json GameManager::AddEquipOp(GameManager& gm, const std::vector<std::string>& args) {
  if (args.empty()) throw sb::FieldError("expects an EquipID or an Equip record as JSON");
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error&) {
    throw sb::FieldError("expected an EquipID or an Equip record as JSON, got '" + text + "'");
  }
  Equip source;
  if (j.is_number_integer()) {
    int equipID = 0;
    record_json::readValue(j, equipID, "EquipID");
    auto it = std::find_if(gm.equipDatas.begin(), gm.equipDatas.end(), [&](const Equip& t) { return t.EquipID == equipID; });
    if (it == gm.equipDatas.end()) throw sb::FieldError("no equipment template " + std::to_string(equipID));
    source = *it;
  } else {
    record_json::readValue(j, source, "equip");  // a RecordError names the key
  }
  size_t before = gm.myEquipDatas.size();
  gm.AddEquip(source);
  if (gm.myEquipDatas.size() == before) {
    if (source.EquipID >= 0 && source.EquipID <= (std::numeric_limits<int>::max() - 9999) / 10000)
      throw sb::FieldError("the new item could not be saved (" + std::string(kSaveFailedTip) + ")");
    throw sb::FieldError("EquipID " + std::to_string(source.EquipID) + " cannot number an owned item");
  }
  return gm.myEquipDatas.back().ID;
}

void GameManager::UpgradeIntensify() {
  if (IntensifyLevel < 0 || static_cast<size_t>(IntensifyLevel) >= intensifyItemDatas.size()) {
    sb::log("GameManager: no talent step after " + std::to_string(IntensifyLevel));
    return;
  }
  Saving("talent step", [&] {  // the gold paid and the step bought are saved together or not at all
    AddGold(-intensifyItemDatas[static_cast<size_t>(IntensifyLevel)].price);
    ++IntensifyLevel;
    engine().prefs().setInt(kIntensifyKey, IntensifyLevel);
  });
}

// Returns an empty string on success and otherwise a reason to show. A refusal that brings no tip
// gets a fixed text, so it cannot be mistaken for success.
std::string GameManager::BuyTalentStep() {
  PurchaseResult r = purchases::talentStep().Buy(*this);
  return r.ok ? std::string() : (r.tip.empty() ? std::string("nothing to buy") : r.tip);
}

bool GameManager::SaveEquipData() {
  return Saving("equipment list", [&] {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const Equip& e : myEquipDatas) a.push_back(e);
    engine().prefs().setString(kMyEquipKey, a.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  });
}

bool GameManager::SaveEquipedData() {
  return Saving("worn equipment",
                [&] { engine().prefs().setString(kEquipedKey, nlohmann::json(myEquipedList).dump()); });
}

// ---- Derived stats ----------------------------------------------------------------------------

void GameManager::InitEquipValue() { equipValue.assign(kArmsAttributeCount, 0.0f); }

// Rebuilds the bonuses from nothing, so it must run again after equipment changes. Values of the
// same attribute add up: two items giving 10 and 5 for id 3 make buffDic[3] 15 and equipValue[2]
// 15.
void GameManager::RefreshBuffDic() {
  InitEquipValue();
  buffDic.clear();
  for (int id : myEquipedList) {
    auto it = std::find_if(myEquipDatas.begin(), myEquipDatas.end(), [id](const Equip& e) { return e.ID == id; });
    // The quality test also protects the subtraction below, where quality 0 would become a huge
    // unsigned count.
    if (it == myEquipDatas.end() || it->Quality < 2) continue;  // empty slot, gone, or nothing unlocked
    // Quality q unlocks the first q - 1 attributes; a short or bad list contributes what it has.
    size_t unlocked = std::min({static_cast<size_t>(it->Quality - 1), it->ArmsAttribute.size(), it->ArmsAttributeNum.size()});
    for (size_t i = 0; i < unlocked; ++i) {
      int key = it->ArmsAttribute[i];
      // Unknown ids are skipped here, which keeps key - 1 inside equipValue in the final loop.
      if (!findArmsAttribute(key)) continue;
      buffDic[key] += it->ArmsAttributeNum[i];
    }
  }
  for (const auto& [key, value] : buffDic) equipValue[static_cast<size_t>(key - 1)] = value;
}

// ---- Look-ups ---------------------------------------------------------------------------------

const PlayerData* GameManager::findPlayerData(int id) const {
  // The first matching row wins. The pointer refers into the table itself and is no longer valid
  // once the tables are loaded again; the same holds for the other look-ups.
  for (const PlayerData& r : playerDatas)
    if (r.ID == id) return &r;
  return nullptr;
}

const PlayerButtleData* GameManager::findPlayerButtleData(int id) const {
  for (const PlayerButtleData& r : playerButtleDatas)
    if (r.ID == id) return &r;
  return nullptr;
}

const ConstantData* GameManager::findConstantData(int id) const {
  for (const ConstantData& r : constantDatas)
    if (r.ID == id) return &r;
  return nullptr;
}

// A skill has one row per level, so both numbers must match; a level beyond the last row gives
// nullptr.
const SkillData* GameManager::findSkillData(int id, int level) const {
  for (const SkillData& r : skillDatas)
    if (r.ID == id && r.Level == level) return &r;
  return nullptr;
}

const EnemyPlaneData* GameManager::findEnemyPlaneData(int id) const {
  auto it = enemyPlaneDatas.find(id);
  return it == enemyPlaneDatas.end() ? nullptr : &it->second;
}

// Takes an equipValue index, which is the attribute id minus 1, so equipAttr(2) reads attribute 3.
// Without a manager, or before the bonuses were first built, the answer is 0, which means no
// bonus.
float equipAttr(int index) {
  const GameManager* gm = GameManager::Instance;
  if (!gm || index < 0 || static_cast<size_t>(index) >= gm->equipValue.size()) return 0;
  return gm->equipValue[static_cast<size_t>(index)];
}
