#include "platform/platform_components.h"

#include "platform/reflect.h"

namespace sb {

// Each platform module adds its components here.
void registerPlatformComponents(Registry& r) { (void)r; }

}  // namespace sb
