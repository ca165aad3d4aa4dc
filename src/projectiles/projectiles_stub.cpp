// Temporary bodies so the battle team can build against the projectile interfaces.
#include "projectiles/buttle.h"
#include "projectiles/laser_buttle.h"
#include "projectiles/palyer_bullet.h"
#include "projectiles/player_buttle13.h"

// Defines the five component types that registerProjectiles adds first; buttle is also the type
// shot::classify looks up on an object tagged "buttle".
SB_DEFINE_COMPONENT(buttle)
SB_DEFINE_COMPONENT(angle_buttle)
SB_DEFINE_COMPONENT(Laser_buttle)
SB_DEFINE_COMPONENT(Palyer_bullet)
SB_DEFINE_COMPONENT(PlayerButtle13)

bool buttle::buttlelimit() { return false; }
void buttle::Update() {}
void buttle::OnTriggerEnter(sb::Collider2D&) {}
void angle_buttle::Update() {}
void angle_buttle::OnTriggerEnter(sb::Collider2D&) {}
void Laser_buttle::Update() {}
void Laser_buttle::OnTriggerStay(sb::Collider2D&) {}
void Palyer_bullet::Update() {}
void Palyer_bullet::fire(const Player&) {}
// Null on every call, so a caller must test the result before using it.
Player* Palyer_bullet::ship() { return nullptr; }
void PlayerButtle13::CalculateScreenBounds() {}
// Reports false without looking at the position or removing the object.
bool PlayerButtle13::buttlelimit() { return false; }
void PlayerButtle13::Start() {}
void PlayerButtle13::Update() {}
void PlayerButtle13::OnTriggerStay(sb::Collider2D&) {}
