#include "battle/shots/player_buttle9.h"

#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(PlayerButtle9)
SB_DEFINE_COMPONENT(PlayerButtle12)

void PlayerButtle12::Update() {
  fall();
  stayTime += engine().time().deltaTime;
  if (stayTime > kLifetime) {
    shot::remove(gameObject());
    return;
  }
  buttlelimit();
}
