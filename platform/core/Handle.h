#pragma once
// Weak handles to scene objects and components.
//
// The scene owns objects and objects own components; everything else refers to
// them through a Handle<T>, which reads empty (get() == nullptr) once its target
// is destroyed. A removal requested during a frame takes effect at the end of
// that frame, so until then the handle still reads the target.
//
// A pooled target that goes back to its pool is renewed (LifeToken::Renew): every
// handle taken before reads empty from then on, as if the target were destroyed,
// while handles taken after the renewal read it again. The block keeps a
// generation for this; a handle remembers the generation it was taken in.
//
// T may be any class or interface the target derives from. Handles are cheap to
// copy (a non-atomic count on a small shared block) and are main-thread only.

#include <cstdint>
#include <utility>

namespace platform {

namespace detail {
// One per live object or component; freed when the target is gone and the
// last handle let go.
struct LifeBlock {
    bool alive = true;
    std::uint32_t refs = 1;       // the target's own reference plus one per handle
    std::uint32_t generation = 0; // moved on by each renewal

    static LifeBlock* Create() { return new LifeBlock(); }
    void Retain() { ++refs; }
    void Release() {
        if (--refs == 0) delete this;
    }
};

// Owned by each object and component: marks the block dead on destruction.
class LifeToken {
public:
    LifeToken() : block_(LifeBlock::Create()) {}
    ~LifeToken() {
        block_->alive = false;
        block_->Release();
    }
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    LifeBlock* block() const { return block_; }
    // Every handle taken so far reads empty; the target lives on.
    void Renew() { ++block_->generation; }

private:
    LifeBlock* block_;
};
} // namespace detail

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Usually made through MakeHandle or a target's handle() accessor.
    // Reads the target in the block's current generation.
    Handle(T* target, detail::LifeBlock* block)
        : target_(target), block_(target ? block : nullptr),
          generation_(block_ ? block_->generation : 0) {
        if (block_) block_->Retain();
    }
    Handle(const Handle& o) : target_(o.target_), block_(o.block_), generation_(o.generation_) {
        if (block_) block_->Retain();
    }
    Handle(Handle&& o) noexcept : target_(o.target_), block_(o.block_), generation_(o.generation_) {
        o.target_ = nullptr;
        o.block_ = nullptr;
    }
    // Upcast from a handle of a derived class (keeps its generation).
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& o)
        : target_(static_cast<T*>(o.target_)), block_(o.block_), generation_(o.generation_) {
        if (block_) block_->Retain();
    }

    Handle& operator=(Handle o) noexcept {
        std::swap(target_, o.target_);
        std::swap(block_, o.block_);
        std::swap(generation_, o.generation_);
        return *this;
    }
    ~Handle() {
        if (block_) block_->Release();
    }

    T* get() const {
        return block_ && block_->alive && block_->generation == generation_ ? target_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when both name the same target in the same life (empty handles of dead or renewed
    // targets compare by identity).
    bool SameTarget(const Handle& o) const {
        return block_ == o.block_ && generation_ == o.generation_;
    }
    void Reset() { *this = Handle(); }

    // Access to the raw parts, for casts between handle types.
    detail::LifeBlock* block() const { return block_; }

private:
    template <class U> friend class Handle;
    T* target_ = nullptr;
    detail::LifeBlock* block_ = nullptr;
    std::uint32_t generation_ = 0;
};

template <class T, class U> bool operator==(const Handle<T>& a, const Handle<U>& b) {
    return a.get() == b.get();
}
template <class T> bool operator==(const Handle<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}

} // namespace platform
