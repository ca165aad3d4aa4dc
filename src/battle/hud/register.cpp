/*
 * Registers the HUD components, the level-up panel and its cards included.
 */
#include "battle/hud/event_ui.h"
#include "battle/hud/settlement_ui.h"
#include "battle/hud/ui_plane.h"
#include "game.h"

void registerHud(sb::Registry& r) {
  r.add<UI_plane>().add<UI_Win>().add<UI_loadUI>().add<SettleMentUI>().add<EventUI>().add<EventItem>();
}
