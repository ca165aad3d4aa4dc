#include "battle/enemies/enemy2005.h"

SB_DEFINE_COMPONENT(Enemy2005)
