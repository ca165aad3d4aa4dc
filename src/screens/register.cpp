#include "game.h"
#include "screens/box_ui.h"
#include "screens/intensify.h"
#include "screens/main_hub.h"

void registerScreens(sb::Registry& r) {
  r.add<Main>().add<Intensify>().add<IntensifyItem>().add<BoxUI>().add<BoxItem>();
}
