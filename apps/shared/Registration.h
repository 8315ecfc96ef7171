#pragma once

namespace vexa {

class AssetLoaders;
class Runtime;
class TypeRegistry;

/// Adds every class of the engine and the game to the registry; safe to call twice.
void registerAllTypes(TypeRegistry& types);
/// Adds the asset loaders of every module.
void addAllLoaders(AssetLoaders& loaders, Runtime& runtime);

}  // namespace vexa
