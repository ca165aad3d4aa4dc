/*
 * Registers the component types of the rendering, interface, input, audio and physics modules in
 * the caller's Registry. Types are passed as template arguments, so a component's header has to be
 * included here before it can be added.
 */
#include "platform/platform_components.h"

#include "platform/audio/audio_source.h"
#include "platform/input/drag_surface.h"
#include "platform/physics/physics.h"
#include "platform/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/cover_view.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"

namespace sb {

// Each platform module adds its components here.
void registerPlatformComponents(Registry& r) {
  // Rendering
  r.add<Camera>().add<SpriteRenderer>().add<LineRenderer>().add<CoverView>();
  // Interface
  r.add<Canvas>().add<RectTransform>().add<Text>().add<Image>();
  // The result of add() accepts another add(), so one statement registers several types from left
  // to right.
  r.add<Button>().add<Toggle>().add<ToggleGroup>().add<Slider>().add<Dropdown>();
  r.add<ListView>().add<GridView>().add<SafeArea>();
  // Input and audio
  r.add<DragSurface>().add<AudioSource>();
  // Physics
  r.add<Collider2D>().add<CircleCollider2D>().add<BoxCollider2D>().add<CapsuleCollider2D>().add<Rigidbody2D>();
}

}  // namespace sb
