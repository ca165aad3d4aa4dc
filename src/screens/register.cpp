#include "game.h"
#include "screens/ui_chioce_plane.h"
#include "screens/ui_planeqhua.h"

void registerScreens(sb::Registry& r) {
  r.add<UI_ChiocePlane>().add<UI_planeqhua>();
}
