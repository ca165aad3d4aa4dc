/*
 * Each frame handles at most the front notice of the GameManager's list, passing it to TipsUI and
 * then reporting it with NoticeShown. Until a scene and a canvas are ready it returns early and
 * the notice keeps waiting.
 */
#include "shared_ui/game_notices.h"

#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "shared_ui/tips_ui.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(GameNotices)

void GameNotices::Update() {
  GameManager* gm = GameManager::Instance;
  if (!gm || gm->pendingNotices().empty()) return;
  const std::string& scene = engine().sceneName();
  if (scene.empty() || scene == GameManager::kLoadingScene) return;
  // A reference into the GameManager's list, so it is not read after NoticeShown.
  const std::string& text = gm->pendingNotices().front();
  std::vector<TipsUI*> shown;
  engine().findObjectsOfType(shown);
  for (TipsUI* t : shown) {
    sb::Text* label = t->des.get();
    if (label && label->text == text && !t->gameObject().destroyPending()) {
      gm->NoticeShown();
      return;
    }
  }
  if (!engine().findObjectOfType<sb::Canvas>()) return;  // no interface yet: a later frame
  if (!TipsUI::Show(engine(), text)) sb::log("GameNotices: could not show the tip \"" + text + "\"");
  // Also reached when Show failed, so a broken template does not hold up later notices.
  gm->NoticeShown();
}
