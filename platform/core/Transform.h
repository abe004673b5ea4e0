#pragma once
// Transform: the pose of a scene object and its place in the hierarchy.
//
// Local position, rotation and scale are relative to the parent; world values
// are derived. Children are kept in order and owned through the transform.
//
// World values are kept once worked out: a change of the local pose or of the
// parent marks this transform and everything below it stale, and the next
// read works the stale value out again from the parent's. Reading a transform
// nobody moved costs no matrix work, however deep it sits.

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    // --- Local pose.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q) { StoreLocalRotation(glm::normalize(q)); }
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { StoreLocalRotation(math::FromEuler(degrees)); }

    // --- World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 degrees) { SetRotation(math::FromEuler(degrees)); }
    void SetPositionAndRotation(Vec3 world, Quat rotation);

    Vec3 forward() const { return rotation() * math::Forward(); }
    Vec3 right() const { return rotation() * math::Right(); }
    Vec3 up() const { return rotation() * math::Up(); }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    // Turns forward towards a world point, up as close to worldUp as possible.
    void LookAt(Vec3 worldTarget, Vec3 worldUp = math::Up());

    // --- Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Re-parents (nullptr: to the scene root). With worldPositionStays the world
    // pose is kept; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const; // true for itself too
    // A descendant by path of names, "Child/Grandchild"; nullptr when absent.
    Transform* Find(std::string_view path) const;

    // Moves on whenever the world pose may have changed (its own local pose, an
    // ancestor's, or its parent): a reader that keeps the number from when it
    // last read the pose knows the pose is the same while the number is.
    std::uint32_t poseVersion() const { return poseVersion_; }

private:
    friend class SceneObject;
    friend class Scene;

    // Which kept world values are stale (bits).
    enum Stale : std::uint8_t {
        kMatrix = 1,   // world_
        kPosition = 2, // worldPosition_
        kRotation = 4, // worldRotation_
        kScale = 8,    // worldScale_
        kInverse = 16, // inverse_
        kAll = 31,
    };
    // This transform and everything below it: the world pose changed. A
    // transform stale in every value has a subtree stale in every value too
    // (a value is worked out from the parent's), so the walk stops there.
    void MarkStale();
    void StoreLocalRotation(Quat q);

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    mutable std::uint8_t stale_ = kAll;
    std::uint32_t poseVersion_ = 0;
    std::vector<std::unique_ptr<SceneObject>> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    // The kept world values, valid where their bit of stale_ is clear.
    mutable Mat4 world_{1.f};
    mutable Mat4 inverse_{1.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 worldPosition_{0.f};
    mutable Vec3 worldScale_{1.f};
};

} // namespace platform
