/*
 * Turns scene components into draw items. The mesh renderers find their mesh and pose and pass
 * them to addItems(), which adds one item for each sub-mesh that has a material. Materials and
 * meshes stay shared until material() or mesh() is called; these make a private copy that the
 * component owns and return a Ref to it. Items are given plain pointers to mesh and material, so
 * both must outlive the use of the list.
 */
#include "engine/render/Renderers.h"

#include "engine/render/RenderEnums.h"
#include "engine/render/Skinning.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace vexa {

void Renderer::describe(Type<Renderer>& type) { type.field("materials", &Renderer::sharedMaterials, true); }

Ref<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? Ref<Material>() : sharedMaterials[0];
}

void Renderer::setSharedMaterial(Ref<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials[0] = std::move(material);
    // The copy is dropped by hand because setting the same material again would leave its `of`
    // matching, and the old private copy would go on being drawn.
    if (!copies_.empty()) copies_[0] = {};
}

Ref<Material> Renderer::material(std::size_t index) {
    // Asking for index 2 of an empty list leaves entries 0 and 1 unset, and addItems() skips their
    // sub-meshes unless they have a copy.
    if (index >= sharedMaterials.size()) sharedMaterials.resize(index + 1);
    if (copies_.size() <= index) copies_.resize(index + 1);
    Copy& c = copies_[index];
    const Material* shared = sharedMaterials[index].tryGet();
    // The copy is remade when the shared entry now points elsewhere. With no shared material it is
    // a default one, and `of` stays null, which drawnMaterial() matches against the missing entry.
    if (!c.material || c.of != shared) {
        c.material = shared ? shared->copy() : std::make_unique<Material>();
        c.of = shared;
    }
    return Ref<Material>(c.material.get());
}

const Material* Renderer::drawnMaterial(std::size_t index) const {
    const Material* shared = index < sharedMaterials.size() ? sharedMaterials[index].tryGet() : nullptr;
    // A copy made from an earlier shared material is passed over here, not freed, as this method
    // is const.
    if (index < copies_.size() && copies_[index].material && copies_[index].of == shared)
        return copies_[index].material.get();
    return shared;
}

void Renderer::addItems(DrawList& list, const Mesh& mesh, const glm::mat4& matrix,
                        std::vector<glm::mat4> skin, bool alwaysVisible) const {
    int layer = object().layer();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const Material* m = drawnMaterial(static_cast<std::size_t>(s));
        if (!m) continue;
        // Only the last sub-mesh takes the pose, and the loop ends there: no use follows the move.
        list.add({&mesh, s, m, matrix, layer,
                  s + 1 < mesh.subMeshCount() ? skin : std::move(skin),  // NOLINT(bugprone-use-after-move)
                  alwaysVisible});
    }
}

void MeshFilter::describe(Type<MeshFilter>& type) {
    type.field("mesh", &MeshFilter::sharedMesh, true).field("primitive", &MeshFilter::primitive);
}

Ref<Mesh> MeshFilter::drawnMesh() {
    if (sharedMesh || primitive != "quad") return sharedMesh;
    if (!shape_) {
        shape_ = std::make_unique<Mesh>("Quad");
        shape_->setVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
        shape_->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        shape_->setUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // The last two triangles repeat the first two with the opposite winding, so one side
        // always faces the viewer. Both sides share the normals towards -z.
        shape_->setTriangles({0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3});
        shape_->recalculateBounds();
    }
    return Ref<Mesh>(shape_.get());
}

Ref<Mesh> MeshFilter::mesh() {
    // sharedMesh is pointed at the copy, so later calls return the same one. After setMesh() the
    // two differ, and the next call clones the new mesh and frees the old copy.
    if (!own_ || sharedMesh != own_.get()) {
        own_ = sharedMesh ? sharedMesh->clone() : std::make_unique<Mesh>();
        sharedMesh = own_.get();
    }
    return sharedMesh;
}

void MeshFilter::setMesh(Ref<Mesh> m) { sharedMesh = std::move(m); }

void MeshRenderer::describe(Type<MeshRenderer>&) {}

Bounds MeshRenderer::bounds() const {
    auto filter = object().getComponent<MeshFilter>();
    Ref<Mesh> mesh = filter ? filter->drawnMesh() : Ref<Mesh>();
    if (!mesh) return {transform().position(), glm::vec3(0)};
    return transformedBounds(mesh->bounds(), transform().localToWorld());
}

void MeshRenderer::collect(DrawList& list, const CameraView&) {
    auto filter = object().getComponent<MeshFilter>();
    Ref<Mesh> mesh = filter ? filter->drawnMesh() : Ref<Mesh>();
    if (!mesh) return;
    addItems(list, *mesh, transform().localToWorld());
}

void SkinnedMeshRenderer::describe(Type<SkinnedMeshRenderer>& type) {
    type.field("mesh", &SkinnedMeshRenderer::sharedMesh, true)
        .field("bones", &SkinnedMeshRenderer::bones, true);
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh) return {transform().position(), glm::vec3(0)};
    // Posed limbs reach beyond the bind pose; the bones' reach bounds them closely enough.
    Bounds b = transformedBounds(sharedMesh->bounds(), transform().localToWorld());
    for (const auto& bone : bones)
        if (bone) b.encapsulate(bone->transform().position());
    // Bone positions are joints, and vertices lie around them, so the box grows by half a unit on
    // each side.
    b.extents += glm::vec3(0.5f);
    return b;
}

void SkinnedMeshRenderer::collect(DrawList& list, const CameraView&) {
    if (!sharedMesh) return;
    const Mesh& mesh = *sharedMesh;
    glm::mat4 world = transform().localToWorld();
    if (!mesh.isSkinned() || bones.empty()) {
        addItems(list, mesh, world);
        return;
    }
    std::vector<glm::mat4> boneWorld;
    boneWorld.reserve(bones.size());
    // A missing bone takes the renderer's own matrix instead of being skipped, which keeps each
    // later bone at its index in the palette.
    for (const auto& bone : bones) boneWorld.push_back(bone ? bone->transform().localToWorld() : world);
    auto bind = mesh.bindPoses();
    // Bones past the palette's limit stay in their bind pose.
    if (bind.size() > static_cast<std::size_t>(maxSkinBones)) bind.resize(maxSkinBones);
    // The pose can carry vertices outside the mesh's own bounds, so the items are flagged
    // alwaysVisible.
    addItems(list, mesh, world, skinPalette(boneWorld, bind, world), true);
}

}  // namespace vexa
