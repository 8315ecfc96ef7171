#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace vexa {
class Mesh;
class Template;
}  // namespace vexa

namespace vexa::map {

class GeometryGenerator;
class WorldCubes;

/// Draws one block of the voxel world (16 cubes across, the world's height): up to eight solid
/// meshes, one per atlas, a transparent, a water and a lava mesh, each on a child object made from
/// a template. It rebuilds them from the grids and colours them from the baked light.
class BlockScript : public Component {
public:
    static void describe(Type<BlockScript>& type);

    BlockScript();
    ~BlockScript() override;

    WorldCubes* WCS = nullptr;
    bool isInitialized = false;
    glm::vec3 startCube{0}, endCube{0};
    std::array<Ref<Object>, 8> solidMeshObjects;
    Ref<Object> transMeshObject, waterMeshObject, lavaMeshObject;
    Ref<Template> solidTemplate, transparentTemplate, waterTemplate;
    std::int32_t numTransVerts = 0;
    std::int32_t numWaterVerts = 0;
    static constexpr std::array<int, 6> neighborX{0, 0, 0, 0, 1, -1};
    static constexpr std::array<int, 6> neighborY{1, -1, 0, 0, 0, 0};
    static constexpr std::array<int, 6> neighborZ{0, 0, 1, -1, 0, 0};
    static const std::array<std::array<int, 4>, 6> vertCoordsWaterAngle;
    std::array<glm::u8vec4, 4> _colors{};
    std::int32_t _ql = 0;
    glm::vec4 nowSun{1, 1, 1, 255};
    static const glm::vec3 sunDef;

    /// The one generator every block shares.
    static GeometryGenerator _geometryGenerator;

    void SetBlock(glm::vec3 _startCube, glm::vec3 _endCube);
    void Init();
    void RefreshMeshes();
    void RefreshSolidMesh();
    void RefreshTransparentSolidMesh();
    void RefreshWaterMesh();
    void RefreshLavaMesh();
    void RecountLight();
    void DestroyBlock();

    glm::u8vec4 calcColor(glm::vec3 pos, glm::vec3 normal) const;
    const std::array<glm::u8vec4, 4>& calcColors(glm::vec3 pos, glm::vec3 normal);

    /// The mesh an object of this block draws, or nullptr.
    static Mesh* meshOf(const Ref<Object>& meshObject);

protected:
    void onDestroy() override;

private:
    Ref<Object> createMeshObject(Template* tpl, const char* material, int atlas);
    void RecreateSolidMeshObjIfNeed(int size, int atlas);
    void RecreateTransMeshObjIfNeed(int size);
    void RecreateWaterMeshObjIfNeed(int size);
    Ref<Object> CreateMeshObjIfNeed(int size);
    bool waterSideDrawn(int x, int y, int z, int type, int k) const;
    void resetCollider(const Ref<Object>& meshObject, bool trigger = false);
    void lightSolidMesh(Mesh& mesh, glm::vec3 P);
    glm::u8vec4 skyAndItemColor(glm::ivec3 sunCell, glm::ivec3 itemCell) const;
    bool destroying_ = false;
};

}  // namespace vexa::map
