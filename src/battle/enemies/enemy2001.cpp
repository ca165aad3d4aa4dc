#include "battle/enemies/enemy2001.h"

SB_DEFINE_COMPONENT(Enemy2001)
