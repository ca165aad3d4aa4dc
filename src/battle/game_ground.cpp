/*
 * Defines the GameGround component, whose Start and Update do nothing.
 */
#include "battle/game_ground.h"

SB_DEFINE_COMPONENT(GameGround)

void GameGround::Start() {}
void GameGround::Update() {}
