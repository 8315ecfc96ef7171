/*
 * Keeps a fixed table of shaders and the settings of each material. The free functions read a
 * shader's name and default queue from the table, and a material without a queue of its own falls
 * back to that default. Colours, numbers and textures sit in three separate lists searched through
 * findProperty, so the same name can exist once in each.
 */
#include "engine/render/Material.h"

namespace vexa {

namespace {

// Ids count up from 1, and a copied material gets a new one too.
std::uint64_t nextMaterialId() {
    static std::uint64_t counter = 0;
    return ++counter;
}

struct ShaderInfo {
    ShaderKind kind;
    std::string_view name;
    int queue;
};

// shaderName and defaultQueue index this table by the enum's value, so its rows must stay in the
// order of ShaderKind.
constexpr std::array<ShaderInfo, 9> shaders{{
    {ShaderKind::Standard, "Standard", queue::Geometry},
    {ShaderKind::Unlit, "Unlit", queue::Geometry},
    {ShaderKind::Transparent, "Transparent", queue::Transparent},
    {ShaderKind::Additive, "Additive", queue::Transparent},
    {ShaderKind::Particle, "Particle", queue::Transparent},
    {ShaderKind::Water, "Water", queue::Transparent},
    {ShaderKind::Lava, "Lava", queue::Geometry},
    {ShaderKind::Text, "Text", queue::Transparent},
    {ShaderKind::Sky, "Sky", queue::Background},
}};

// Linear search that yields a pointer into the list, const or not as the list is, and null when
// the name is absent. Adding a property can move the elements, so the pointer must not be kept.
template <class List>
auto findProperty(List& list, std::string_view name) -> decltype(&list.front()) {
    for (auto& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

std::string_view shaderName(ShaderKind kind) { return shaders.at(static_cast<std::size_t>(kind)).name; }

std::optional<ShaderKind> shaderByName(std::string_view name) {
    constexpr std::string_view prefix = "Vexa/";
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    for (auto& s : shaders)
        if (s.name == name) return s.kind;
    return std::nullopt;
}

int defaultQueue(ShaderKind kind) { return shaders.at(static_cast<std::size_t>(kind)).queue; }

// Goes by the shader's default queue, so a queue set on a material has no influence here.
bool isTransparent(ShaderKind kind) { return defaultQueue(kind) >= queue::Transparent; }

Material::Material(ShaderKind shader, std::string name)
    : Asset(std::move(name)), shader_(shader), id_(nextMaterialId()) {}

std::unique_ptr<Material> Material::copy() const {
    auto m = std::make_unique<Material>(shader_, name());
    m->textureScale = textureScale;
    m->textureOffset = textureOffset;
    m->queue_ = queue_;
    m->colors_ = colors_;
    m->floats_ = floats_;
    m->textures_ = textures_;
    return m;
}

// Properties and an explicitly set queue stay as they are; without such a queue, renderQueue
// follows the new shader.
void Material::setShader(ShaderKind kind) { shader_ = kind; }

Color Material::color(std::string_view name) const {
    if (auto* p = findProperty(colors_, name)) return p->value;
    return Color::white();
}

void Material::setColor(std::string_view name, Color value) {
    if (auto* p = findProperty(colors_, name))
        p->value = value;
    else
        colors_.push_back({std::string(name), value});
}

bool Material::hasColor(std::string_view name) const { return findProperty(colors_, name) != nullptr; }

float Material::getFloat(std::string_view name, float fallback) const {
    if (auto* p = findProperty(floats_, name)) return p->value;
    return fallback;
}

void Material::setFloat(std::string_view name, float value) {
    if (auto* p = findProperty(floats_, name))
        p->value = value;
    else
        floats_.push_back({std::string(name), value});
}

Ref<Texture> Material::texture(std::string_view name) const {
    if (auto* p = findProperty(textures_, name)) return p->value;
    return {};
}

void Material::setTexture(std::string_view name, Ref<Texture> texture) {
    if (auto* p = findProperty(textures_, name))
        p->value = std::move(texture);
    else
        textures_.push_back({std::string(name), std::move(texture)});
}

}  // namespace vexa
