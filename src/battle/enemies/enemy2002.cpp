#include "battle/enemies/enemy2002.h"

SB_DEFINE_COMPONENT(Enemy2002)
