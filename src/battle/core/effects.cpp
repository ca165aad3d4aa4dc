/*
 * Destroys effect objects after a delay and spins sprites at a rate independent of frame rate.
 */
#include "battle/core/effects.h"

#include "platform/engine.h"

SB_DEFINE_COMPONENT(HaHited)
SB_DEFINE_COMPONENT(SelfRotate)

void HaHited::Start() { engine().destroy(&gameObject(), destorytime); }

void SelfRotate::Update() { transform().rotate(speed * engine().time().deltaTime * 200); }
