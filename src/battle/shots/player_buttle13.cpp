#include "battle/shots/player_buttle13.h"

SB_DEFINE_COMPONENT(PlayerButtle13)
