/*
 * Publishes the scene's level holder as Vexa::WHS and answers the match's questions about the
 * level. onStart places the overview camera, collects the respawn points and, in a playing scene
 * with map bytes, has a WorldCubes object load the level into this holder's own lists. The
 * look-ups then treat a position in triggerS, monsterRespawnS or transportRespawnS as an id, so
 * entries are emptied in place and not erased.
 */
#include "game/match/WorldHolderScript.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/actors/ActionAreaScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/RespawnPoints.h"
#include "game/actors/TriggerScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/CachedObject.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/WorldCubes.h"

namespace vexa {

namespace {

/// Index of the first existing entry standing on that cube, or -1.
template <class Point>
std::int32_t findAt(const std::vector<Ref<Point>>& points, int x, int y, int z) {
    // Deleted points leave empty slots behind, so each slot is tested before its coordinates are
    // read.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i] && points[i]->x == x && points[i]->y == y && points[i]->z == z)
            return static_cast<std::int32_t>(i);
    return -1;
}

// The id must name a filled slot. An id outside the list, -1 included, makes at() throw, since -1
// turns into a huge unsigned index.
template <class Point>
Object* objectAt(const std::vector<Ref<Point>>& points, std::int32_t id) {
    return &points.at(static_cast<std::size_t>(id))->object();
}

// Reuses the lowest empty slot and returns its index as the id. The list never grows here: with
// slots {A, empty, B} the result is 1, and with no empty slot it is -1 and nothing is stored.
template <class Point>
std::int32_t putInFirstEmpty(std::vector<Ref<Point>>& points, Object& go) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i]) continue;
        points[i] = go.getComponent<Point>();
        return static_cast<std::int32_t>(i);
    }
    return -1;
}

}  // namespace

void WorldHolderScript::MiniMap::describe(Type<MiniMap>& type) {
    type.field("tx", &MiniMap::tx, true)
        .field("center", &MiniMap::center, true)
        .field("mapscale", &MiniMap::mapscale, true);
}

void WorldHolderScript::describe(Type<WorldHolderScript>& type) {
    // The monster and transport respawn lists are not fields of the type, because onStart fills
    // them from the scene.
    type.field("skybox", &WorldHolderScript::skybox, true)
        .field("minimap", &WorldHolderScript::minimap, true)
        .field("fogDistance", &WorldHolderScript::fogDistance, true)
        .field("fogColor", &WorldHolderScript::fogColor, true)
        .field("sizeX", &WorldHolderScript::sizeX, true)
        .field("sizeY", &WorldHolderScript::sizeY, true)
        .field("sizeZ", &WorldHolderScript::sizeZ, true)
        .field("physAreas", &WorldHolderScript::physAreas, true)
        .field("ASS", &WorldHolderScript::ASS, true)
        .field("battleCameraPos", &WorldHolderScript::battleCameraPos, true)
        .field("gameItems", &WorldHolderScript::gameItems, true)
        .field("triggerS", &WorldHolderScript::triggerS, true)
        .field("monsterLastDieTime", &WorldHolderScript::monsterLastDieTime, true);
}

void WorldHolderScript::onCreate() { Vexa::WHS = Ref<WorldHolderScript>(this); }

void WorldHolderScript::onStart() {
    Vexa::WHS = Ref<WorldHolderScript>(this);
    map::CubeGen::ASS = ASS;
    // The overview camera takes the baked place only if the battle controller and its camera
    // already exist at this moment.
    if (battleCameraPos && Vexa::BCS && Vexa::BCS->battleCamera) {
        Transform& camera = Vexa::BCS->battleCamera->transform();
        camera.setPosition(battleCameraPos->transform().position());
        camera.setRotation(battleCameraPos->transform().rotation());
    }
    // The order in which findAll returns the points decides their ids.
    monsterRespawnS = runtime().findAll<MonsterRespawnScript>();
    transportRespawnS = runtime().findAll<TransportRespawnScript>();
    // Every point has a clock, also where the scene stores fewer.
    if (monsterLastDieTime.size() < monsterRespawnS.size())
        monsterLastDieTime.resize(monsterRespawnS.size(), 0);
    const std::vector<std::uint8_t>* bytes = Vexa::SS ? Vexa::SS->mapBytes() : nullptr;
    if (runtime().isPlaying() && Vexa::OH && bytes) {
        Object& go = runtime().createObject("WorldCubes");
        auto& world = go.addComponent<map::WorldCubes>();
        // The links to the new world and to this holder's lists are set before LoadWorld runs, so
        // that loading can reach them. The world keeps plain pointers to members of this
        // component, which must therefore stay alive as long as the world uses them.
        map::CubeGen::WCS = Ref<map::WorldCubes>(&world);
        world.holderPhysAreas = &physAreas;
        world.holderGameItems = &gameItems;
        world.LoadWorld(*bytes);
        // The loaded map's dimensions replace those stored in the scene, and can be read only
        // after LoadWorld.
        sizeX = world.sizeX;
        sizeY = world.sizeY;
        sizeZ = world.sizeZ;
    }
}

void WorldHolderScript::onDestroy() {
    // If another holder has already registered itself, its entry must survive the end of this one.
    if (Vexa::WHS.tryGet() == this) Vexa::WHS.reset();
}

CubePhys WorldHolderScript::GetCubePhysType(glm::vec3 position) {
    // Halves round to even, as the physics map was baked.
    auto cell = [](float v) { return static_cast<int>(std::nearbyint(v)); };
    // Cells are centred on whole coordinates: 2.4 and 2.5 both give cell 2, while 3.5 gives 4. The
    // look-up updates the map's remembered area, which is why this method is not const.
    return physAreas(cell(position.x), cell(position.y), cell(position.z));
}

// Cooperative mode allows every place. Otherwise the position must be at least kMountDistance from
// each spawn point that counts: the own team's in team mode, the common ones elsewhere. Exactly 5
// units away is still allowed.
bool WorldHolderScript::canMount(glm::vec3 position) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (bcs && bcs->gameMode == GameMode::cooperative) return true;
    const bool teams = bcs && bcs->gameMode == GameMode::teams;
    auto collect = [this](std::string_view tag, std::vector<Ref<Object>>& out) {
        out.clear();
        for (Object* o : runtime().findAllWithTag(tag)) out.emplace_back(o);
    };
    const std::vector<Ref<Object>>* points = &_respawns;
    // Team points are collected anew on every call. The common points are kept after the first
    // search that finds some, so ones added later go unnoticed.
    if (teams) {
        collect("RespawnRed", _respawnsRed);
        collect("RespawnBlue", _respawnsBlue);
        // Team 0 is red; any other team, or no local avatar yet, uses the blue points.
        const bool red = bcs->ps && bcs->ps->team == 0;
        points = red ? &_respawnsRed : &_respawnsBlue;
    } else if (_respawns.empty()) {
        collect("Respawn", _respawns);
    }
    for (const Ref<Object>& p : *points)
        if (p && glm::distance(p->transform().position(), position) < kMountDistance) return false;
    return true;
}

void WorldHolderScript::PlayWorldHit(glm::vec3 position, SoundHitType kind) {
    if (!Vexa::ASS4) return;
    Ref<AudioClip> clip;
    if (kind == SoundHitType::axe && !Vexa::ASS4->kickSounds.empty()) clip = Vexa::ASS4->kickSounds[0];
    // Bullets use the second sound, so the list needs at least two entries. Hit kinds other than
    // axe and bullet leave the clip empty and stay silent.
    if (kind == SoundHitType::bullet && Vexa::ASS4->bulletImpactSounds.size() > 1)
        clip = Vexa::ASS4->bulletImpactSounds[1];
    if (!clip) return;
    // The pitch varies between about 0.9 and 1.05 so that repeated hits differ; without a battle
    // controller it is a steady 0.9.
    const float pitch = 0.9f + (Vexa::BCS ? Vexa::BCS->random().range(0.0f, 0.15f) : 0.0f);
    Vexa::PlayClipAtPoint(clip, position, 1, pitch);
}

void WorldHolderScript::PlayWorldSparks(glm::vec3 position, glm::vec3 normal, SoundHitType) {
    if (!Vexa::ASS3 || !Vexa::ASS3->sparksGroundBullet) return;
    // A zero normal cannot be normalized, so the sparks then point straight up.
    const glm::vec3 dir = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    CachedObject::Instantiate(*Vexa::ASS3->sparksGroundBullet, position, math::lookRotation(dir));
}

Object* WorldHolderScript::FindItem(std::int32_t id) const {
    for (const auto& item : gameItems)
        if (item && item->id == id) return &item->object();
    return nullptr;
}

// Searches the same items as FindItem, but compares the id of the ActionAreaScript on the item's
// object, not the item's own id.
Object* WorldHolderScript::FindAA(std::int32_t id) const {
    for (const auto& item : gameItems) {
        if (!item) continue;
        auto aa = item->object().getComponent<ActionAreaScript>();
        if (aa && aa->id == id) return &item->object();
    }
    return nullptr;
}

Object* WorldHolderScript::GetTriggerGO(std::int32_t id) const { return objectAt(triggerS, id); }
Object* WorldHolderScript::GetMonsterRespawnGO(std::int32_t id) const {
    return objectAt(monsterRespawnS, id);
}
Object* WorldHolderScript::GetTransportRespawnGO(std::int32_t id) const {
    return objectAt(transportRespawnS, id);
}
std::int32_t WorldHolderScript::GetTriggerId(int x, int y, int z) const { return findAt(triggerS, x, y, z); }
std::int32_t WorldHolderScript::GetMonsterRespawnId(int x, int y, int z) const {
    return findAt(monsterRespawnS, x, y, z);
}
std::int32_t WorldHolderScript::GetTransportRespawnId(int x, int y, int z) const {
    return findAt(transportRespawnS, x, y, z);
}

// Unlike the two respawn versions below, this one accepts a bad id or an empty slot and answers
// (0, 0, 0), which a caller cannot tell from a trigger standing at the origin.
glm::vec3 WorldHolderScript::GetTriggerPos(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= triggerS.size() || !triggerS[static_cast<std::size_t>(id)])
        return glm::vec3(0);
    const auto& t = triggerS[static_cast<std::size_t>(id)];
    return glm::vec3(t->x, t->y, t->z);
}

// The id must be in range, or at() throws, and its slot must be filled.
glm::vec3 WorldHolderScript::GetMonsterRespawnPos(std::int32_t id) const {
    const auto& p = monsterRespawnS.at(static_cast<std::size_t>(id));
    return glm::vec3(p->x, p->y, p->z);
}

glm::vec3 WorldHolderScript::GetTransportRespawnPos(std::int32_t id) const {
    const auto& p = transportRespawnS.at(static_cast<std::size_t>(id));
    return glm::vec3(p->x, p->y, p->z);
}

std::int32_t WorldHolderScript::GetNewTriggerId(Object& go) { return putInFirstEmpty(triggerS, go); }
std::int32_t WorldHolderScript::GetNewMonsterRespawnId(Object& go) {
    return putInFirstEmpty(monsterRespawnS, go);
}
std::int32_t WorldHolderScript::GetNewTransportRespawnId(Object& go) {
    return putInFirstEmpty(transportRespawnS, go);
}

// Emptying the slot keeps the ids of all later triggers and leaves room for GetNewTriggerId. The
// trigger's object itself is not destroyed here.
void WorldHolderScript::DeleteTrigger(int x, int y, int z) {
    if (std::int32_t i = findAt(triggerS, x, y, z); i >= 0) triggerS[static_cast<std::size_t>(i)].reset();
}

void WorldHolderScript::DeleteTransportRespawn(int x, int y, int z) {
    if (std::int32_t i = findAt(transportRespawnS, x, y, z); i >= 0)
        transportRespawnS[static_cast<std::size_t>(i)].reset();
}

void WorldHolderScript::MoveTransportRespawn(int x, int y, int z, int newX, int newY, int newZ) {
    log::info("MoveTransportRespawn: {} {} {} --- {} {} {}", x, y, z, newX, newY, newZ);
    const std::int32_t i = findAt(transportRespawnS, x, y, z);
    if (i < 0) return;
    log::info("Found trigger: {}", i);
    auto& point = transportRespawnS[static_cast<std::size_t>(i)];
    // The new coordinates are written before the point's own save is called. The point keeps its
    // slot, so its id does not change with the move.
    point->x = newX;
    point->y = newY;
    point->z = newZ;
    point->SaveTransportRespawn();
}

}  // namespace vexa
