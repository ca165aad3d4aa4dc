#include "battle/enemies/enemy1003.h"

SB_DEFINE_COMPONENT(Enemy1003)
