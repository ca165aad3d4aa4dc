/*
 * Alternates between waiting and firing a burst, with `time` serving first as the pause clock and
 * then as the gap between shells. With the defaults a burst opens after 4 s and its shells follow
 * at about 0.3, 0.6 and 0.9 s.
 */
#include "battle/shots/enmey_buttle.h"

#include "battle/shots/buttle.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enmey_buttle)

void Enmey_buttle::Update() {
  time += engine().time().deltaTime;
  if (buttlewaittime < time) {
    time = 0;
    buttleOK = true;
  } else if (!buttleOK) {
    return;
  }
  // Needs mounttime below buttlewaittime, since otherwise the reset above restarts the clock
  // first.
  if (time > mounttime) {
    if (path_.empty()) path_ = "preinstall_butlle/shell" + zidan;
    sb::GameObject* copy = engine().instantiate(path_, transform().position(), 180);
    if (sb::GameObject* b = copy->findChild("butlle"))
      if (buttle* shot = b->getComponent<buttle>()) {
        shot->player = false;
        shot->speed = kShellSpeed;  // the power is the template's
      }
    time = 0;
    nowmount += 1;
  }
  if (nowmount == mount) {
    buttleOK = false;
    nowmount = 0;
  }
}
