/*
 * Adds the battle's component types to the registry the caller passes in, one add per type;
 * nothing is returned, so the registry itself carries the result.
 */
#include "battle/battle_setup.h"
#include "battle/enmeyfactory.h"
#include "battle/event_ui.h"
#include "battle/game_ground.h"
#include "battle/game_level.h"
#include "battle/movement.h"
#include "battle/settlement_ui.h"
#include "battle/ui_plane.h"
#include "game.h"

void registerBattle(sb::Registry& r) {
  r.add<initMain_level>()
      .add<UI_plane>()
      .add<UI_Win>()
      .add<UI_loadUI>()
      .add<SettleMentUI>()
      .add<EventUI>()
      .add<EventItem>()
      .add<playermoveA>()
      .add<Eventpiont>()
      .add<GameGround>();
  r.add<GameLevel>();
  r.add<Enmeyfactory>();
}
