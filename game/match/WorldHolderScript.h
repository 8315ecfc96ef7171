#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/MatchTypes.h"
#include "game/match/PhysData.h"

namespace vexa {

namespace map {
class CubeGenAssets;
}

class Object;
class Material;
class Texture;
class Transform;
class ItemPropsScript;
class TriggerScript;
class MonsterRespawnScript;
class TransportRespawnScript;

/// The level holder of a map scene: what the level designer baked into it (physics map, map
/// items, triggers, respawn points, minimap, overview camera place) and the level's answers to
/// the rest of the match. Levels are not edited during a match, so its editing operations do
/// nothing.
class WorldHolderScript : public Component {
public:
    static void describe(Type<WorldHolderScript>& type);

    /// The level seen from above, for the radar.
    struct MiniMap {
        Ref<Texture> tx;
        glm::vec2 center{0};    ///< the level centre on the picture, in texture pixels
        glm::vec2 mapscale{1};  ///< map units per world unit
        static void describe(Type<MiniMap>& type);
    };

    Ref<Material> skybox;
    MiniMap minimap;
    float fogDistance = 0;
    Color fogColor;
    glm::vec3 navmeshOffset{0, 0.3f, 0};
    std::int32_t sizeX = 0, sizeY = 0, sizeZ = 0;  ///< in cubes
    PhysData physAreas;
    Ref<map::CubeGenAssets> ASS;
    Ref<Object> battleCameraPos;
    std::vector<Ref<ItemPropsScript>> gameItems;
    std::vector<Ref<TriggerScript>> triggerS;                ///< the index is the trigger id
    std::vector<Ref<MonsterRespawnScript>> monsterRespawnS;  ///< the index is the respawn id
    /// Per monster respawn id: game time of the last death, or far ahead while its monster lives.
    std::vector<float> monsterLastDieTime;
    std::vector<Ref<TransportRespawnScript>> transportRespawnS;  ///< the index is the respawn id
    std::vector<Ref<Object>> _respawns, _respawnsRed, _respawnsBlue;
    bool initialized = false;
    std::int32_t numQueuedChanges = 0;

    /// How close to a spawn point nothing may be placed.
    static constexpr float kMountDistance = 5.0f;

    // ---- Level queries ---------------------------------------------------------------------------
    CubePhys GetCubePhysType(glm::vec3 position);
    CubePhys GetCubePhysType(int x, int y, int z) const {
        (void)x, (void)y, (void)z;
        return CubePhys::air;
    }
    bool canMount(glm::vec3 position);
    bool IsInWorld(int x, int y, int z) const {
        (void)x, (void)y, (void)z;
        return true;
    }
    std::uint16_t GetCubeFill(int x, int y, int z) const {
        (void)x, (void)y, (void)z;
        return 0;
    }
    std::uint8_t GetCubeData(int x, int y, int z) const {
        (void)x, (void)y, (void)z;
        return 0;
    }
    glm::u8vec4 GetWorldLightInCube(int x, int y, int z) const {
        (void)x, (void)y, (void)z;
        return {0, 0, 0, 0};
    }
    glm::u8vec4 GetWorldLightAtPoint(glm::vec3 position) const {
        (void)position;
        return {0, 0, 0, 0};
    }
    void PlayWorldHit(glm::vec3 position, SoundHitType kind);
    void PlayWorldSparks(glm::vec3 position, glm::vec3 normal, SoundHitType kind);
    Object* FindItem(std::int32_t id) const;
    Object* FindAA(std::int32_t id) const;

    // ---- Registries: a trigger's or respawn point's id is its index ------------------------------
    Object* GetTriggerGO(std::int32_t id) const;
    Object* GetMonsterRespawnGO(std::int32_t id) const;
    Object* GetTransportRespawnGO(std::int32_t id) const;
    std::int32_t GetTriggerId(int x, int y, int z) const;
    std::int32_t GetMonsterRespawnId(int x, int y, int z) const;
    std::int32_t GetTransportRespawnId(int x, int y, int z) const;
    glm::vec3 GetTriggerPos(std::int32_t id) const;
    glm::vec3 GetMonsterRespawnPos(std::int32_t id) const;
    glm::vec3 GetTransportRespawnPos(std::int32_t id) const;
    std::int32_t GetNewTriggerId(Object& go);
    std::int32_t GetNewMonsterRespawnId(Object& go);
    std::int32_t GetNewTransportRespawnId(Object& go);
    void DeleteTrigger(int x, int y, int z);
    void DeleteTransportRespawn(int x, int y, int z);
    void MoveTransportRespawn(int x, int y, int z, int newX, int newY, int newZ);
    void SaveTrigger() {}
    void MoveTrigger() {}
    void SaveMonsterRespawn() {}
    void DeleteMonsterRespawn() {}
    void MoveMonsterRespawn() {}
    void SaveTransportRespawn() {}

    // ---- Kept for their callers; a baked level changes nothing -----------------------------------
    void RedrawWorld(bool drawAll, bool onlyRelight, bool calculateLight) {
        (void)drawAll, (void)onlyRelight, (void)calculateLight;
    }
    void GenerateBounds() {}
    void CalculateLight(int xBegin, int xEnd, int zBegin, int zEnd, bool fullCheck) {
        (void)xBegin, (void)xEnd, (void)zBegin, (void)zEnd, (void)fullCheck;
    }
    void PlaceItemLight() {}
    void ReplaceItemLight() {}
    void SetWaterToCheck() {}
    void CheckWaterBlocksToChange() {}
    void CheckWater() {}
    void RestoreBlockPhys() {}
    void RecalculatePhysForAA() {}
    void RecalculatePhys() {}
    void ChangeCubes(const std::string& text, bool logChange, bool redrawWorld) {
        (void)text, (void)logChange, (void)redrawWorld;
    }
    void ChangeOneCube() {}
    void ChangeCube() {}
    void UpdateChangedBlocks() {}
    void ChangeCubesHealth(const std::string& text) { (void)text; }
    void VisualizeDestroyCube() {}

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
};

}  // namespace vexa
