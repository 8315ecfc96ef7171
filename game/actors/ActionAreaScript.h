#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Asset.h"
#include "game/actors/GameMapItem.h"

namespace vexa {

class Mesh;
class Material;
class Object;
class Template;

enum class AAType : std::int32_t { doorVertical = 0, doorHorizontal = 1, lift = 2, forceField = 3 };

/// A box of cubes that acts as one thing: a sliding door, a lift or a force field. Its record is
/// fourteen bytes: the corners, kind, material, status, sound, three properties and its id. Its
/// visible and solid parts are samples built from one template: a slab per row or column of a
/// door, one block for a force field.
class ActionAreaScript : public GameMapItem {
public:
    static void describe(Type<ActionAreaScript>& type);

    ActionAreaScript();
    ~ActionAreaScript() override;

    std::int32_t x1 = 0, y1 = 0, z1 = 0;
    std::int32_t x2 = 0, y2 = 0, z2 = 0;
    AAType type = AAType::doorVertical;
    std::int32_t materialType = 0;  ///< the cube type whose look the area takes
    float coordState = 1;           ///< open fraction, 0 closed to 1 open
    std::int32_t status = 0;        ///< 1 on (open, running, present), 0 off
    std::int32_t soundType = 0;
    std::int32_t id = -1;
    std::int32_t prop1 = 0;  ///< speed: a full stroke takes (prop1 + 1) / 10 seconds
    std::int32_t prop2 = 0;  ///< slide direction of a horizontal door, 0 to 3
    std::int32_t prop3 = 0;
    Ref<Template> AAsimplePrefab;
    std::vector<Ref<Object>> AAsamples;
    /// Travel of a door's moving edge in cubes: the box height of a vertical door, the signed extent
    /// along the slide axis of a horizontal one.
    float maxHeight = 0;

    /// Gives the area all its parameters; `_coordState` is the open fraction on a byte scale.
    void SetParameters(int _x1, int _y1, int _z1, int _x2, int _y2, int _z2, int _type, int _materialType,
                       int _status, int _coordState, int _soundType, int _prop1, int _prop2, int _prop3,
                       int _id);
    /// The run-time part of a command: status, open fraction, sound and the speed and spare
    /// properties. The box, kind, look, direction and id stay.
    void UpdateParameters(int _x1, int _y1, int _z1, int _x2, int _y2, int _z2, int _type, int _materialType,
                          int _status, int _coordState, int _soundType, int _prop1, int _prop2, int _prop3,
                          int _id);

    void Command_On();
    void Command_Off();
    void Command_Toggle();

    /// Place the slabs for the current open fraction.
    void UpdateVerticalDoor();
    void UpdateHorizontalDoor();

    void SaveMap(VexaStream& bw) override;
    void LoadMap(VexaStream& br) override;

    // ---- Geometry -------------------------------------------------------------------------------
    /// Throws the old samples away and builds new ones for the box, kind and look.
    void RecreateSamples();
    /// A new empty mesh, marked as often changed; the area owns it.
    Ref<Mesh> GenerateMesh();
    /// Fills `mesh` with the outer faces of the block; logs "no mesh" without one.
    /// The faces are those of the block of cubes spanned by the two points, cube by cube, in the
    /// look of `materialType`, around the centre of its first cube. Only `pos2 - pos1` matters.
    void GenerateAAMesh(Ref<Mesh> mesh, glm::vec3 pos1, glm::vec3 pos2, float uvScaleOffset,
                        glm::vec3 parentPos);
    /// One box from `pos1` to `pos2`, relative to `parentPos`, with a texture repeating once per cube
    /// when the box is grown by `uvScaleOffset` on every side.
    static void GenerateCubeMesh(Mesh& mesh, glm::vec3 pos1, glm::vec3 pos2, float uvScaleOffset,
                                 glm::vec3 parentPos);

    /// The smaller and larger corner of the box.
    glm::ivec3 lo() const { return glm::min(glm::ivec3(x1, y1, z1), glm::ivec3(x2, y2, z2)); }
    glm::ivec3 hi() const { return glm::max(glm::ivec3(x1, y1, z1), glm::ivec3(x2, y2, z2)); }

    /// The new open fraction after `dt` seconds, for a door of that status and speed.
    static float nextOpenFraction(float coordState, int status, int prop1, float dt);

protected:
    void onUpdate() override;

private:
    /// The atlas corners and the material of the area's cube type, from the current cube set.
    std::array<glm::vec2, 4> lookUV() const;
    Ref<Material> lookMaterial() const;
    Object& makeSample(glm::vec3 position);
    void fillSlab(Object& sample, glm::vec3 from, glm::vec3 to);
    void placeLiftEmitters();
    /// Shows the lift's "on" or "off" emitters by the status given.
    void switchLiftEmitters(int newStatus);
    /// Shows a force field's block while it is on.
    void showForceField();
    /// Sends a command with a new status through this client's hub.
    void command(int newStatus);

    std::vector<std::unique_ptr<Mesh>> meshes_;
};

/// An action area that pushes the local player upwards while it runs and the player stands in its
/// volume.
class LiftScript : public ActionAreaScript {
public:
    static void describe(Type<LiftScript>& type);

    float liftSpeed = 15;  ///< upward acceleration, units per second per second

    /// The vertical speed an avatar moving at `verticalSpeed` has after one step of `dt` inside a lift
    /// of that status.
    static float pushed(float verticalSpeed, int status, float liftSpeed, float dt);

protected:
    void onTriggerStay(Ref<Collider> other) override;
};

}  // namespace vexa
