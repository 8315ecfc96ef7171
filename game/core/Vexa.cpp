/*
 * Holds the session's shared references as static fields and builds name lookup, message
 * broadcast, one-shot sounds and bans on them. The fields start empty and are filled from
 * elsewhere, so the functions here test the ones they use before touching them. Broadcasts, sounds
 * and asset-library lookups also need the runtime that attach stores; runtime() throws without it,
 * so they ask attached() first.
 */
#include "game/core/Vexa.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/core/AssetHolders.h"
#include "game/core/CachedObject.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/match/BattleControllerScript.h"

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

// Built on the first call, so it is ready whenever it is asked for; reset empties it, but the same
// object lives on.
ResourceManager& Vexa::RM() {
    static ResourceManager manager;
    return manager;
}

// Only the address is kept, so the runtime has to outlive its use here.
void Vexa::attach(Runtime& runtime) { attachedRuntime = &runtime; }
Runtime& Vexa::runtime() {
    if (!attachedRuntime) throw std::logic_error("the registry has no runtime attached");
    return *attachedRuntime;
}
bool Vexa::attached() { return attachedRuntime != nullptr; }

void Vexa::reset() {
    OH = nullptr;
    SS = nullptr;
    IS = nullptr;
    WHS = nullptr;
    SN = nullptr;
    GPS = nullptr;
    TS = nullptr;
    BCS = nullptr;
    console = nullptr;
    MM = nullptr;
    ASS2 = nullptr;
    ASS3 = nullptr;
    ASS4 = nullptr;
    ASS5 = nullptr;
    ASS6 = nullptr;
    _banned.clear();
    RM().clear();
    attachedRuntime = nullptr;
}

Ref<Entity> Vexa::Load(std::string_view path, std::type_index type) {
    // The first template with exactly this name wins. The type is not looked at on this path; the
    // typed Load converts the result afterwards.
    if (ASS3 && OH) {
        for (const auto& t : OH->netObjectTemplates)
            if (t && t->name() == path) return Ref<Entity>(t);
    }
    if (SS)
        if (auto found = SS->loadResource(std::string(path), type)) return found;
    if (!attached()) return {};
    if (auto* library = runtime().service<AssetLibrary>()) {
        // A type with a built-in loader ends the search: whatever loadBuiltIn gives is returned,
        // even an empty reference, and findAsset is not tried.
        if (auto kind = library->loaders().kindOf(type))
            return Ref<Entity>(library->loadBuiltIn(path, *kind));
        return library->findAsset(type, path);
    }
    return {};
}

Ref<Entity> Vexa::LoadAssetAtPath(std::string_view path, std::type_index type) {
    return Load(Package::bareName(path), type);
}

void Vexa::SendMonoMessage(std::string_view methodString, const Arg::List& parameters) {
    if (!attached()) return;
    // A list {7} arrives as plain 7, while {7, 8} and {} arrive as lists.
    Arg arg = parameters.size() == 1 ? parameters.front() : Arg(parameters);
    // Receivers are gathered before anything is sent, because a handler may create or destroy
    // objects and would disturb the walk. The test in the sending loop then skips those that an
    // earlier handler destroyed or switched off.
    std::vector<Ref<Object>> targets;
    runtime().forEachObject(false, [&](Object& o) {
        if (o.componentCount() > 0) targets.emplace_back(o);
    });
    for (auto& o : targets)
        if (o && o->activeInHierarchy()) o->sendMessage(methodString, arg);
}

void Vexa::SendMonoMessage(std::string_view methodString) {
    if (!attached()) return;
    std::vector<Ref<Object>> targets;
    runtime().forEachObject(false, [&](Object& o) {
        if (o.componentCount() > 0) targets.emplace_back(o);
    });
    for (auto& o : targets)
        if (o && o->activeInHierarchy()) o->sendMessage(methodString);
}

void Vexa::PlayClipAtPoint(Ref<AudioClip> audioClip, glm::vec3 pos, float vol, float pitch) {
    (void)vol;  // the sound template's own volume holds
    if (!attached() || !audioClip || !ASS4 || !ASS4->soundPrefab) return;
    // A clip starts at most once a frame, however many callers ask: the session holder keeps
    // the clips of this frame and empties the list when the frame's work is done.
    static std::uint64_t frame = ~std::uint64_t{0};
    static std::vector<Ref<AudioClip>> clips;  // before the session holder exists
    if (runtime().frameCount() != frame) {
        frame = runtime().frameCount();
        clips.clear();
    }
    std::vector<Ref<AudioClip>>& started = OH ? OH->ambientClips : clips;
    if (std::find(started.begin(), started.end(), audioClip) != started.end()) return;
    started.push_back(audioClip);
    Object& sound = CachedObject::Instantiate(ASS4->soundPrefab.get(), pos, glm::quat(1, 0, 0, 0));
    if (auto source = sound.getComponent<AudioSource>()) {
        // The object comes from a pool, so clip and pitch are set for each use; otherwise those of
        // its last sound could remain.
        source->clip = audioClip;
        source->pitch = pitch;
        source->Play();
    }
}

bool Vexa::IsBanned(std::string_view userId) {
    // Being a key is what counts; the stored bool is not read.
    return !userId.empty() && _banned.find(userId) != _banned.end();
}
void Vexa::BanOther(const std::string& uid) {
    _banned[uid] = true;
    // A ban of the local player himself, confirmed while he plays, takes him out of the match.
    if (!SN || !BCS || uid != SN->playerUID()) return;
    log::info("Ban From server");
    BCS->ExitGame();
}

}  // namespace vexa
