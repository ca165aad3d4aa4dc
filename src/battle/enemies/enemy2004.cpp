#include "battle/enemies/enemy2004.h"

SB_DEFINE_COMPONENT(Enemy2004)
