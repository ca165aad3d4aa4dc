#include "platform/platform_components.h"

#include "platform/physics/physics.h"
#include "platform/reflect.h"

namespace sb {

// Each platform module adds its components here.
void registerPlatformComponents(Registry& r) {
  r.add<Collider2D>().add<CircleCollider2D>().add<BoxCollider2D>().add<CapsuleCollider2D>().add<Rigidbody2D>();
}

}  // namespace sb
