#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <glm/glm.hpp>

#include "engine/scene/Arg.h"
#include "engine/scene/Ref.h"

namespace vexa {

class AudioClip;
class Entity;
class Runtime;

class ObjectsHolderScript;
class ServerScript;
class InventoryScript;
class WorldHolderScript;
class IPlatform;
class GameParamsScript;
class TutorialScript;
class BattleControllerScript;
class GUIConsole;
class MusicManagerScript;
class ResourceManager;
class AssetsScript2;
class AssetsScript3;
class AssetBundle4;
class AssetBundle5;
class AssetsScript6;

/// The game's registry: every long-lived object of the session, and the two central objects of a
/// running match, put themselves into one of its fields when created and empty it when destroyed,
/// so that any code reaches them without searching the scene. It also looks up templates and
/// assets by name, broadcasts named messages, plays pooled one-shot sounds and keeps the banned
/// user ids. It is never instantiated.
class Vexa {
public:
    Vexa() = delete;

    // Fields, in the order the session fills them.
    static Ref<ObjectsHolderScript> OH;
    static Ref<ServerScript> SS;
    static Ref<InventoryScript> IS;
    static Ref<WorldHolderScript> WHS;
    static Ref<IPlatform> SN;
    static Ref<GameParamsScript> GPS;
    static Ref<TutorialScript> TS;  ///< nothing sets it
    static Ref<BattleControllerScript> BCS;
    static Ref<GUIConsole> console;
    static Ref<MusicManagerScript> MM;
    /// Made by the registry's set-up; never replaced.
    static ResourceManager& RM();
    static Ref<AssetsScript2> ASS2;
    static Ref<AssetsScript3> ASS3;
    static Ref<AssetBundle4> ASS4;
    static Ref<AssetBundle5> ASS5;
    static Ref<AssetsScript6> ASS6;

    /// The runtime the session runs in; the program attaches it before the first scene.
    static void attach(Runtime& runtime);
    static Runtime& runtime();
    static bool attached();
    /// Empties every field, the ban table and the resource manager, for the next test.
    static void reset();

    /// An object template or asset by name: the network-object table while the `AssetsScript3`
    /// holder exists, then the content packages, then the built-in resources; none when nothing
    /// knows the name.
    static Ref<Entity> Load(std::string_view path, std::type_index type);
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Load(path, std::type_index(typeid(T))).template as<T>();
    }
    /// Load by the bare file name of the path's last segment (its extension dropped).
    static Ref<Entity> LoadAssetAtPath(std::string_view path, std::type_index type);

    /// Sends a named message once to every active object that has a component. With one
    /// parameter the receiver gets that value; with several (or none in the list) the list.
    static void SendMonoMessage(std::string_view methodString, const Arg::List& parameters);
    /// The same with no argument at all.
    static void SendMonoMessage(std::string_view methodString);

    /// Plays a pooled one-shot 3D sound; a clip starts at most once per frame. The volume is not
    /// applied: the sound template's own volume holds.
    static void PlayClipAtPoint(Ref<AudioClip> audioClip, glm::vec3 pos, float vol, float pitch);

    static bool IsBanned(std::string_view userId);
    static void BanOther(const std::string& uid);

private:
    static std::map<std::string, bool, std::less<>> _banned;
};

}  // namespace vexa
