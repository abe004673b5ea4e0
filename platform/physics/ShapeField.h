#pragma once
// ShapeField<T>: a collider field that shapes its outline (isTrigger, center,
// a sphere's radius, a box's size...). It reads as a T; assigning it tells its
// collider, so that a physics step looks only at the colliders something
// changed instead of comparing every field of every collider.
//
//     sphere.radius = 2.f;          // picked up at the next physics step
//     const float r = sphere.radius;
//     const Vec3 c = box.center.get() + offset; // get() where a T is needed by name

namespace platform {

class Collider;

namespace detail {
// Defined with the collider: marks it for the next physics step.
void ShapeFieldWritten(Collider& owner);
} // namespace detail

template <class T> class ShapeField {
public:
    ShapeField(Collider& owner, T value) : owner_(&owner), value_(value) {}
    // A copy tells the same collider when assigned (the registry reads into one).
    ShapeField(const ShapeField&) = default;
    ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }
    ShapeField& operator=(const T& value) {
        value_ = value;
        detail::ShapeFieldWritten(*owner_);
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    Collider* owner_;
    T value_;
};

} // namespace platform
