#include "game/core/Vexa.h"

#include <stdexcept>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/core/AssetHolders.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"

namespace vexa {

Ref<ObjectsHolderScript> Vexa::OH;
Ref<ServerScript> Vexa::SS;
Ref<InventoryScript> Vexa::IS;
Ref<WorldHolderScript> Vexa::WHS;
Ref<IPlatform> Vexa::SN;
Ref<GameParamsScript> Vexa::GPS;
Ref<TutorialScript> Vexa::TS;
Ref<BattleControllerScript> Vexa::BCS;
Ref<GUIConsole> Vexa::console;
Ref<MusicManagerScript> Vexa::MM;
Ref<AssetsScript2> Vexa::ASS2;
Ref<AssetsScript3> Vexa::ASS3;
Ref<AssetBundle4> Vexa::ASS4;
Ref<AssetBundle5> Vexa::ASS5;
Ref<AssetsScript6> Vexa::ASS6;
std::map<std::string, bool, std::less<>> Vexa::_banned;

namespace {
Runtime* attachedRuntime = nullptr;
}

void Vexa::attach(Runtime& runtime) { attachedRuntime = &runtime; }

Runtime& Vexa::runtime() {
    if (!attachedRuntime) throw std::logic_error("the registry has no runtime attached");
    return *attachedRuntime;
}

bool Vexa::attached() { return attachedRuntime != nullptr; }

void Vexa::reset() {
    OH = {};
    SS = {};
    IS = {};
    WHS = {};
    SN = {};
    GPS = {};
    TS = {};
    BCS = {};
    console = {};
    MM = {};
    ASS2 = {};
    ASS3 = {};
    ASS4 = {};
    ASS5 = {};
    ASS6 = {};
    _banned.clear();
    RM().clear();
}

ResourceManager& Vexa::RM() {
    static ResourceManager manager;
    return manager;
}

Ref<Entity> Vexa::Load(std::string_view path, std::type_index type) {
    if (ASS3 && OH) {
        for (const auto& t : OH->netObjectTemplates)
            if (t && t->name() == path) return Ref<Entity>(t);
    }
    if (SS)
        if (auto found = SS->loadResource(std::string(path), type)) return found;
    if (!attached()) return {};
    if (auto* library = runtime().service<AssetLibrary>()) {
        if (auto kind = library->loaders().kindOf(type))
            return Ref<Entity>(library->loadBuiltIn(path, *kind));
        return library->findAsset(type, path);
    }
    return {};
}

Ref<Entity> Vexa::LoadAssetAtPath(std::string_view path, std::type_index type) {
    std::string_view name = path;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return Load(name, type);
}

void Vexa::SendMonoMessage(std::string_view methodString, const Arg::List& parameters) {
    if (!attached()) return;
    const Arg arg = parameters.size() == 1 ? parameters.front() : Arg(parameters);
    // Collect first: receivers may create or destroy objects.
    std::vector<Ref<Object>> targets;
    runtime().forEachObject(false, [&](Object& o) {
        if (o.componentCount() > 0) targets.emplace_back(&o);
    });
    const std::string name(methodString);
    for (const Ref<Object>& o : targets)
        if (o && o->activeInHierarchy()) o->sendMessage(name, arg);
}

void Vexa::SendMonoMessage(std::string_view methodString) {
    if (!attached()) return;
    std::vector<Ref<Object>> targets;
    runtime().forEachObject(false, [&](Object& o) {
        if (o.componentCount() > 0) targets.emplace_back(&o);
    });
    const std::string name(methodString);
    for (const Ref<Object>& o : targets)
        if (o && o->activeInHierarchy()) o->sendMessage(name);
}

void Vexa::PlayClipAtPoint(Ref<AudioClip> audioClip, glm::vec3 pos, float vol, float pitch) {
    (void)audioClip;
    (void)pos;
    (void)vol;
    (void)pitch;
    // TODO(session): the session holder's per-frame clip list and the sound template of the
    // AssetBundle4 holder, played through the object pool.
}

bool Vexa::IsBanned(std::string_view userId) {
    return !userId.empty() && _banned.find(userId) != _banned.end();
}

void Vexa::BanOther(const std::string& uid) {
    _banned[uid] = true;
    // TODO(session): when uid is the local player's and a match runs, log "Ban From server" and
    // leave the match.
}

}  // namespace vexa
