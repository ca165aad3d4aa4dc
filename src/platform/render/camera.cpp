#include "platform/render/camera.h"

#include <algorithm>
#include <memory>
#include <vector>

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

Vec2 CameraView::visibleMin() const {
  return screenToWorld({0, 0, 0}).xy();
}

Vec2 CameraView::visibleMax() const {
  return screenToWorld({static_cast<float>(fit.screenW), static_cast<float>(fit.screenH), 0}).xy();
}

namespace {
// The engine's active cameras, kept up to date by the cameras themselves, so finding the main
// camera (every hit, every frame) costs a look at one short list instead of a walk of the scene.
class CameraList : public EngineSystem {
 public:
  std::vector<Ref<Camera>> cameras;
};

CameraList& cameraList(Engine& e) {
  if (auto* l = e.system<CameraList>()) return *l;
  return *static_cast<CameraList*>(e.addSystem(std::make_unique<CameraList>()));
}
}  // namespace

void Camera::OnEnable() { cameraList(engine()).cameras.push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
  auto& v = cameraList(engine()).cameras;
  v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<Camera>& r) { return !r || r.get() == this; }),
          v.end());
}

// The active camera tagged "MainCamera", else the first one enabled.
Camera* Camera::main(const Engine& engine) {
  auto* list = engine.system<CameraList>();
  if (!list) return nullptr;
  Camera* first = nullptr;
  for (const Ref<Camera>& r : list->cameras) {
    Camera* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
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
  CameraView v = view();
  return {v.centre.x + v.halfWidth(), v.centre.y + v.halfHeight()};
}

}  // namespace sb
