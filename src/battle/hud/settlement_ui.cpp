/*
 * Shows the result of a battle and pays it out. Init copies gold, kills and time from the HUD into
 * this component and fills the texts and skill strips; Close then takes the win or the fail exit
 * according to isWin. Both exits set closed_, bank the gold, back up progress, show the popup and
 * load homeScene, so Init has to run before them for the payout to match the battle.
 */
#include "battle/hud/settlement_ui.h"

#include "ads/ad_requests.h"
#include "battle/hud/skill_icons.h"
#include "battle/hud/ui_plane.h"
#include "battle/ship/player.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "shared_ui/get_popup.h"
#include "shared_ui/screen_fit.h"
#include "state/game_manager.h"

template <class T>
void SettleMentUI::reflect(T& t) {
  t.field("close", &SettleMentUI::close)
      .field("atklist", &SettleMentUI::atklist)
      .field("deflist", &SettleMentUI::deflist)
      .field("goldCount", &SettleMentUI::goldCount)
      .field("level", &SettleMentUI::level)
      .field("timeText", &SettleMentUI::timeText)
      .field("killText", &SettleMentUI::killText)
      .field("kills", &SettleMentUI::kills)
      .field("seconds", &SettleMentUI::seconds)
      .field("win", &SettleMentUI::win)
      .field("lose", &SettleMentUI::lose)
      .field("myplayer", &SettleMentUI::myplayer)
      .field("scaleObj", &SettleMentUI::scaleObj)
      .field("isWin", &SettleMentUI::isWin)
      .field("GetGoldCount", &SettleMentUI::GetGoldCount)
      .field("homeScene", &SettleMentUI::homeScene)
      .field("recordWin", &SettleMentUI::recordWin)
      .op("Init", &SettleMentUI::Init)
      .op("Close", &SettleMentUI::Close)
      .op("waittimewin", &SettleMentUI::waittimewin)
      .op("waittimeFail", &SettleMentUI::waittimeFail);
}
SB_DEFINE_COMPONENT(SettleMentUI)

namespace {

void show(const sb::Ref<sb::Image>& slot, bool on) {
  if (sb::Image* img = slot.get()) img->gameObject().setActive(on);
}

}  // namespace

void SettleMentUI::Start() {
  applyScreenFit(scaleObj);
  if (sb::Button* b = close.get()) {
    // A checked reference, so a press after this screen is gone is ignored.
    sb::Ref<SettleMentUI> self(this);
    b->addListener([self] {
      if (SettleMentUI* s = self.get()) s->Close();
    });
  }
}

void SettleMentUI::Init(bool won) {
  isWin = won;
  if (win) win->setActive(won);
  if (lose) lose->setActive(!won);

  // The ship may be on its way out (its death ends the battle): it is still readable this frame.
  if (!myplayer) myplayer = engine().findObjectOfType<Player>(true);
  const Player* ship = myplayer.get();

  for (size_t i = 0; i < atklist.size(); ++i) {
    if (ship && i < ship->atklist.size()) {
      int n = ship->atklist[i];
      // Skill numbers count from 1, so number 3 reads buttleLevellist[2]; a number outside the
      // list is drawn as level 0.
      int lv = n >= 1 && static_cast<size_t>(n) <= ship->buttleLevellist.size() ? ship->buttleLevellist[n - 1] : 0;
      if (sb::Image* img = atklist[i].get()) img->sprite = skillIcon(skillIconNumber(n, lv, true));
      show(atklist[i], true);
    } else {
      show(atklist[i], false);
    }
  }
  for (size_t j = 0; j < deflist.size(); ++j) {
    if (ship && j < ship->deflist.size()) {
      if (sb::Image* img = deflist[j].get()) img->sprite = skillIcon(ship->deflist[j]);
      show(deflist[j], true);
    } else {
      show(deflist[j], false);
    }
  }

  // Without a HUD the three values keep what the fields already held, and the texts and payout
  // below use that.
  if (const UI_plane* hud = engine().findObjectOfType<UI_plane>(true)) {
    GetGoldCount = hud->GetGoldCount;
    kills = hud->killCount;
    seconds = hud->battleSeconds;
  }
  if (timeText) {
    // The fraction is cut off, and seconds below ten get a leading zero: 125.9 becomes 125 and
    // reads 2:05.
    const int whole = static_cast<int>(seconds);
    timeText->text = sb::format("用时 {0}:{1}{2}", whole / 60, whole % 60 < 10 ? "0" : "", whole % 60);
  }
  if (killText) killText->text = sb::format("击杀 {0}", kills);
  const int selectLevel = GameManager::Instance ? GameManager::Instance->selectLevel : 0;
  // A battle that does not record its win leaves the level label as it was.
  if (level && recordWin) level->text = sb::format("关卡{0}", selectLevel);
  if (goldCount) goldCount->text = sb::format("x{0}", GetGoldCount);
}

void SettleMentUI::showPaid() {
  // Over the screen the player lands on: the popup keeps an overlay of its own across the load.
  if (GetGoldCount > 0) GetPopup::Show(engine(), {GetLine::gold(GetGoldCount)}, nullptr);
}

// Leaves closed_ for the chosen exit to set; setting it here would make that exit return before
// paying.
void SettleMentUI::Close() {
  if (closed_) return;
  clearBannerClosed(engine());
  if (isWin)
    waittimewin();
  else
    waittimeFail();
}

void SettleMentUI::waittimewin() {
  // One payout per battle, however often the exits are reached before the hub loads.
  if (closed_) return;
  // Set before any saving, so another call during the steps below cannot pay again.
  closed_ = true;
  if (GameManager* gm = GameManager::Instance) {
    // The cleared level and the battle's gold are saved together; when they cannot be, neither
    // is kept and the hub shows "保存失败".
    gm->Saving("battle result", [&] {
      // Without recordWin the gold is still paid, but no level is marked as cleared.
      if (recordWin) gm->Win();
      gm->AddGold(GetGoldCount);
    });
    // Runs after the save step, so the backup follows the new gold and level.
    gm->BackupProgress();
  }
  showPaid();
  // The time scale belongs to the engine, not to this scene, so it is reset before the next one
  // loads.
  engine().time().timeScale = 1;
  engine().loadScene(homeScene);
}

void SettleMentUI::waittimeFail() {
  // The exits are also published as operations and can be called without Close, hence a check of
  // their own.
  if (closed_) return;
  closed_ = true;
  if (GameManager* gm = GameManager::Instance) {
    // A lost battle still pays its gold, but Win is not called.
    gm->AddGold(GetGoldCount);
    gm->BackupProgress();
  }
  showPaid();
  engine().time().timeScale = 1;
  engine().loadScene(homeScene);
}
