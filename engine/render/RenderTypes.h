#pragma once

namespace vexa {

class TypeRegistry;
class AssetLoaders;

/// Adds the drawing components (cameras, lights, renderers, lines, particles, 3D text).
void registerRenderTypes(TypeRegistry& types);
/// Adds the loaders of pictures (PNG, JPEG) and fonts (TrueType).
void addRenderLoaders(AssetLoaders& loaders);

}  // namespace vexa
