/*
 * Adds the component types of the screens to the registry it is given, through chained add calls.
 */
#include "game.h"
#include "screens/ad_get_ui.h"
#include "screens/box_ui.h"
#include "screens/equip_detail.h"
#include "screens/equip_item.h"
#include "screens/equip_merge_item.h"
#include "screens/equip_merge_start_item.h"
#include "screens/equip_merge_ui.h"
#include "screens/equip_ui.h"
#include "screens/intensify.h"
#include "screens/main_hub.h"
#include "screens/ui_chioce_plane.h"
#include "screens/ui_planeqhua.h"

void registerScreens(sb::Registry& r) {
  r.add<Main>().add<Intensify>().add<IntensifyItem>().add<BoxUI>().add<BoxItem>();
  // Main::OpenEquip looks up "EquipUI" by name; without this entry the equipment page would open
  // without being redrawn.
  r.add<EquipUI>().add<EquipItem>().add<EquipDetail>().add<EquipMergeUI>().add<EquipMergeItem>().add<EquipMergeStartItem>();
  r.add<UI_ChiocePlane>().add<UI_planeqhua>();
  r.add<AdGetUI>();
}
