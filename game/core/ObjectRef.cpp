/*
 * Asset references hold a path and resolve it through Vexa on first use, keeping the result in
 * `_go`. Each subclass tells the lookup which kind it wants through kind(), and its get() casts
 * what obj() returns. Templates and clips throw on a wrong kind, while materials and textures come
 * back as none.
 */
#include "game/core/ObjectRef.h"

#include "engine/assets/Package.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"

namespace vexa {

void ObjectRef::describe(Type<ObjectRef>& type) {
    type.field("path", &ObjectRef::path, true).field("guid", &ObjectRef::guid, true);
}
void GORef::describe(Type<GORef>& type) {
    // `path` is declared in ObjectRef, so `&GORef::path` is a pointer to a member of ObjectRef;
    // the cast makes it one of the described type.
    type.field("path", static_cast<std::string GORef::*>(&GORef::path), true)
        .field("guid", static_cast<std::string GORef::*>(&GORef::guid), true);
}
void MaterialRef::describe(Type<MaterialRef>& type) {
    type.field("path", static_cast<std::string MaterialRef::*>(&MaterialRef::path), true)
        .field("guid", static_cast<std::string MaterialRef::*>(&MaterialRef::guid), true);
}
void TexureRef::describe(Type<TexureRef>& type) {
    type.field("path", static_cast<std::string TexureRef::*>(&TexureRef::path), true)
        .field("guid", static_cast<std::string TexureRef::*>(&TexureRef::guid), true);
}
void AudioClipRef::describe(Type<AudioClipRef>& type) {
    type.field("path", static_cast<std::string AudioClipRef::*>(&AudioClipRef::path), true)
        .field("guid", static_cast<std::string AudioClipRef::*>(&AudioClipRef::guid), true);
}

std::type_index GORef::kind() const { return std::type_index(typeid(Template)); }
std::type_index MaterialRef::kind() const { return std::type_index(typeid(Material)); }
std::type_index TexureRef::kind() const { return std::type_index(typeid(Texture)); }
std::type_index AudioClipRef::kind() const { return std::type_index(typeid(AudioClip)); }

Ref<Entity> ObjectRef::obj() const {
    // kind() is virtual, so this one lookup asks for a Template from a GORef and for an AudioClip
    // from an AudioClipRef.
    if (!_go && !path.empty() && Vexa::attached()) _go = Vexa::LoadAssetAtPath(path, kind());
    return _go;
}

std::string ObjectRef::name() const { return Package::bareName(path); }

Ref<Template> GORef::get() const {
    Ref<Entity> o = obj();
    if (!o) return {};
    Ref<Template> t = o.as<Template>();
    if (!t) throw AssetKindError("asset " + path + " is not an object template");
    return t;
}

Ref<Material> MaterialRef::get() const { return obj().as<Material>(); }

TexureRef TexureRef::from(Ref<Texture> texture) {
    TexureRef ref;
    // obj() returns a filled `_go` before it looks at the path, so the empty path does no harm.
    // Two references made this way compare equal, as both guids are empty.
    ref._go = texture;
    return ref;
}

Ref<Texture> TexureRef::get() const { return obj().as<Texture>(); }

Ref<AudioClip> AudioClipRef::get() const {
    Ref<Entity> o = obj();
    if (!o) return {};
    Ref<AudioClip> clip = o.as<AudioClip>();
    if (!clip) throw AssetKindError("asset " + path + " is not an audio clip");
    return clip;
}

}  // namespace vexa
