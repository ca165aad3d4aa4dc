/*
 * Builds small physics scenes whose contacts can be read back as text. circle() and box() make an
 * object, give it a ContactProbe wired to the scene's shared log, and then add a collider on the
 * given layer. When physics calls the probe, it counts the contact, appends one line to that log
 * and then runs the test's own hook. The registry adds the probe type to the platform components
 * the engine needs.
 */
#include "support/physics_scene.h"

namespace testing_support {

SB_DEFINE_COMPONENT(ContactProbe)

namespace {
void record(ContactProbe& p, sb::Collider2D& other, const char* what) {
  if (p.log) p.log->push_back(p.gameObject().name() + ">" + other.gameObject().name() + ":" + what);
}
}  // namespace

// Counter and log are updated before the hook, so a hook that reads them already sees this
// contact; Stay and Exit keep the same order.
void ContactProbe::OnTriggerEnter(sb::Collider2D& other) {
  ++enters;
  record(*this, other, "Enter");
  if (onEnter) onEnter(*this, other);
}

void ContactProbe::OnTriggerStay(sb::Collider2D& other) {
  ++stays;
  record(*this, other, "Stay");
  if (onStay) onStay(*this, other);
}

void ContactProbe::OnTriggerExit(sb::Collider2D& other) {
  ++exits;
  record(*this, other, "Exit");
  if (onExit) onExit(*this, other);
}

const sb::Registry& physicsTestRegistry() {
  static const sb::Registry r = [] {
    sb::Registry reg;
    sb::registerPlatformComponents(reg);
    reg.add<ContactProbe>();
    return reg;
  }();
  return r;
}

sb::GameObject* PhysicsScene::circle(const std::string& name, sb::Vec2 pos, float radius, const std::string& layer,
                                     sb::GameObject* parent) {
  sb::GameObject* o = engine().createObject(name, parent);
  o->transform().setPosition(pos);
  o->addComponent<ContactProbe>()->log = &log;
  auto* c = o->addComponent<sb::CircleCollider2D>();
  c->radius = radius;
  c->setLayer(layer);
  return o;
}

sb::GameObject* PhysicsScene::box(const std::string& name, sb::Vec2 pos, sb::Vec2 size, const std::string& layer,
                                  float rotation, sb::GameObject* parent) {
  sb::GameObject* o = engine().createObject(name, parent);
  o->transform().setPosition(pos);
  o->transform().setRotation(rotation);
  o->addComponent<ContactProbe>()->log = &log;
  auto* c = o->addComponent<sb::BoxCollider2D>();
  c->size = size;
  c->setLayer(layer);
  return o;
}

}  // namespace testing_support
