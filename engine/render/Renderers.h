#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;

/// Anything that puts geometry into the picture. Its own enabled switch is the component's.
/// Materials go one per sub-mesh; each is the shared one until code asks for this renderer's own
/// copy, whose changes affect it alone.
class Renderer : public Component {
public:
    static void describe(Type<Renderer>& type);

    /// One per sub-mesh, as content sets them. Replacing an entry drops the private copy of it.
    std::vector<Ref<Material>> sharedMaterials;

    Ref<Material> sharedMaterial() const;
    void setSharedMaterial(Ref<Material> material);
    /// This renderer's own copy of material `index`, made on first use.
    Ref<Material> material(std::size_t index = 0);
    /// What material `index` draws with: the private copy when there is one, else the shared one.
    const Material* drawnMaterial(std::size_t index) const;

    /// World bounds of what it draws, for culling and for game code.
    virtual Bounds bounds() const { return {}; }

    /// Adds this frame's draw items. `eye` is the camera that lines and particles face.
    virtual void collect(DrawList& list, const CameraView& eye) = 0;

protected:
    /// One item per sub-mesh that has a material.
    void addItems(DrawList& list, const Mesh& mesh, const glm::mat4& matrix, std::vector<glm::mat4> skin = {},
                  bool alwaysVisible = false) const;

private:
    struct Copy {
        std::unique_ptr<Material> material;
        const void* of = nullptr;  // the shared material it was copied from
    };
    std::vector<Copy> copies_;
};

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    static void describe(Type<MeshFilter>& type);

    Ref<Mesh> sharedMesh;
    /// A built-in shape drawn while no mesh is set: "quad" is a 1 m square about the origin in
    /// the xy plane, seen from both sides, its picture upright and unmirrored from -z.
    std::string primitive;
    /// The mesh as this filter's own copy, made on first use.
    Ref<Mesh> mesh();
    void setMesh(Ref<Mesh> m);
    /// The mesh to draw: the shared one, else the built-in shape, made on first use.
    Ref<Mesh> drawnMesh();

private:
    std::unique_ptr<Mesh> own_;
    std::unique_ptr<Mesh> shape_;
};

/// Draws its object's MeshFilter mesh with its materials.
class MeshRenderer : public Renderer {
public:
    static void describe(Type<MeshRenderer>& type);
    Bounds bounds() const override;
    void collect(DrawList& list, const CameraView& eye) override;
};

/// Draws a mesh deformed by bones: each bone is an object whose world pose moves the vertices it
/// weights. Without bones (or bind poses) the mesh draws rigidly at the renderer's object.
class SkinnedMeshRenderer : public Renderer {
public:
    static void describe(Type<SkinnedMeshRenderer>& type);

    Ref<Mesh> sharedMesh;
    std::vector<Ref<Object>> bones;

    Bounds bounds() const override;
    void collect(DrawList& list, const CameraView& eye) override;
};

}  // namespace vexa
