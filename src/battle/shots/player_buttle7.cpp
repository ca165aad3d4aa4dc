/*
 * Turns one contact with an enemy into an area hit. The missile carries the blast's power and
 * scale in boomPower and area, and ButtleDestory copies them to a newly spawned PlayerButtle7_2.
 * That blast deals the damage and removes itself by its own clock.
 */
#include "battle/shots/player_buttle7.h"

#include "battle/shots/shot_kernel.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

SB_DEFINE_COMPONENT(PlayerButtle7)
SB_DEFINE_COMPONENT(PlayerButtle7_2)

void PlayerButtle7::Go() {
  sb::GameObject& self = projectile::removable(gameObject());
  sb::Rigidbody2D* body = gameObject().getComponent<sb::Rigidbody2D>();
  // The body may sit on the spawned copy instead of on the component's own object.
  if (!body) body = self.getComponent<sb::Rigidbody2D>();
  if (body) body->AddForce({0, kPush});
}

void PlayerButtle7::Start() { buttlePower = 0; }  // the body itself deals no damage

void PlayerButtle7::Update() { buttlelimit(); }

void PlayerButtle7::OnTriggerEnter(sb::Collider2D& other) {
  if (!player || shot::used(gameObject())) return;
  if (shot::classify(other, player) == shot::Hit::Enemy) ButtleDestory();
}

void PlayerButtle7::ButtleDestory() {
  // Two enemies touched in one step must not produce two blasts.
  if (shot::used(gameObject())) return;
  shot::remove(gameObject());
  auto blast = shot::spawn<PlayerButtle7_2>(engine(), kBlast, transform().position());
  blast->buttlePower = boomPower;
  blast->player = player;
  // Scales the whole copy, so its "butlle" child grows with it.
  blast.root->transform().localScale = {area, area, area};
  sb::playSound(engine(), "Sound/explosion", 0.6f);
}

void PlayerButtle7_2::Update() {
  time_ += engine().time().deltaTime;
  if (time_ > kLifetime) shot::remove(gameObject());
}

void PlayerButtle7_2::OnTriggerEnter(sb::Collider2D& other) {
  // Runs on entry only and does not remove the blast, so one blast can hit several enemies.
  if (player) shot::hit(other, player, transform().position(), buttlePower);  // enemies only
}
