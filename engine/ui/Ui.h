#pragma once

namespace vexa {

class AssetLoaders;
class Runtime;
class TypeRegistry;

/// Adds the UI kit's classes.
void registerUiTypes(TypeRegistry& types);
/// Adds the loader of sprite sheets, whose pictures come from the runtime's content.
void addUiLoaders(AssetLoaders& loaders, Runtime& runtime);

}  // namespace vexa
