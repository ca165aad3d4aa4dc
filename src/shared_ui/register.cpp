#include "game.h"
#include "shared_ui/game_notices.h"
#include "shared_ui/tips_ui.h"

void registerSharedUi(sb::Registry& r) {
  r.add<TipsUI>();
  r.add<GameNotices>();
}
