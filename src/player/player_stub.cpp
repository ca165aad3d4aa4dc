// Temporary bodies so the battle team can build against the ship's interface.
#include "player/player.h"

SB_DEFINE_COMPONENT(Player)

float equipAttr(int) { return 0; }
// Damage is ignored, so Playerlife stays as it was.
void Player::Playerdamage(sb::Vec3, float) {}
void Player::PlayerDestory() {}
void Player::RefreshHpAboutData() {}
void Player::CureHpAddAtk() {}
void Player::addDun() {}
// The answer is true wherever the ship is.
bool Player::playerlimit2() { return true; }
// Both outputs are written, so a caller may pass uninitialised variables and still read 0.
void Player::playerlimit(float, float, int& Heng, int& vert) { Heng = vert = 0; }
// Experience is dropped: playerExp and playerLevel do not move and no choice opens.
void Player::AddExp(float) {}
// An empty list means there is no skill to offer.
std::vector<int> Player::skillCandidates() const { return {}; }
void Player::ATKLevelUp(int) {}
void Player::DefLevelUp(int) {}
void Player::InitBullet1(int) {}
void Player::InitBullet2(int) {}
void Player::InitBullet3(int) {}
void Player::InitBullet4(int) {}
void Player::InitBullet5(int) {}
void Player::InitBullet6(int) {}
void Player::InitBullet7(int) {}
void Player::InitBullet8(int) {}
void Player::InitBullet9(int) {}
void Player::InitBullet10(int) {}
void Player::InitBullet11(int) {}
void Player::GenerateButtle3() {}
void Player::GenerateButtle4() {}
void Player::GenerateButtle7() {}
void Player::GenerateButtle8() {}
void Player::GenerateButtle9() {}
void Player::GenerateButtle10() {}
void Player::GenerateButtle12() {}
// Gives nullptr for every number, valid skills included, so callers have to test the result.
std::vector<float>* Player::equipValuelist(int) { return nullptr; }
std::vector<float>* Player::bulletValuelist(int) { return nullptr; }
void Player::Start() {}
void Player::Update() {}
// Leaves the timer untouched and never reports that a cooldown has passed.
bool Player::tick(float&, float, float) { return false; }
void Player::fetchList(std::vector<float>&, int) {}
void Player::setAllActive(const std::vector<sb::ObjRef>&, bool) {}
void Player::showDamageNumber(float) {}
