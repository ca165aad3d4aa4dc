#include "screens/ui_chioce_plane.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "screens/plane_keys.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(UI_ChiocePlane)

void UI_ChiocePlane::Start() { dedaoxinxinzshishuliang(); }

void UI_ChiocePlane::dedaoxinxinzshishuliang() {
  if (!engine().hasPrefs()) return;
  sb::PrefStore& prefs = engine().prefs();
  // Both keys together: a kill between them must not leave one currency topped up and not the other.
  try {
    sb::PrefTransaction tx(prefs);
    for (const char* key : {plane_keys::kDiamonds, plane_keys::kHearts})
      prefs.setInt(key, prefs.hasKey(key) ? kTopUp : kFirstTopUp);
    tx.commit();
  } catch (const sb::PrefError& e) {  // a full disk: the balances stay as saved, the player is told
    sb::log(std::string("plane select: top-up not saved: ") + e.what());
    if (GameManager::Instance) GameManager::Instance->Notify(GameManager::kSaveFailedTip);
  }
}

void UI_ChiocePlane::powerdownOK() {
  if (!ananniu) return;
  // A failed sound is only logged; the scene change still follows.
  try {
    engine().instantiateLocal("UIvoice/UIananniu", nullptr);
  } catch (const std::exception& e) {
    sb::log(std::string("plane select: ") + e.what());
  }
  engine().invoke(this, 1.0f, [this] { waittime(); });
  // Further presses are ignored until waittime arms the button again.
  ananniu = false;
}

void UI_ChiocePlane::waittime() {
  engine().loadScene("MainUI");
  ananniu = true;
}

void UI_ChiocePlane::qianghua() { engine().loadScene("palneqhua"); }

void UI_ChiocePlane::tuichuyouxi() { engine().quit(); }
