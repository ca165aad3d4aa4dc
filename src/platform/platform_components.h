#pragma once
// Registration of the engine's own components (colliders, renderers, widgets, audio sources).
namespace sb {
class Registry;
void registerPlatformComponents(Registry& r);
}  // namespace sb
