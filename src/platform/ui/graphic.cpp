/*
 * Holds the out-of-line component definitions of the text and image types.
 */
#include "platform/ui/graphic.h"

namespace sb {
SB_DEFINE_COMPONENT(Text)
SB_DEFINE_COMPONENT(Image)
}  // namespace sb
