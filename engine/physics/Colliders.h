#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace vexa {

class Mesh;
class Physics;
class PhysicsCollider;
class Rigidbody;

/// A collision shape on a scene object. It follows the object's pose, layer and active state; on an
/// object with a `Rigidbody` it is that body's shape.
class Collider : public Component {
public:
    static void describe(Type<Collider>& type);

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// The world box around the shape, as of the last physics sync or move.
    virtual Bounds bounds() const;
    glm::vec3 closestPointOnBounds(glm::vec3 point) const { return bounds().closestPoint(point); }
    Ref<Rigidbody> attachedRigidbody() const;
    /// The id queries and touches report; none while the collider is off.
    virtual ColliderId id() const;

    /// What the shape is made of, in the object's own space.
    virtual ShapeDesc shapeDesc() const = 0;

protected:
    friend class Physics;
    friend class Rigidbody;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    /// Rebuilds the shape after a field changed.
    void reshape();
    Physics* physics() const;
    ColliderDesc desc() const;
    void releaseCore();
    void syncFromObject();

    bool isTrigger_ = false;

private:
    std::unique_ptr<PhysicsCollider> core_;  ///< when no body carries the shape
    std::uint64_t syncedChange_ = ~std::uint64_t{0};
};

class BoxCollider : public Collider {
public:
    static void describe(Type<BoxCollider>& type);
    ShapeDesc shapeDesc() const override { return ShapeDesc::box(size_, center_); }
    glm::vec3 size() const { return size_; }
    glm::vec3 center() const { return center_; }
    void setSize(glm::vec3 size);
    void setCenter(glm::vec3 center);
    /// Fits the box to a mesh's bounds in the object's space, as a box added beside a mesh does.
    void fitTo(const Bounds& meshBounds);

protected:
    /// A box left at its default size takes the bounds of its object's mesh, if it has one.
    void onCreate() override;

private:
    glm::vec3 size_{1.0f};
    glm::vec3 center_{0.0f};
};

class SphereCollider : public Collider {
public:
    static void describe(Type<SphereCollider>& type);
    ShapeDesc shapeDesc() const override { return ShapeDesc::sphere(radius_, center_); }
    float radius() const { return radius_; }
    void setRadius(float radius);
    void setCenter(glm::vec3 center);

private:
    float radius_ = 0.5f;
    glm::vec3 center_{0.0f};
};

class CapsuleCollider : public Collider {
public:
    static void describe(Type<CapsuleCollider>& type);
    ShapeDesc shapeDesc() const override { return ShapeDesc::capsule(radius_, height_, center_, direction_); }
    float radius() const { return radius_; }
    float height() const { return height_; }
    void setRadius(float radius);
    void setHeight(float height);
    void setCenter(glm::vec3 center);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;  ///< 0 x, 1 y, 2 z
    glm::vec3 center_{0.0f};
};

/// Triangles: concave for scenery, or convex (the hull) for triggers and moving bodies. Assigning a
/// mesh rebuilds the shape; without one it takes its object's drawn mesh.
class MeshCollider : public Collider {
public:
    static void describe(Type<MeshCollider>& type);
    ShapeDesc shapeDesc() const override;
    bool convex() const { return convex_; }
    void setConvex(bool convex);
    Ref<Mesh> sharedMesh() const { return sharedMesh_; }
    void setSharedMesh(Ref<Mesh> mesh);
    /// Triangles straight from code, as the level bake makes them.
    void setTriangles(std::shared_ptr<const MeshData> triangles);

protected:
    void onEnable() override;

private:
    bool convex_ = false;
    Ref<Mesh> sharedMesh_;
    std::shared_ptr<const MeshData> triangles_;
};

/// A touch between two solid colliders, as the receiving side sees it.
struct Collision {
    Ref<Collider> collider;              ///< the other one
    Ref<Rigidbody> rigidbody;            ///< the other one's body, if it has one
    std::vector<ContactPoint> contacts;  ///< normals point towards the receiver
    glm::vec3 relativeVelocity{0.0f};    ///< the receiver's velocity minus the other's, m/s
};

}  // namespace vexa
