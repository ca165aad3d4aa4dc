#include "platform/render/cover_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/camera.h"

namespace sb {

SB_DEFINE_COMPONENT(CoverView)

float CoverView::coverScale() const {
  const Camera* cam = Camera::main(engine());
  CameraView v = cam ? cam->view() : Camera::defaultView(engine());
  Vec2 lo = v.visibleMin(), hi = v.visibleMax();
  Vec2 c = transform().position().xy();
  // Half extents the backdrop must reach from its centre, on each axis.
  float needX = std::max(std::fabs(hi.x - c.x), std::fabs(c.x - lo.x));
  float needY = std::max(std::fabs(hi.y - c.y), std::fabs(c.y - lo.y));
  float s = minScale;
  if (size.x > 0) s = std::max(s, needX / (size.x * 0.5f));
  if (size.y > 0) s = std::max(s, needY / (size.y * 0.5f));
  // Small float noise on the reference shape must not rescale an authored backdrop.
  return std::ceil(s * 1000.0f - 0.01f) / 1000.0f;
}

void CoverView::apply() {
  float s = coverScale();
  if (s == applied_) return;
  applied_ = s;
  transform().setLocalScale({s, s, transform().localScale().z});
}

}  // namespace sb
