/*
 * Connects the drawing module to the engine's registries: component types under their content
 * names, and loaders that turn an asset's bytes into an object. Each loader is registered under an
 * asset kind together with its C++ type and returns the new asset as an owning pointer. Only the
 * material loader needs the Runtime, through which it finds textures.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/Package.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"

namespace vexa {

// Renderer is registered ahead of the types that name it as their base. ParticleSettings is a
// plain struct rather than a component, hence addRecord().
void registerRenderTypes(TypeRegistry& types) {
    types.add<Camera>("Camera");
    types.add<Light>("Light");
    types.add<SkyAndFog>("SkyAndFog");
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
                    // The span is only a view of the caller's bytes, so the font is given a copy
                    // of its own.
                    return Font::fromMemory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name);
                });
}

void addModelLoaders(AssetLoaders& loaders, Runtime& runtime) {
    loaders.add(AssetKind::Mesh, std::type_index(typeid(Mesh)),
                [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
                    return loadMesh(name, bytes);
                });
    // The loader outlives this function, so it captures a pointer by value. The runtime must
    // therefore exist for as long as the loader can be called.
    Runtime* rt = &runtime;
    loaders.add(
        AssetKind::Material, std::type_index(typeid(Material)),
        [rt](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
            Json json =
                Json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                            {.comments = true, .source = name});
            // A material without a "shader" entry is Standard, while a name that isn't known
            // throws instead of falling back to it.
            ShaderKind shader = ShaderKind::Standard;
            if (const Json* s = json.find("shader")) {
                auto kind = shaderByName(s->asString());
                if (!kind) throw JsonError(name + ": unknown shader \"" + s->asString() + "\"");
                shader = *kind;
            }
            auto material = std::make_unique<Material>(shader, name);
            // Three numbers are enough: [1, 0.5, 0] gets alpha 1. Entries past the fourth are
            // ignored, and with no "color" at all the material keeps the colour it was constructed
            // with.
            if (const Json* c = json.find("color")) {
                if (c->size() < 3) throw JsonError(name + ": a colour is three or four numbers");
                material->setColor({static_cast<float>(c->at(0).asNumber()),
                                    static_cast<float>(c->at(1).asNumber()),
                                    static_cast<float>(c->at(2).asNumber()),
                                    c->size() > 3 ? static_cast<float>(c->at(3).asNumber()) : 1.0f});
            }
            // The content source is asked for on each load, not at registration, so loaders can be
            // added before the runtime has any content.
            if (const Json* t = json.find("texture")) {
                // Without loaded content (as when the compiler checks the file) the
                // texture stays unset.
                if (ContentSource* content = rt->content())
                    material->setTexture(
                        content->findAsset(std::type_index(typeid(Texture)), t->asString()).as<Texture>());
            }
            return material;
        });
}

}  // namespace vexa
