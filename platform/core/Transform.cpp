/*
 * Keeps a tree of local poses and works out world values on demand. Setters store a local value
 * and mark the subtree stale; getters recompute what is stale from the parent's kept values, so a
 * read may walk up to the root. World-space setters convert into the parent's space and go through
 * the local ones. Changes of parent or sibling order move the owning pointers, then tell the
 * scene, whose lists depend on that order.
 */
#include "platform/core/Transform.h"

#include "platform/core/Assert.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <cstring>

namespace platform {

namespace {
// Bit for bit: a store of the value already held changes nothing (and keeps
// -0 and +0 apart, as a plain store would).
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

// ---------------------------------------------------------------------------
// Kept world values. Each is worked out by the same arithmetic as from scratch,
// from the parent's kept value, so a kept value equals a fresh one exactly.

void Transform::MarkStale() {
    // Working out a child's world value also clears a bit in its parent, so a fully stale
    // transform has only fully stale descendants and the walk can stop here. Several moves with no
    // read between them therefore raise poseVersion_ and notify watchers at most once.
    if (stale_ == kAll) return;
    stale_ = kAll;
    ++poseVersion_;
    if (owner_.watchers_) owner_.NotifyWatchers();
    for (const auto& child : children_)
        child->transform_.MarkStale();
}

Vec3 Transform::position() const {
    if (stale_ & kPosition) {
        // Goes through the parent's matrix, so this transform's own matrix can stay stale. A
        // parent at (1,0,0) with scale 2 and no rotation puts local (3,0,0) at (7,0,0).
        worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        stale_ &= ~kPosition;
    }
    return worldPosition_;
}

Quat Transform::rotation() const {
    if (stale_ & kRotation) {
        worldRotation_ =
            parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        stale_ &= ~kRotation;
    }
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    if (stale_ & kScale) {
        // A per-axis product down the chain: shear from rotated parents with uneven scale shows in
        // localToWorld but not here.
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        stale_ &= ~kScale;
    }
    return worldScale_;
}

Mat4 Transform::localToWorld() const {
    if (stale_ & kMatrix) {
        const Mat4 local = math::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        stale_ &= ~kMatrix;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const {
    if (stale_ & kInverse) {
        inverse_ = glm::inverse(localToWorld());
        stale_ &= ~kInverse;
    }
    return inverse_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.f));
}

// ---------------------------------------------------------------------------
// Setting the pose

void Transform::SetLocalPosition(Vec3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    MarkStale();
}

void Transform::StoreLocalRotation(Quat q) {
    if (SameBits(q, localRotation_)) return;
    localRotation_ = q;
    MarkStale();
}

void Transform::SetLocalScale(Vec3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    MarkStale();
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    world = glm::normalize(world);
    // Taking the parent's rotation off the left leaves the local part: under a parent turned 90
    // degrees about Y, a world turn of 90 about Y stores roughly no rotation.
    StoreLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}

void Transform::SetPositionAndRotation(Vec3 world, Quat rot) {
    SetPosition(world);
    SetRotation(rot);
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 dir = worldTarget - position();
    // A target almost at this position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) <= math::kNormalizeEpsilon) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform& Transform::GetChild(std::size_t index) const {
    PLATFORM_ASSERT(index < children_.size(), "Transform::GetChild: index out of range");
    return children_[index]->transform();
}

std::size_t Transform::GetSiblingIndex() const {
    const auto& siblings = owner_.scene().SiblingsOf(owner_);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &owner_) return i;
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& siblings = owner_.scene().SiblingsOf(owner_);
    const std::size_t from = GetSiblingIndex();
    // The index is the place after the move, and one past the end means last: moving A to 2 in A B
    // C D gives B C A D.
    if (index >= siblings.size()) index = siblings.size() - 1;
    if (from == index) return;
    // Taken out first, because erasing a slot that still owned the object would destroy it.
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    owner_.scene().MarkOrderDirty(owner_);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    PLATFORM_ASSERT(!parent || !parent->IsChildOf(*this),
                    "Transform::SetParent: cannot parent an object under itself or its descendant");
    PLATFORM_ASSERT(!parent || &parent->owner_.scene() == &owner_.scene(),
                    "Transform::SetParent: the new parent belongs to another scene");
    // Read while the old parent is still linked; later these would be worked out from the new one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    Scene& scene = owner_.scene();
    std::unique_ptr<SceneObject> owned = scene.Detach(owner_);
    parent_ = parent;
    (parent ? parent->children_ : scene.roots_).push_back(std::move(owned));
    MarkStale();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent) {
            const Vec3 ps = parent->lossyScale();
            // Undoes the per-axis product of lossyScale: world 6 under a parent scale of 2 stores
            // 3. An axis the parent flattens to 0 cannot be recovered and stores 0, which avoids
            // dividing by zero.
            SetLocalScale(Vec3(ps.x != 0.f ? worldScale.x / ps.x : 0.f,
                               ps.y != 0.f ? worldScale.y / ps.y : 0.f,
                               ps.z != 0.f ? worldScale.z / ps.z : 0.f));
        } else {
            SetLocalScale(worldScale);
        }
    }
    scene.MarkOrderDirty(owner_);
    scene.RefreshActivation(owner_);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // Takes the first child of that name and never goes back: with two children named A, "A/B"
        // gives null if B is only under the second. An empty path returns this transform.
        for (const auto& child : t->children_)
            if (child->name() == head) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

} // namespace platform
