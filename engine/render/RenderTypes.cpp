#include "engine/render/RenderTypes.h"

#include "engine/assets/Package.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Font.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Type.h"

namespace vexa {

void registerRenderTypes(TypeRegistry& types) {
    types.add<Camera>("Camera");
    types.add<Light>("Light");
    types.add<MeshFilter>("MeshFilter");
    types.add<Renderer>("Renderer");
    types.add<MeshRenderer, Renderer>("MeshRenderer");
    types.add<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
    types.add<LineRenderer, Renderer>("LineRenderer");
    types.addRecord<ParticleSettings>("ParticleSettings");
    types.add<ParticleSystem, Renderer>("ParticleSystem");
    types.add<TextMesh, Renderer>("TextMesh");
}

void addRenderLoaders(AssetLoaders& loaders) {
    loaders.add(AssetKind::Texture, std::type_index(typeid(Texture)),
                [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
                    return Texture::decode(bytes, name);
                });
    loaders.add(AssetKind::Font, std::type_index(typeid(Font)),
                [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
                    return Font::fromMemory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name);
                });
}

}  // namespace vexa
