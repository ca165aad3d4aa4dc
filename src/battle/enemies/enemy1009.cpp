#include "battle/enemies/enemy1009.h"

SB_DEFINE_COMPONENT(Enemy1009)
