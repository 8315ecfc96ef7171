/*
 * Keeps the session's map and monster tables and takes a joined room to a running map scene.
 * StartGameLevel starts a routine that checks the room's "m" property, fills the shared `tempMap`
 * record from it and passes that record on in `_pendingMap`. A second routine then fetches the
 * packages and the map, and loads the map scene with the HUD on top. Init has to number the map
 * rows before this, because a room's map id is a row position.
 */
#include "game/core/ObjectsHolderScript.h"

#include <cmath>
#include <random>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/DeviceServices.h"
#include "engine/render/Texture.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/core/GUIConsole.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/UIRootLink.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"

namespace vexa {

namespace {

constexpr float kPollSeconds = 0.2f;
constexpr float kMasterJoinDelay = 1;  ///< seconds the master client waits before it loads
constexpr int kWaves = 35;

// Gives null when the runtime has no RoomNet service, so callers test the result before use.
RoomClient* roomClient(Runtime& runtime) {
    RoomNet* net = runtime.service<RoomNet>();
    return net ? &net->client() : nullptr;
}

// Null means that the room lacks the key. A value of an unexpected type is still returned, so
// callers check the type themselves.
const Value* roomProperty(const RoomClient& client, std::string_view key) {
    for (const auto& [name, value] : client.roomProperties())
        if (name == key) return &value;
    return nullptr;
}

}  // namespace

bool ObjectsHolderScript::inEditor = false;

void ObjectsHolderScript::BuiltInMap::describe(Type<BuiltInMap>& type) {
    // Init later replaces `Id` with the row's position, whatever was stored.
    type.field("Id", &BuiltInMap::Id, true)
        .field("name", &BuiltInMap::name)
        .field("sceneName", &BuiltInMap::sceneName)
        .field("mapPicture", &BuiltInMap::mapPicture, true)
        .field("playersMax", &BuiltInMap::playersMax, true)
        .field("playersTotalMax", &BuiltInMap::playersTotalMax, true)
        .field("gameTypesFlags", &BuiltInMap::gameTypesFlags, true)
        .field("editor", &BuiltInMap::editor, true);
}

void ObjectsHolderScript::MonsterDesc::describe(Type<MonsterDesc>& type) {
    type.field("Name", &MonsterDesc::Name, true)
        .field("go", &MonsterDesc::go, true)
        .field("wave", &MonsterDesc::wave, true)
        .field("prop", &MonsterDesc::prop, true)
        .field("pointsForKillMe", &MonsterDesc::pointsForKillMe, true)
        .field("maxHealth", &MonsterDesc::maxHealth, true)
        .field("waveCount", &MonsterDesc::waveCount, true);
}

// The file name of the row's template, not its `Name` field.
std::string ObjectsHolderScript::MonsterDesc::name() const { return go.name(); }

void ObjectsHolderScript::TransportDesc::describe(Type<TransportDesc>& type) {
    type.field("Name", &TransportDesc::Name, true)
        .field("type", &TransportDesc::type, true)
        .field("go", &TransportDesc::go, true);
}

std::string ObjectsHolderScript::TransportDesc::name() const { return go.name(); }

void ObjectsHolderScript::describe(Type<ObjectsHolderScript>& type) {
    // The timer table in onStart refers to the ImHere messages by these names, so a rename must be
    // made in both places.
    type.field("netObjectTemplates", &ObjectsHolderScript::netObjectTemplates, true)
        .field("lang", &ObjectsHolderScript::lang, true)
        .field("monsterPrefabName", &ObjectsHolderScript::monsterPrefabName, true)
        .field("transportPrefabs", &ObjectsHolderScript::transportPrefabs, true)
        .field("pointsToMoney", &ObjectsHolderScript::pointsToMoney, true)
        .field("pointsFroMission", &ObjectsHolderScript::pointsFroMission, true)
        .field("ForChild", &ObjectsHolderScript::ForChild, true)
        .field("builtInMaps", &ObjectsHolderScript::builtInMaps, true)
        .field("updateFPSInterval", &ObjectsHolderScript::updateFPSInterval, true)
        .message("StartGameLevel", &ObjectsHolderScript::StartGameLevel)
        .message("AutoNextMap", &ObjectsHolderScript::AutoNextMap)
        .message("SendLevelDoneDone", &ObjectsHolderScript::SendLevelDoneDone)
        .message("MissionEnd", &ObjectsHolderScript::MissionEnd)
        .message("TaskEnd", &ObjectsHolderScript::TaskEnd)
        .message("GetPlayerMoneyDone", &ObjectsHolderScript::GetPlayerMoneyDone)
        .message("GotFriends", &ObjectsHolderScript::GotFriends)
        .message("OnJoinedRoom", &ObjectsHolderScript::OnJoinedRoom)
        .message("OnCreatedRoom", &ObjectsHolderScript::OnCreatedRoom)
        .message("OnJoinRoomFailed", &ObjectsHolderScript::OnJoinRoomFailed)
        .message("OnCreateRoomFailed", &ObjectsHolderScript::OnCreateRoomFailed)
        .message("OnLeftRoom", &ObjectsHolderScript::OnLeftRoom)
        .message("OnConnected", &ObjectsHolderScript::OnConnected)
        .message("OnDisconnected", &ObjectsHolderScript::OnDisconnected)
        .message("OnConnectionFailed", &ObjectsHolderScript::OnConnectionFailed)
        .message("OnRoomPropertiesChanged", &ObjectsHolderScript::OnRoomPropertiesChanged)
        .message("CMD_fps", &ObjectsHolderScript::CMD_fps)
        .message("CMD_ping", &ObjectsHolderScript::CMD_ping)
        .message("ImHereSEC30", &ObjectsHolderScript::ImHereSEC30)
        .message("ImHereMIN1", &ObjectsHolderScript::ImHereMIN1)
        .message("ImHereMIN2", &ObjectsHolderScript::ImHereMIN2)
        .message("ImHereMIN5", &ObjectsHolderScript::ImHereMIN5)
        .message("ImHereMIN10", &ObjectsHolderScript::ImHereMIN10)
        .message("ImHereMIN20", &ObjectsHolderScript::ImHereMIN20)
        .message("ImHereMIN60", &ObjectsHolderScript::ImHereMIN60)
        .message("ImHereMIN120", &ObjectsHolderScript::ImHereMIN120);
}

// Publishes the holder for the rest of the game; onDestroy takes it back.
void ObjectsHolderScript::onCreate() { Vexa::OH = Ref<ObjectsHolderScript>(this); }

void ObjectsHolderScript::onStart() {
    Init();
    // Loading a map scene would otherwise remove the holder with its old scene, while
    // _LoadGameLevel still has work to do.
    runtime().keepAcrossScenes(object().root());
    // The game keeps running in the background and is paced by its host at 60 frames a second.
    friends.clear();
    struct Stat {
        const char* method;
        float after;  ///< seconds
    };
    static constexpr Stat stats[] = {{"ImHereSEC30", 30},   {"ImHereMIN1", 60},    {"ImHereMIN2", 120},
                                     {"ImHereMIN5", 300},   {"ImHereMIN10", 600},  {"ImHereMIN20", 1200},
                                     {"ImHereMIN60", 3600}, {"ImHereMIN120", 7200}};
    // All delays count from this moment: ImHereMIN2 comes 120 seconds after the start, not two
    // minutes after ImHereMIN1.
    for (const Stat& s : stats) invoke(s.method, s.after);
    // The room client sends 10 messages and 4 observed-state updates a second, the rates the
    // session asks for.
    clipsHook_ = runtime().addHook(
        Stage::roomOutput,
        [self = Ref<ObjectsHolderScript>(this)] {
            // The list covers a single frame, so it is emptied at this stage. The captured Ref
            // lets the hook do nothing once the holder is gone.
            if (self) self->ambientClips.clear();
        },
        1000);
    runtime().onSceneLoaded([self = Ref<ObjectsHolderScript>(this)](Scene&) {
        // Both pointers now share one record, so a later change to its fields shows through
        // either, until `tempMap` gets a new record.
        if (self) self->lastTempMap = self->tempMap;
    });
}

void ObjectsHolderScript::onDestroy() {
    // -1 means that onStart never added the hook.
    if (clipsHook_ >= 0) runtime().removeHook(clipsHook_);
    // Clears the global only if it still points here, so a newer holder keeps its place.
    if (Vexa::OH == this) Vexa::OH = nullptr;
}

void ObjectsHolderScript::Init() {
    if (initialized) return;
    initialized = true;
    availMaps.clear();
    for (std::size_t i = 0; i < builtInMaps.size(); ++i) {
        // The number is set before the row is copied, so the copies in `availMaps` carry it too.
        // If row 1 of three is for the editor, `availMaps` holds Ids 0 and 2: a position there is
        // not a map id.
        builtInMaps[i].Id = static_cast<int>(i);
        if (!builtInMaps[i].editor) availMaps.push_back(builtInMaps[i]);
    }
}

// The result points into `builtInMaps`, so it is valid only until that vector changes. Mission ids
// are negative and match no row, which gives null.
const ObjectsHolderScript::BuiltInMap* ObjectsHolderScript::findMapInfo(std::int64_t id) const {
    for (const BuiltInMap& m : builtInMaps)
        if (m.Id == id) return &m;
    return nullptr;
}

// When several rows share a scene name, the first in table order is returned.
const ObjectsHolderScript::BuiltInMap* ObjectsHolderScript::findMapInfo(std::string_view sceneName) const {
    for (const BuiltInMap& m : builtInMaps)
        if (m.sceneName == sceneName) return &m;
    return nullptr;
}

std::vector<const ObjectsHolderScript::BuiltInMap*> ObjectsHolderScript::findMaps(GameType t) const {
    // Type 3 gives the mask 8. The modulo keeps the shift below the width of the integer, since a
    // larger shift is undefined; type 35 would therefore share the bit of type 3.
    const unsigned bit = 1u << (static_cast<unsigned>(t) % 32u);
    std::vector<const BuiltInMap*> out;
    for (const BuiltInMap& m : builtInMaps)
        if ((static_cast<unsigned>(m.gameTypesFlags) & bit) && (!m.editor || inEditor)) out.push_back(&m);
    return out;
}

std::int64_t ObjectsHolderScript::randomMap(GameType t) const {
    // One generator serves all calls and is seeded on the first, so later calls continue its
    // sequence.
    static Random random(static_cast<std::uint64_t>(std::random_device{}()));
    auto maps = findMaps(t);
    // `noMap` tells the caller that no row allows the type, and the early return keeps a zero
    // bound away from below().
    if (maps.empty()) return noMap;
    return maps[random.below(static_cast<std::uint32_t>(maps.size()))]->Id;
}

void ObjectsHolderScript::BeginLoading(const std::string& text) {
    // Set before the UI is looked up, so isLoading() is right even when there is no UIRootLink.
    _isLoading = true;
    if (UIRootLink* ui = runtime().service<UIRootLink>()) ui->beginLoading(text);
}

void ObjectsHolderScript::EndLoading() {
    _isLoading = false;
    if (UIRootLink* ui = runtime().service<UIRootLink>()) ui->endLoading();
}

Ref<Texture> ObjectsHolderScript::GetInventarWeaponsTex(int itemId) const {
    if (Vexa::GPS) {
        const auto& skins = Vexa::GPS->weaponsCurrentSkin;
        // -1 marks a weapon without a chosen skin. That case, and an item id outside the list,
        // falls through to the plain picture.
        if (itemId >= 0 && static_cast<std::size_t>(itemId) < skins.size() && skins[itemId] != -1)
            return Vexa::RM().inventarWeaponsSkinTex[skins[itemId]];
    }
    return Vexa::RM().inventarWeaponsTex[itemId];
}

// Works on `waveCount` in place, one wave at a time: it first removes monsters that may not appear
// yet, then scales down what is left if the wave is over its cap. Waves at or under the cap keep
// their counts.
void ObjectsHolderScript::DoWave() {
    for (int w = 0; w < kWaves; ++w) {
        int sum = 0;
        for (MonsterDesc& row : monsterPrefabName) {
            // Rows may list fewer waves than `kWaves`; a wave past the end of a row counts as none
            // of that monster.
            if (static_cast<std::size_t>(w) >= row.waveCount.size()) continue;
            int& count = row.waveCount[w];
            // Zeroed before the sum, so monsters that come too early take no share of the cap. A
            // row with `wave` 5 loses its counts for waves 0 to 4.
            if (count > 0 && w < row.wave) count = 0;
            sum += count;
        }
        // A half rounds to the even neighbour in the default rounding mode. Wave 0 gets 0 + 6 = 6,
        // wave 9 gets 4 + 6 = 10 (4.5 rounds to 4), and wave 10 gets 5 + 12 = 17, as the second
        // term steps up every ten waves.
        const int cap =
            static_cast<int>(std::nearbyint(w * 0.5)) + 6 * static_cast<int>(std::ceil((w + 1) / 10.0));
        // The cap is at least 6, so a wave with a sum of zero stops here and never reaches the
        // division.
        if (cap >= sum) continue;
        log::info("Wave {} {} {}", w, sum, cap);
        const float scale = static_cast<float>(cap) / static_cast<float>(sum);
        // Each row is rounded on its own, so the new total can differ a little from the cap:
        // counts of 5, 5 and 5 under a cap of 10 become 3, 3 and 3.
        for (MonsterDesc& row : monsterPrefabName)
            if (static_cast<std::size_t>(w) < row.waveCount.size())
                row.waveCount[w] =
                    static_cast<int>(std::nearbyint(scale * static_cast<float>(row.waveCount[w])));
    }
}

// ---- From a joined room to the map scene -------------------------------------------------------

void ObjectsHolderScript::StartGameLevel() { startRoutine(_StartGameLevel()); }

bool ObjectsHolderScript::validRoomMap(std::int64_t id) const {
    // `noMap` is the largest value of its type, so this range check refuses it as well.
    if (id >= 0) return id < static_cast<std::int64_t>(builtInMaps.size());
    // The negative of the smallest 64-bit value does not fit the type, so it has to be refused
    // before `-id` is computed.
    if (id == std::numeric_limits<std::int64_t>::min()) return false;
    // The catalogue answers its first record for an unknown id, so the id itself is compared.
    return MissionBox::FindMissionById(static_cast<std::int32_t>(-id)).id == -id;
}

void ObjectsHolderScript::leaveBadRoom(std::int64_t id) {
    log::warning("room map {} names no built-in map or mission; leaving the room", id);
    if (RoomClient* client = roomClient(runtime())) {
        // _StartGameLevel paused the queue before it checked the map, so it is released here
        // before leaving.
        client->setQueuePaused(false);
        client->leaveRoom();
    }
    runtime().loadScene("MainMenu");
}

Routine ObjectsHolderScript::_StartGameLevel() {
    RoomClient* client = roomClient(runtime());
    if (!client || !client->inRoom()) co_return;
    // The room can be left during the master's wait, hence the second inRoom() test.
    if (client->isMaster()) {
        co_await seconds(kMasterJoinDelay);
        if (!client->inRoom()) co_return;
    }
    client->setQueuePaused(true);
    // An existing record is filled in place, so fields not written below, such as `CreatedGame`
    // and `privateRoom`, keep their values.
    if (!tempMap) tempMap = std::make_shared<TempMap>();
    std::shared_ptr<TempMap> map = tempMap;
    const Value* m = roomProperty(*client, "m");
    // Offline, only `Id` is taken from the room; the scene name, game type and mission fields stay
    // as the record already has them.
    if (!client->offlineMode()) {
        // Any peer can write "m", so it is checked before it picks a scene.
        const std::int64_t id = m && m->is<std::int64_t>() ? m->get<std::int64_t>() : noMap;
        if (!m || !m->is<std::int64_t>() || !validRoomMap(id)) {
            leaveBadRoom(id);
            co_return;
        }
        map->Id = id;
        if (id < 0) {
            // An id of -7 means mission 7, whose `mapId` then names the scene; an id of 7 means
            // row 7 of the map table.
            map->missionId = static_cast<int>(-id);
            const MissionDesc mission = MissionBox::FindMissionById(map->missionId);
            map->mapName = mission.mapId;
            map->missionType = mission.type;
        } else {
            map->mapName = builtInMaps[static_cast<std::size_t>(id)].sceneName;
        }
        const std::string& name = client->roomName();
        // The game type is coded in the room's name. An answer of 0 for the first character counts
        // as no type, so the second one is tried; if that gives 0 too, the type stays 0.
        int gameType = Vexa::SS && !name.empty() ? Vexa::SS->DecodeServerCode(name.substr(0, 1)) : 0;
        if (gameType == 0 && Vexa::SS && name.size() > 1)
            gameType = Vexa::SS->DecodeServerCode(name.substr(1, 1));
        map->GameType = static_cast<GameType>(gameType);
        // Without "mcfg", or with one of another type, the record keeps the `missionConfig` it
        // had.
        if (const Value* config = roomProperty(*client, "mcfg"); config && config->is<Value::IntArray>()) {
            const auto& values = config->get<Value::IntArray>();
            map->missionConfig.assign(values.begin(), values.end());
        }
    } else if (m && m->isInteger()) {
        map->Id = m->toInt64();
    }
    log::info("Start game at MAP:{}", map->Id);
    BeginLoading("");
    // `_pendingMap` marks the record whose load is under way. Another start with the same record
    // refreshes its fields but does not begin a second load.
    if (_pendingMap != map) {
        _pendingMap = map;
        startRoutine(_LoadGameLevel());
    }
}

Routine ObjectsHolderScript::_LoadGameLevel() {
    // The local pointer keeps this record alive and in use across the waits, even if `tempMap` is
    // replaced meanwhile.
    std::shared_ptr<TempMap> map = _pendingMap;
    if (Vexa::console) Vexa::console->Clear();
    if (Analytics* analytics = runtime().service<Analytics>())
        analytics->event("loadGameLevel", Json::object());
    Vexa::RM().UnloadASS2();
    if (!Vexa::SS) co_return;
    Vexa::SS->DownloadGameData(false, {});
    // These calls only ask for packages; the polling loop below waits until none is pending, and
    // the map is requested after that.
    Vexa::SS->require("Assets5");
    Vexa::SS->require("Assets6");
    // The third gameplay package holds what missions, survival and battle royale add.
    if (map->GameType == GameType::mission || map->GameType == GameType::survival ||
        map->GameType == GameType::BattleRoyale)
        Vexa::SS->require("Assets7");
    while (Vexa::SS && Vexa::SS->isPending()) co_await seconds(kPollSeconds);
    co_await nextFrame();
    log::info("Start game level");
    log::info("Loading Map: {}", map->Id);
    // Tested again because the server component may have gone away during the waits.
    if (!Vexa::SS) co_return;
    // `mapName` names both the map's package and its scene, so the download has to finish before
    // loadScene is called.
    Vexa::SS->downloadMap(map->mapName, {});
    while (Vexa::SS && Vexa::SS->loadingMap) co_await seconds(kPollSeconds);
    runtime().loadScene(map->mapName);
    // Loaded second and additively, so the HUD joins the map scene; the plain load above would
    // replace a HUD loaded before it.
    runtime().loadScene("HUDMob", LoadMode::additive);
    // Cleared after the scenes are requested, so that the same record can be started again.
    _pendingMap.reset();
}

}  // namespace vexa
