/*
 * Gives each scene collider its place in the physics world, either as a core of its own or as the
 * shape carried by the Rigidbody on the same object. reshape() makes that choice, and the setters
 * end in it, so a changed size, mesh or trigger flag takes effect by building the shape again.
 * Between rebuilds, syncFromObject() brings a separate core up to date with the object's layer,
 * scale and pose. The concrete colliders mainly differ in the ShapeDesc they supply.
 */
#include "engine/physics/Colliders.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

void Collider::describe(Type<Collider>& type) { type.field("isTrigger", &Collider::isTrigger_); }

Physics* Collider::physics() const { return Physics::of(runtime()); }

ColliderDesc Collider::desc() const {
    ColliderDesc d;
    d.shape = shapeDesc();
    d.position = transform().position();
    d.rotation = transform().rotation();
    d.scale = transform().lossyScale();
    d.layer = object().layer();
    d.trigger = isTrigger_;
    return d;
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    reshape();
}

Ref<Rigidbody> Collider::attachedRigidbody() const { return object().getComponent<Rigidbody>(); }

ColliderId Collider::id() const {
    if (core_) return core_->id();
    // A body answers only for the collider it holds in shape_. Another collider on the same object
    // must not report the body's id as its own.
    if (auto rb = attachedRigidbody(); rb && rb->body() && rb->shape_ == this) return rb->body()->id();
    return {};
}

Bounds Collider::bounds() const {
    if (core_) return core_->bounds();
    if (auto rb = attachedRigidbody(); rb && rb->body() && rb->shape_ == this)
        return rb->body()->collider().bounds();
    // With neither a core nor a body behind it, the collider reports a box of zero size at the
    // object's position.
    glm::vec3 p = transform().position();
    return Bounds::fromMinMax(p, p);
}

void Collider::onEnable() { reshape(); }
void Collider::onDisable() {
    releaseCore();
    // A body that carries this shape is rebuilt, or it would go on colliding with the shape of a
    // collider that is off.
    if (auto rb = attachedRigidbody(); rb && rb->shape_ == this) rb->rebuild(this);
}
void Collider::onDestroy() { onDisable(); }

void Collider::reshape() {
    Physics* p = physics();
    // Setters may run while the collider is off or has no physics: the new value stays in its
    // field, and onEnable() comes back here to build from it.
    if (!p || !isActiveAndEnabled()) return;
    if (auto rb = attachedRigidbody();
        rb && rb->isActiveAndEnabled() && !rb->leaving_ && rb->pickShape() == this) {
        // The separate core goes first, so that the shape does not stand in the world twice, once
        // alone and once on the body.
        releaseCore();
        rb->rebuild();
        return;
    }
    releaseCore();
    core_ = p->world().createCollider(desc());
    p->enroll(core_->id(), *this);
    // desc() has just read the current pose, so the next sync has nothing to carry over unless the
    // transform changes again.
    syncedChange_ = transform().changeCount();
}

void Collider::releaseCore() {
    if (!core_) return;
    // The id is read from the core, so the entry is removed while the core still exists.
    if (Physics* p = physics()) p->unenroll(core_->id());
    core_.reset();
}

void Collider::syncFromObject() {
    if (!core_) return;
    // The layer is compared on its own, ahead of the early return, because that return looks at
    // nothing but the transform.
    if (core_->layer() != object().layer()) core_->setLayer(object().layer());
    if (transform().changeCount() == syncedChange_) return;
    syncedChange_ = transform().changeCount();
    core_->setScale(transform().lossyScale());
    core_->setPose(transform().position(), transform().rotation());
}

// Shapes

void BoxCollider::describe(Type<BoxCollider>& type) {
    type.field("size", &BoxCollider::size_).field("center", &BoxCollider::center_);
}
void BoxCollider::setSize(glm::vec3 size) {
    size_ = size;
    reshape();
}
void BoxCollider::setCenter(glm::vec3 center) {
    center_ = center;
    reshape();
}
void BoxCollider::fitTo(const Bounds& meshBounds) {
    size_ = meshBounds.size();
    center_ = meshBounds.center;
    reshape();
}
void BoxCollider::onCreate() {
    // Any other size or centre counts as chosen and is kept. A box set on purpose to size 1 at
    // centre 0 looks untouched here, and is fitted to the mesh as well.
    if (size_ != glm::vec3(1.0f) || center_ != glm::vec3(0.0f)) return;
    auto filter = object().getComponent<MeshFilter>();
    if (filter && filter->sharedMesh) fitTo(filter->sharedMesh->bounds());
}

void SphereCollider::describe(Type<SphereCollider>& type) {
    type.field("radius", &SphereCollider::radius_).field("center", &SphereCollider::center_);
}
void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    reshape();
}
void SphereCollider::setCenter(glm::vec3 center) {
    center_ = center;
    reshape();
}

void CapsuleCollider::describe(Type<CapsuleCollider>& type) {
    type.field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_)
        .field("center", &CapsuleCollider::center_);
}
void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    reshape();
}
void CapsuleCollider::setHeight(float height) {
    height_ = height;
    reshape();
}
void CapsuleCollider::setCenter(glm::vec3 center) {
    center_ = center;
    reshape();
}

namespace {

/// The triangles of every sub-mesh, those worth colliding with.
std::shared_ptr<const MeshData> trianglesOf(const Mesh& mesh) {
    auto data = std::make_shared<MeshData>();
    data->vertices = mesh.vertices();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        auto part = mesh.drawableTriangles(s);
        // Indices are appended without an offset, since the sub-meshes share the one vertex array
        // copied above.
        data->indices.insert(data->indices.end(), part.begin(), part.end());
    }
    return data;
}

}  // namespace

void MeshCollider::describe(Type<MeshCollider>& type) {
    type.field("sharedMesh", &MeshCollider::sharedMesh_, true).field("convex", &MeshCollider::convex_);
}
ShapeDesc MeshCollider::shapeDesc() const {
    return convex_ ? ShapeDesc::convex(triangles_) : ShapeDesc::triangles(triangles_);
}
void MeshCollider::onEnable() {
    // Triangles from setTriangles(), setSharedMesh() or an earlier enable are kept; the object's
    // MeshFilter is asked only when there are neither triangles nor a mesh.
    if (!triangles_) {
        if (!sharedMesh_)
            if (auto filter = object().getComponent<MeshFilter>()) sharedMesh_ = filter->sharedMesh;
        if (sharedMesh_) triangles_ = trianglesOf(*sharedMesh_);
    }
    // Comes last because it leads to reshape(), which asks shapeDesc() for the triangles found
    // above.
    Collider::onEnable();
}
void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    reshape();
}
void MeshCollider::setSharedMesh(Ref<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    // A null mesh drops the triangles too, so the next enable looks to the object's MeshFilter
    // again.
    triangles_ = sharedMesh_ ? trianglesOf(*sharedMesh_) : nullptr;
    reshape();
}
void MeshCollider::setTriangles(std::shared_ptr<const MeshData> triangles) {
    // The mesh is let go so that sharedMesh() does not name one the triangles did not come from.
    sharedMesh_ = nullptr;
    triangles_ = std::move(triangles);
    reshape();
}

}  // namespace vexa
