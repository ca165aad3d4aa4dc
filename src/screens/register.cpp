#include "game.h"
#include "screens/box_ui.h"
#include "screens/intensify.h"
#include "screens/main_hub.h"
#include "screens/ui_chioce_plane.h"
#include "screens/ui_planeqhua.h"

void registerScreens(sb::Registry& r) {
  r.add<Main>().add<Intensify>().add<IntensifyItem>().add<BoxUI>().add<BoxItem>();
  r.add<UI_ChiocePlane>().add<UI_planeqhua>();
}
