#pragma once
// The orthographic camera: `orthographicSize` world units from the centre of the view to its top
// edge, looking at its own position, on the reference screen. A window of another shape sees the
// same reference area whole plus more world on its two spare sides (screen_fit.h).
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/render/screen_fit.h"

namespace sb {

// The mapping between world and screen of one camera pose (usable without a scene camera).
struct CameraView {
  Vec2 centre;
  float orthographicSize = 5;
  ScreenFit fit;
  float halfHeight() const { return orthographicSize; }
  float halfWidth() const { return orthographicSize * kRefWidth / kRefHeight; }
  // World units per reference pixel.
  float unitsPerRefPixel() const { return 2 * orthographicSize / kRefHeight; }
  Vec3 worldToScreen(Vec3 w) const;
  Vec3 screenToWorld(Vec3 s) const;
  // World corners of the real screen (bottom-left, top-right): the reference area and the spare
  // room beside it.
  Vec2 visibleMin() const;
  Vec2 visibleMax() const;
};

class Camera : public Component {
  SB_COMPONENT(Camera, Component)
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.05f, 0.06f, 0.12f, 1};

  // The active camera tagged "MainCamera", else the first one enabled; nullptr if none.
  // Cameras keep a per-engine list of themselves, so this is cheap enough to call per hit.
  static Camera* main(const Engine& engine);
  // The default view when a scene has no camera: size 5 centred on (0, 0).
  static CameraView defaultView(const Engine& engine);

  void OnEnable() override;
  void OnDisable() override;

  CameraView view() const;
  // Screen point (window pixels, y up, from the bottom-left) of a world point; z is kept.
  Vec3 worldToScreenPoint(Vec3 world) const { return view().worldToScreen(world); }
  // World point under a screen point; z is the given z.
  Vec3 screenToWorldPoint(Vec3 screen) const { return view().screenToWorld(screen); }
  // World point of the reference screen's top-right corner: the corner of the play field, the
  // same on every window shape (the spare room of a taller or wider window is not in it).
  Vec2 screenCornerWorld() const;
  // World corners of what the window shows.
  Vec2 visibleMin() const { return view().visibleMin(); }
  Vec2 visibleMax() const { return view().visibleMax(); }

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Camera, orthographicSize, backgroundColor);
  }
};

}  // namespace sb
