#pragma once
// GameManager: the one long-lived component. It owns every configuration table, the player's
// persistent progress (written to the preference store by each operation that changes it), the
// level chosen for the next battle, the screen-fit scale factors and the equipment stats folded
// for the current battle. Everyone reaches it through GameManager::Instance.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/prefs.h"
#include "platform/reflect.h"
#include "state/records.h"

class GameManager : public sb::Component {
  SB_COMPONENT(GameManager, sb::Component)
 public:
  // The single live instance (nullptr before start-up and after it is destroyed).
  static GameManager* Instance;

  // ---- Configuration tables (filled once at start-up)
  std::vector<PlayerData> playerDatas;
  std::vector<ExpData> expDatas;
  std::vector<PlaneData> namelist;
  std::vector<int> levellist;
  std::map<int, EnemyPlaneData> enemyPlaneDatas;
  std::vector<LevelData> levelDatas;
  std::vector<SkillData> skillDatas;
  std::vector<PlayerButtleData> playerButtleDatas;
  std::vector<ConstantData> constantDatas;
  std::vector<IntensifyItemData> intensifyItemDatas;
  std::vector<Equip> equipDatas;
  EquipUpgradeData equipUpgradeDatas;
  std::vector<EquipMainNum> equipMainNumDatas;
  std::vector<BoxGoldData> boxGoldDatas;

  // ---- Progress
  std::vector<Equip> myEquipDatas;         // owned items, in acquisition order ("MyEquipData")
  std::vector<int> myEquipedList;          // worn item ID per slot 1..4, 0 = empty ("MyEquipedlist")
  std::map<int, float> buffDic;            // attribute id -> summed value of the worn items
  int IntensifyLevel = 0;                  // talent steps bought ("IntensifyLevel")
  int GoldCount = 0;                       // "GoldCount"
  int EngryCount = 0;                      // "EngryCount"
  int Level = 0;                           // highest cleared level, 0 = none ("Level")
  int selectLevel = 0;                     // level of the next or current battle (not saved)

  // Empty when a battle of `level` can be played (1 to the rows of the level table, or anything
  // while the tables are not loaded yet); otherwise one line naming the valid range.
  std::string levelRangeError(int level) const;
  std::string levelRangeText() const;  // "1 to 10"
  int64_t BoxStartTime = 0;                // Unix seconds the chest countdown began ("BoxStartTime")
  int64_t LastLoginTime = 0;               // Unix seconds the energy clock counts from ("LastLoginTime")

  // ---- Screen fit
  int defaultWidthScreen = 1080;
  int defaultHeightScreen = 1920;
  float curScreenScaleX = 1;
  float curScreenScaleY = 1;

  // ---- Equipment stats of the current battle: element id - 1 for attribute id (46 values)
  std::vector<float> equipValue;

  // ---- Operations (each writes what it changes to the preference store at once). When the store
  // cannot keep a change (a full disk), the change is undone in memory too and the player gets the
  // "保存失败" tip (see Saving); inside Atomically the failure goes on to the outermost scope.
  void AddGold(int num);
  void AddEngry(int num);
  void Win();
  void AddEquip(const Equip& equip);
  void UpgradeIntensify();
  bool SaveEquipData();    // false when it could not be saved (the list is then what was saved)
  bool SaveEquipedData();  // false when it could not be saved (the slots are then what was saved)
  void RefreshBuffDic();
  void InitEquipValue();

  // Runs fn as one all-or-nothing change of progress: every preference write inside it lands in
  // one transaction of the store (nested calls join the outermost), so a crash or a kill leaves
  // all of it or none. When fn throws, or the commit fails, the saved fields of this object go back
  // to what they were before and the exception goes on. Purchases use it through state/purchase.h.
  template <class Fn>
  void Atomically(Fn&& fn);

  // Runs fn, which changes saved fields and writes them, as one change of progress that the
  // player is told about when it cannot be kept. Outside any transaction it is a transaction of
  // its own: when the store refuses it (a full disk), every saved field goes back to what the
  // store holds (also a field fn changed before writing it), the failure is logged, the player
  // gets the "保存失败" tip and the result is false. Inside a transaction (Atomically, a purchase)
  // the failure goes on to the outermost scope, which undoes everything and tells the player.
  template <class Fn>
  bool Saving(const char* what, Fn&& fn);

  // Tips waiting for a screen to show them: a change that could not be saved, progress restored
  // from a backup. GameNotices (on this object, see bootGame) shows them one at a time on the
  // screens after the loading screen; a text already waiting is not added twice.
  void Notify(const std::string& text);
  const std::vector<std::string>& pendingNotices() const { return notices_; }
  void NoticeShown();  // the oldest waiting tip was shown (or was on the screen already)
  static constexpr const char* kRestoredTip = "存档损坏，已从备份恢复";
  static constexpr const char* kResetTip = "存档损坏，进度已重新开始";
  static constexpr const char* kLoadingScene = "loading";

  // Initial loading: saved lists, configuration tables, saved integers, offline energy.
  // Runs once (bootGame calls it; otherwise the first frame does). Throws ConfigError when a
  // configuration resource is missing, malformed or of the wrong shape.
  void InitialLoad();
  bool loaded() const { return loaded_; }

  // Look-ups by key, first match in table order (nullptr when absent).
  const PlayerData* findPlayerData(int id) const;
  const PlayerButtleData* findPlayerButtleData(int id) const;
  const ConstantData* findConstantData(int id) const;
  const SkillData* findSkillData(int id, int level) const;
  const EnemyPlaneData* findEnemyPlaneData(int id) const;

  // Preference keys.
  static constexpr const char* kGoldKey = "GoldCount";
  static constexpr const char* kEnergyKey = "EngryCount";
  static constexpr const char* kLevelKey = "Level";
  static constexpr const char* kIntensifyKey = "IntensifyLevel";
  static constexpr const char* kBoxStartKey = "BoxStartTime";
  static constexpr const char* kLastLoginKey = "LastLoginTime";
  static constexpr const char* kMyEquipKey = "MyEquipData";
  static constexpr const char* kEquipedKey = "MyEquipedlist";
  static constexpr const char* kLevelDataKey = "levelData";
  static constexpr int kEnergyCap = 12;
  static constexpr const char* kSaveFailedTip = "保存失败";
  static constexpr int kEnergyMinutes = 3;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // A rolling backup of the preference database (the newest 3 are kept; see platform/prefs.h).
  // Made on entering the hub and at the end of each battle. False when none could be written.
  bool BackupProgress();
  static constexpr const char* kHubScene = "main";

  template <class T>
  static void reflect(T& t) {
    t.field("playerDatas", &GameManager::playerDatas)
        .field("expDatas", &GameManager::expDatas)
        .field("namelist", &GameManager::namelist)
        .field("levellist", &GameManager::levellist)
        .field("enemyPlaneDatas", &GameManager::enemyPlaneDatas)
        .field("levelDatas", &GameManager::levelDatas)
        .field("skillDatas", &GameManager::skillDatas)
        .field("playerButtleDatas", &GameManager::playerButtleDatas)
        .field("constantDatas", &GameManager::constantDatas)
        .field("intensifyItemDatas", &GameManager::intensifyItemDatas)
        .field("equipDatas", &GameManager::equipDatas)
        .field("equipUpgradeDatas", &GameManager::equipUpgradeDatas)
        .field("equipMainNumDatas", &GameManager::equipMainNumDatas)
        .field("boxGoldDatas", &GameManager::boxGoldDatas)
        .field("myEquipDatas", &GameManager::myEquipDatas)
        .field("myEquipedList", &GameManager::myEquipedList)
        .field("buffDic", &GameManager::buffDic)
        .field("IntensifyLevel", &GameManager::IntensifyLevel)
        .field("GoldCount", &GameManager::GoldCount)
        .field("EngryCount", &GameManager::EngryCount)
        .field("Level", &GameManager::Level)
        // Tools and the command line cannot pick a level the table has no row for.
        .field("selectLevel", &GameManager::selectLevel,
               [](const GameManager& gm, int level) {
                 std::string why = gm.levelRangeError(level);
                 if (!why.empty()) throw sb::FieldError(why);
               })
        .field("BoxStartTime", &GameManager::BoxStartTime)
        .field("LastLoginTime", &GameManager::LastLoginTime)
        .field("defaultWidthScreen", &GameManager::defaultWidthScreen)
        .field("defaultHeightScreen", &GameManager::defaultHeightScreen)
        .field("curScreenScaleX", &GameManager::curScreenScaleX)
        .field("curScreenScaleY", &GameManager::curScreenScaleY)
        .field("equipValue", &GameManager::equipValue)
        .op("AddGold", &GameManager::AddGold)
        .op("AddEngry", &GameManager::AddEngry)
        .op("Win", &GameManager::Win)
        .op("AddEquip", std::function<nlohmann::json(GameManager&, const std::vector<std::string>&)>(&GameManager::AddEquipOp))
        .op("AddEquipTemplate", &GameManager::AddEquipTemplate)
        .op("UpgradeIntensify", &GameManager::UpgradeIntensify)
        .op("BuyTalentStep", &GameManager::BuyTalentStep)
        .op("SaveEquipData", &GameManager::SaveEquipData)
        .op("SaveEquipedData", &GameManager::SaveEquipedData)
        .op("RefreshBuffDic", &GameManager::RefreshBuffDic)
        .op("InitEquipValue", &GameManager::InitEquipValue)
        .op("BackupProgress", &GameManager::BackupProgress);
  }

  // Tools: the talent page's purchase (state/purchase.h); returns "" when bought, else the tip.
  std::string BuyTalentStep();
  // Tools: AddEquip of the first template with this EquipID (nothing if there is none).
  void AddEquipTemplate(int equipID);
  // Tools: "AddEquip" with one argument, either an EquipID (its first template) or an Equip record
  // as JSON (the words of the argument list joined by spaces). Returns the new item's ID.
  static nlohmann::json AddEquipOp(GameManager& gm, const std::vector<std::string>& args);

 private:
  // The fields written to the preference store, as one value (restored when a change fails).
  struct Progress {
    std::vector<Equip> myEquipDatas;
    std::vector<int> myEquipedList;
    int IntensifyLevel, GoldCount, EngryCount, Level;
    int64_t BoxStartTime, LastLoginTime;
  };
  Progress progress() const;
  void restore(Progress p);
  sb::PrefStore& store();
  void readSavedLists();
  void readSavedIntegers();
  void readSavedEquip();
  void repairSavedEquip();
  void saveFailed(const char* what, const std::string& why);
  void reloadProgress();
  std::vector<std::string> notices_;
  // The saved equipment as read at start, item by item, waiting for the tables to repair it.
  struct SavedEquip {
    std::string text;                   // as it was saved
    std::vector<nlohmann::json> items;  // the JSON of each item read into myEquipDatas
    std::vector<size_t> positions;      // where each of them stood in the saved list
    size_t badBytes = 0;                // bytes that were not UTF-8 (each replaced by U+FFFD)
    bool changed = false;               // text repaired or items left out: written back repaired
  };
  SavedEquip savedEquip_;
  void grantOfflineEnergy();
  bool loaded_ = false;
  std::string lastScene_;  // the scene seen on the last frame (a change to the hub makes a backup)
};

template <class Fn>
void GameManager::Atomically(Fn&& fn) {
  sb::PrefStore& prefs = store();
  if (prefs.transactionDepth() > 0) {  // already inside: the outermost scope decides
    sb::PrefTransaction tx(prefs);
    fn();
    tx.commit();
    return;
  }
  Progress before = progress();
  try {
    sb::PrefTransaction tx(prefs);
    fn();
    tx.commit();
  } catch (const sb::PrefError&) {
    restore(std::move(before));
    Notify(kSaveFailedTip);
    throw;
  } catch (...) {
    restore(std::move(before));
    throw;
  }
}

template <class Fn>
bool GameManager::Saving(const char* what, Fn&& fn) {
  sb::PrefStore& prefs = store();
  if (prefs.transactionDepth() > 0) {  // the outermost scope decides
    fn();
    return true;
  }
  Progress before = progress();
  try {
    sb::PrefTransaction tx(prefs);
    fn();
    tx.commit();
    return true;
  } catch (const sb::PrefError& e) {
    restore(std::move(before));
    saveFailed(what, e.what());
    return false;
  }
}

// Equipment attribute value at `index` of `equipValue` (attribute id − 1) for this battle; 0 when
// there is no game state (a bare test scene) or the index is out of range.
float equipAttr(int index);
