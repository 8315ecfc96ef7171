#pragma once

namespace vexa {

class TypeRegistry;
class AssetLoaders;
class Runtime;

/// Adds the drawing components (cameras, lights, renderers, lines, particles, 3D text).
void registerRenderTypes(TypeRegistry& types);
/// Adds the loaders of pictures (PNG, JPEG) and fonts (TrueType).
void addRenderLoaders(AssetLoaders& loaders);
/// Adds the loaders of packed meshes and of materials, which find their textures by name in the
/// runtime's content. A material is JSON: {"shader": "Standard", "color": [1, 1, 1, 1], "texture": "Rifle"}.
void addModelLoaders(AssetLoaders& loaders, Runtime& runtime);

}  // namespace vexa
