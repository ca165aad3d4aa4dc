#include "platform/render/camera.h"

#include "platform/engine.h"

namespace sb {

SB_DEFINE_COMPONENT(Camera)

Vec3 CameraView::worldToScreen(Vec3 w) const {
  float rx = ((w.x - centre.x) / halfWidth() * 0.5f + 0.5f) * kRefWidth;
  float ry = ((w.y - centre.y) / halfHeight() * 0.5f + 0.5f) * kRefHeight;
  Vec2 s = fit.refToScreen({rx, ry});
  return {s.x, s.y, w.z};
}

Vec3 CameraView::screenToWorld(Vec3 s) const {
  Vec2 r = fit.screenToRef({s.x, s.y});
  float wx = centre.x + (r.x / kRefWidth - 0.5f) * 2 * halfWidth();
  float wy = centre.y + (r.y / kRefHeight - 0.5f) * 2 * halfHeight();
  return {wx, wy, s.z};
}

namespace {
void findCameras(GameObject& o, Camera*& first, Camera*& tagged) {
  if (!o.activeInHierarchy() || tagged) return;
  for (auto& comp : o.components()) {
    auto* c = dynamic_cast<Camera*>(comp.get());
    if (!c || !c->enabled()) continue;
    if (!first) first = c;
    if (!tagged && o.compareTag("MainCamera")) tagged = c;
  }
  for (GameObject* ch : o.children()) findCameras(*ch, first, tagged);
}
}  // namespace

Camera* Camera::main(const Engine& engine) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  for (GameObject* root : engine.roots()) findCameras(*root, first, tagged);
  return tagged ? tagged : first;
}

CameraView Camera::defaultView(const Engine& engine) {
  CameraView v;
  v.fit = ScreenFit::forScreen(engine.screenWidth(), engine.screenHeight());
  return v;
}

CameraView Camera::view() const {
  CameraView v = defaultView(engine());
  v.centre = transform().position().xy();
  v.orthographicSize = orthographicSize;
  return v;
}

Vec2 Camera::screenCornerWorld() const {
  return screenToWorldPoint({static_cast<float>(engine().screenWidth()), static_cast<float>(engine().screenHeight()), 0})
      .xy();
}

}  // namespace sb
