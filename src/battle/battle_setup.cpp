/*
 * Gives the shared turret and boss counters their values at program start.
 */
#include "battle/battle_setup.h"

int Plane_Gameclass::ATenemymount = 0;
int Plane_Gameclass::ATenemyboss = 1;

SB_DEFINE_COMPONENT(initMain_level)

void initMain_level::Start() {}

bool initMain_level::SeedPlayerStats(Player&) { return false; }
