/*
 * Expands the component definition macro for both world drawing components.
 */
#include "platform/render/sprite_renderer.h"

namespace sb {
SB_DEFINE_COMPONENT(SpriteRenderer)
SB_DEFINE_COMPONENT(LineRenderer)
}  // namespace sb
