/*
 * Adds the four shared interface components to the registry the caller passes in.
 */
#include "game.h"
#include "shared_ui/game_notices.h"
#include "shared_ui/get_popup.h"
#include "shared_ui/settings_ui.h"
#include "shared_ui/tips_ui.h"

void registerSharedUi(sb::Registry& r) { r.add<TipsUI>().add<GameNotices>().add<GetPopup>().add<SettingsUI>(); }
