/*
 * Keeps a pool of tween records and advances the running ones frame by frame. Make takes a record
 * from the free list and puts its index in active_; AdvanceTweens walks that list and Step takes a
 * tween through its delay, Begin, Apply and finally ApplyEnd. Sequences step their own elements,
 * which are no longer in active_. Stopping or finishing only changes a record's state: its index
 * goes back to the free list after the pass, or when a scene unloads outside one. Step and
 * StepSequence report the unused part of their time, so that the next group starts within the same
 * frame.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Tells a handle whose target was destroyed from one that was never set. The latter has no block
// and must not stop the tween.
template <class H> bool Gone(const H& handle) {
    return handle.block() && !handle.get();
}

// Exact at both ends: a*(1-t) + b*t gives b itself at t = 1.
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return a * (1.f - t) + b * t;
}
float Mix(float a, float b, float t) {
    return a * (1.f - t) + b * t;
}

// Picks z and the angle evenly, which spreads the directions evenly over the sphere, since bands
// of equal height on a sphere have equal area.
Vec3 RandomUnit(Random& random) {
    const float z = random.Range(-1.f, 1.f);
    const float angle = random.Range(0.f, 6.2831853f);
    // Rounding could push the difference just below zero, where sqrt would give NaN.
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return Vec3(r * std::cos(angle), r * std::sin(angle), z);
}

// Decides what StopTweensOf(Transform) may stop. A new kind that moves a transform must be listed
// here, or it falls to the default and is passed over.
bool OnTransform(detail::TweenKind kind) {
    using K = detail::TweenKind;
    switch (kind) {
    case K::Position:
    case K::LocalPosition:
    case K::LocalScale:
    case K::Rotation:
    case K::LookAt:
    case K::LocalRotateBy:
    case K::ShakeScale:
    case K::Jump:
        return true;
    default:
        return false;
    }
}

} // namespace

TweenService::TweenService(Engine& engine, std::size_t initialCapacity) : engine_(engine) {
    Reserve(initialCapacity);
}

TweenService::~TweenService() = default;

// ---------------------------------------------------------------------------
// Pool

void TweenService::Grow() {
    // Read before the chunk is added, so it is the index of the new chunk's first record.
    const auto base = static_cast<std::uint32_t>(capacity());
    chunks_.push_back(std::make_unique<Chunk>());
    // Gives both lists room for the whole pool, so that handing records out and taking them back
    // does not allocate until the pool grows again.
    free_.reserve(capacity());
    active_.reserve(capacity());
    // Hand out low indices first.
    for (std::uint32_t i = kChunkSize; i-- > 0;)
        free_.push_back(base + i);
}

void TweenService::Reserve(std::size_t count) {
    // Grows by whole chunks, so the capacity may end up above the count asked for.
    while (capacity() < count)
        Grow();
}

std::size_t TweenService::activeCount() const {
    // Not the length of active_: sequence elements have left that list but still use a record, and
    // so do ended tweens until they are freed.
    return inUse_;
}

Tween TweenService::Make(Kind kind, float duration) {
    // Infinity would pass the first test, so it needs the second.
    PLATFORM_ASSERT(duration >= 0.f && std::isfinite(duration),
                    "TweenService: a tween's duration must be a finite number of seconds >= 0");
    if (free_.empty()) Grow();
    const std::uint32_t index = free_.back();
    free_.pop_back();
    Record& r = At(index);
    r.state = State::Running;
    r.kind = kind;
    r.duration = duration;
    // Lets AdvanceTweens pass over the tween in the frame it was made in, so the caller can finish
    // setting options before it starts.
    r.bornFrame = engine_.time().frameCount;
    active_.push_back(index);
    ++inUse_;
    return Tween(this, index, r.generation);
}

void TweenService::Free(std::uint32_t index) {
    Record& r = At(index);
    // Elements are not in active_, so they are freed through their sequence. An element that ended
    // early keeps its record until then.
    for (std::uint32_t child : r.children)
        Free(child);
    // Taken before the reset below, which would put the generation back to 1 and let old handles
    // match again.
    const std::uint32_t generation = r.generation + 1;
    // Keep the sequence lists' storage for the next sequence made from this record.
    std::vector<std::uint32_t> children = std::move(r.children);
    std::vector<std::uint32_t> groupEnds = std::move(r.groupEnds);
    children.clear();
    groupEnds.clear();
    // Also drops the callbacks and the setter, along with whatever they captured.
    r = Record{};
    r.generation = generation;
    r.children = std::move(children);
    r.groupEnds = std::move(groupEnds);
    free_.push_back(index);
    --inUse_;
}

Tween TweenService::MakeOnTransform(Kind kind, Transform& target, float duration) {
    Tween t = Make(kind, duration);
    At(t.index_).object = target.object().handle();
    return t;
}

Tween TweenService::MakeOnTransform(Kind kind, Transform& target, Vec3 given, float duration) {
    Tween t = MakeOnTransform(kind, target, duration);
    At(t.index_).given = Vec4(given, 0.f);
    return t;
}

Tween TweenService::MakeOnComponent(Kind kind, Component& target, float given, float duration) {
    Tween t = Make(kind, duration);
    Record& r = At(t.index_);
    // Both handles are kept: the object lets StopTweens(object) find the tween, the component lets
    // StopTweensOf(component) do so.
    r.object = target.object().handle();
    r.component = target.handle();
    r.given.x = given;
    return t;
}

// ---------------------------------------------------------------------------
// Making tweens

Tween TweenService::Move(Transform& target, Vec3 worldEnd, float duration) {
    return MakeOnTransform(Kind::Position, target, worldEnd, duration);
}

Tween TweenService::LocalMove(Transform& target, Vec3 localEnd, float duration) {
    return MakeOnTransform(Kind::LocalPosition, target, localEnd, duration);
}

Tween TweenService::LocalScale(Transform& target, Vec3 end, float duration) {
    return MakeOnTransform(Kind::LocalScale, target, end, duration);
}

Tween TweenService::Rotate(Transform& target, Quat end, float duration) {
    Tween t = MakeOnTransform(Kind::Rotation, target, duration);
    // Slerp needs unit quaternions. The end is stored directly, so Begin has only the start
    // rotation left to read.
    At(t.index_).endRotation = glm::normalize(end);
    return t;
}

Tween TweenService::LookAt(Transform& target, Vec3 worldPoint, float duration) {
    return MakeOnTransform(Kind::LookAt, target, worldPoint, duration);
}

Tween TweenService::LocalRotateBy(Transform& target, Vec3 degrees, float duration) {
    return MakeOnTransform(Kind::LocalRotateBy, target, degrees, duration);
}

Tween TweenService::ShakeScale(Transform& target, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    PLATFORM_ASSERT(vibrato >= 0, "TweenService::ShakeScale: vibrato must not be negative");
    Tween t = MakeOnTransform(Kind::ShakeScale, target, duration);
    Record& r = At(t.index_);
    r.strength = strength;
    r.vibrato = vibrato;
    // The angle is drawn from both signs, so 180 already covers the full circle.
    r.randomness = std::clamp(randomness, 0.f, 180.f);
    r.fadeOut = fadeOut;
    return t;
}

Tween TweenService::Jump(Transform& target, Vec3 worldEnd, float height, int jumps,
                         float duration) {
    PLATFORM_ASSERT(jumps >= 1, "TweenService::Jump: a jump needs at least one hop");
    Tween t = MakeOnTransform(Kind::Jump, target, duration);
    Record& r = At(t.index_);
    r.given = Vec4(worldEnd, 0.f);
    r.height = height;
    r.jumps = jumps;
    return t;
}

Tween TweenService::Fade(Graphic& target, float alpha, float duration) {
    return MakeOnComponent(Kind::Alpha, target, alpha, duration);
}

Tween TweenService::Fill(Image& target, float amount, float duration) {
    return MakeOnComponent(Kind::Fill, target, amount, duration);
}

Tween TweenService::Float(float from, float to, float duration, std::function<void(float)> setter) {
    PLATFORM_ASSERT(setter, "TweenService::Float: the setter is empty");
    Tween t = Make(Kind::Float, duration);
    Record& r = At(t.index_);
    // There is no target to read a start value from later, so the caller's value is stored now and
    // Begin works out just the end.
    r.start.x = from;
    r.given.x = to;
    r.setter = std::move(setter);
    return t;
}

Tween TweenService::DelayedCall(float seconds, std::function<void()> action) {
    // The wait is the tween's duration, not its delay, so a SetDelay on the result adds to it.
    Tween t = Make(Kind::Delay, seconds);
    At(t.index_).onComplete = std::move(action);
    return t;
}

Sequence TweenService::NewSequence() {
    // The duration of 0 is not used: Step hands a sequence to StepSequence, which ends it by its
    // groups.
    Tween t = Make(Kind::Sequence, 0.f);
    return Sequence(this, t.index_, t.generation_);
}

// ---------------------------------------------------------------------------
// Stopping

template <class Match> int TweenService::StopMatching(Match&& match) {
    // Scans the pool instead of active_, because elements of sequences are missing from that list.
    // The count covers matches still running when reached: an element already stopped through its
    // sequence is not counted again.
    int stopped = 0;
    for (const auto& chunk : chunks_)
        for (Record& r : chunk->records)
            if (r.state == State::Running && match(r)) {
                StopTree(r);
                ++stopped;
            }
    return stopped;
}

void TweenService::StopTree(Record& r) {
    // Only marks the record, because a caller further up, such as Step, may still be using it.
    // Elements that already finished keep their state.
    r.state = State::Stopped;
    for (std::uint32_t child : r.children)
        if (At(child).state == State::Running) StopTree(At(child));
}

int TweenService::StopTweens(const SceneObject& object) {
    // Covers tweens of the object's transform and of its components, which record the object too,
    // as well as those bound by BindTo.
    return StopMatching(
        [&](const Record& r) { return r.object.get() == &object || r.link.get() == &object; });
}

int TweenService::StopTweensOf(const Transform& target) {
    // The kind must be tested as well, since fades and fills also carry the object's handle.
    return StopMatching(
        [&](const Record& r) { return OnTransform(r.kind) && r.object.get() == &target.object(); });
}

int TweenService::StopTweensOf(const Component& target) {
    return StopMatching([&](const Record& r) { return r.component.get() == &target; });
}

void TweenService::StopEverything() {
    StopMatching([](const Record&) { return true; });
}

void TweenService::SceneUnloading(Engine&, Scene&) {
    // The tweens' targets and the objects their callbacks reach are going away.
    StopEverything();
    // Freeing here would reset records that Step is still working on and empty the list that
    // AdvanceTweens is walking.
    if (advancing_) return; // the pass frees them
    for (std::uint32_t index : active_)
        Free(index);
    active_.clear();
}

// ---------------------------------------------------------------------------
// Advancing

void TweenService::AdvanceTweens(Engine& engine) {
    const Time& time = engine.time();
    const std::uint64_t frame = time.frameCount;
    advancing_ = true;
    // Tweens made by callbacks during this pass are appended and skipped (made this frame).
    for (std::size_t k = 0; k < active_.size(); ++k) {
        // The index is copied out because a callback may append to active_ and move its storage.
        const std::uint32_t index = active_[k];
        const Record& r = At(index);
        if (r.state != State::Running || r.bornFrame == frame) continue;
        Step(index, time.deltaTime, time.unscaledDeltaTime);
    }
    advancing_ = false;
    // Packs the list in place and keeps its order: with {5, 6, 7} and 6 finished, the list becomes
    // {5, 7} and 6 is freed.
    std::size_t kept = 0;
    for (std::uint32_t index : active_) {
        if (At(index).state == State::Running)
            active_[kept++] = index;
        else
            Free(index);
    }
    active_.resize(kept);
}

bool TweenService::TargetGone(const Record& r) const {
    return Gone(r.object) || Gone(r.component) || Gone(r.link);
}

// Returns the fraction of the given time the tween did not need, or -1 while it still runs. A
// tween that ends 0.005 s into a 0.02 s frame returns 0.75.
float TweenService::Step(std::uint32_t index, float dtScaled, float dtUnscaled) {
    Record& r = At(index);
    if (r.state != State::Running) return 1.f; // ended earlier: uses none of the frame
    if (TargetGone(r)) {
        r.state = State::Stopped;
        return 1.f;
    }
    const float given = r.unscaled ? dtUnscaled : dtScaled;
    float dt = given;
    if (r.delay > 0.f) {
        // A delay exactly as long as the frame falls through: the tween starts now, with no time
        // played yet.
        if (dt < r.delay) {
            r.delay -= dt;
            return -1.f;
        }
        dt -= r.delay;
        r.delay = 0.f;
    }
    // The share of the frame left after the delay, as a fraction of the given time.
    const float share = given > 0.f ? dt / given : 1.f;
    if (!r.started) {
        // Runs after the delay, so the start value is the one the target has now, not the one it
        // had when the tween was made.
        Begin(r);
        r.started = true;
    }

    if (r.kind == Kind::Sequence) {
        const float left = StepSequence(index, dtScaled * share, dtUnscaled * share);
        // The result is a fraction of the share and must become one of the whole frame: half of a
        // 0.75 share left is 0.375.
        return left < 0.f ? -1.f : left * share;
    }

    r.elapsed += dt;
    bool done = false;
    // One long frame can hold several plays: with a duration of 0.1 and 0.25 elapsed, two plays
    // are counted and the third is 0.05 in.
    while (r.elapsed >= r.duration) {
        const bool lastPlay = r.loops > 0 && r.loopsDone + 1 >= r.loops;
        // Subtracting a duration of 0 would leave elapsed unchanged and this loop would not end.
        // With loops at -1, lastPlay stays false.
        if (lastPlay || r.duration <= 0.f) {
            done = true;
            break;
        }
        r.elapsed -= r.duration;
        ++r.loopsDone;
        NextLoop(r);
    }
    if (!done) {
        // Not done means elapsed is below the duration, so the divisor is greater than 0.
        Apply(r, EaseValue(r.ease, r.elapsed / r.duration));
        if (r.onUpdate) r.onUpdate();
        return -1.f;
    }

    const float overshoot = r.elapsed - r.duration;
    r.elapsed = r.duration;
    ApplyEnd(r);
    if (r.onUpdate) r.onUpdate();
    if (r.state != State::Running) return 1.f; // the update callback stopped it
    // Set before the callback, so the tween's handles already read inactive inside it and a Stop
    // from there does nothing.
    r.state = State::Finished;
    // Records never move, but the callback may make tweens: read nothing of `r` after it.
    if (r.onComplete) r.onComplete();
    return given > 0.f ? std::clamp(overshoot / given, 0.f, 1.f) : 1.f;
}

float TweenService::StepSequence(std::uint32_t index, float dtScaled, float dtUnscaled) {
    Record& s = At(index);
    float left = 1.f; // fraction of this share not yet used by finished groups
    // More than one group can finish in a single call, each starting with the time the one before
    // it left over.
    while (s.group < s.groupEnds.size()) {
        // With groupEnds {2, 3}, group 0 covers elements 0 and 1, and group 1 covers element 2.
        const std::uint32_t first = s.group == 0 ? 0 : s.groupEnds[s.group - 1];
        const std::uint32_t last = s.groupEnds[s.group];
        bool groupDone = true;
        float latestEnd = 0.f; // fraction of the share at which the group's last element ended
        for (std::uint32_t e = first; e < last; ++e) {
            const std::uint32_t child = s.children[e];
            // Elements that already ended are passed over. If a callback stops the whole sequence,
            // this also carries the loop past the remaining groups without playing them.
            if (At(child).state != State::Running) continue;
            const float childLeft = Step(child, dtScaled, dtUnscaled);
            if (childLeft < 0.f)
                groupDone = false;
            else
                latestEnd = std::max(latestEnd, 1.f - childLeft);
        }
        if (!groupDone) {
            if (s.onUpdate) s.onUpdate();
            return -1.f;
        }
        // The group lasts as long as its slowest element. If two elements leave 0.75 and 0.25 of
        // 0.02 s, latestEnd is 0.75 and the next group gets the last 0.005 s.
        const float rest = 1.f - latestEnd;
        dtScaled *= rest;
        dtUnscaled *= rest;
        left *= rest;
        ++s.group;
    }
    if (s.state != State::Running) return 1.f; // an element's callback stopped the sequence
    if (s.onUpdate) s.onUpdate();
    // The update callback may have stopped the sequence, and a stopped one must not complete.
    if (s.state != State::Running) return 1.f;
    s.state = State::Finished;
    if (s.onComplete) s.onComplete();
    return left;
}

// ---------------------------------------------------------------------------
// Values

void TweenService::Begin(Record& r) {
    const Vec3 given(r.given);
    auto endFrom = [&](Vec3 start) { return r.relative ? start + given : given; };
    switch (r.kind) {
    case Kind::Position:
    case Kind::Jump: {
        const Vec3 p = r.object->transform().position();
        r.start = Vec4(p, 0.f);
        r.end = Vec4(endFrom(p), 0.f);
        break;
    }
    case Kind::LocalPosition: {
        const Vec3 p = r.object->transform().localPosition();
        r.start = Vec4(p, 0.f);
        r.end = Vec4(endFrom(p), 0.f);
        break;
    }
    case Kind::LocalScale: {
        const Vec3 s = r.object->transform().localScale();
        r.start = Vec4(s, 0.f);
        r.end = Vec4(endFrom(s), 0.f);
        break;
    }
    case Kind::Rotation:
        r.startRotation = r.object->transform().rotation();
        break;
    case Kind::LookAt: {
        const Transform& t = r.object->transform();
        r.startRotation = t.rotation();
        const Vec3 to = given - t.position();
        // A point within about 1e-6 of the object gives no usable direction, so the rotation stays
        // as it is.
        r.endRotation = glm::dot(to, to) > 1e-12f ? math::LookRotation(to) : r.startRotation;
        break;
    }
    case Kind::LocalRotateBy: {
        const Vec3 e = r.object->transform().localEulerAngles();
        r.start = Vec4(e, 0.f);
        // The sum is not wrapped, so large turns are played in full: from 300, an amount of 360
        // ends at 660.
        r.end = Vec4(e + given, 0.f);
        break;
    }
    case Kind::ShakeScale:
        r.start = Vec4(r.object->transform().localScale(), 0.f);
        // The number of moves is vibrato times duration, rounded down: 10 a second for 0.45 s
        // gives 4. At least two are needed, one out and one back.
        r.segments = std::max(2, static_cast<int>(static_cast<float>(r.vibrato) * r.duration));
        r.segment = 0;
        r.fromOffset = Vec3(0.f);
        r.toOffset = NextShakeOffset(r, 1);
        break;
    case Kind::Alpha: {
        const float a = static_cast<const Graphic*>(r.component.get())->alpha();
        r.start.x = a;
        r.end.x = r.relative ? a + r.given.x : r.given.x;
        break;
    }
    case Kind::Fill: {
        const float f = static_cast<const Image*>(r.component.get())->fillAmount();
        r.start.x = f;
        r.end.x = r.relative ? f + r.given.x : r.given.x;
        break;
    }
    case Kind::Float:
        r.end.x = r.relative ? r.start.x + r.given.x : r.given.x;
        break;
    case Kind::Delay:
        break;
    case Kind::Sequence:
        // Done as the sequence begins, before its first element is stepped. An element that is
        // itself a sequence passes the flag on when it begins.
        if (r.unscaled)
            for (std::uint32_t child : r.children)
                At(child).unscaled = true;
        break;
    }
}

// Gives the offset at which a segment ends. Call it for the segments in order, because each
// direction is turned from the previous one in r.direction.
Vec3 TweenService::NextShakeOffset(Record& r, int segment) {
    if (segment >= r.segments) return Vec3(0.f); // the last move returns to the start
    Random& random = engine_.random();
    Vec3 dir;
    if (segment == 1) {
        dir = RandomUnit(random);
    } else {
        // Back the way it came, turned by up to `randomness` about a random axis
        // square to that way.
        const Vec3 back = -r.direction;
        const float angle = random.Range(-r.randomness, r.randomness);
        Vec3 axis = glm::cross(back, RandomUnit(random));
        // The cross product vanishes when the random vector lies along the same line, and
        // normalizing it would then fail. Up is tried next, and Right serves when the way back is
        // itself vertical.
        if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(back, math::Up());
        if (glm::dot(axis, axis) < 1e-8f) axis = math::Right();
        dir = math::AngleAxis(angle, glm::normalize(axis)) * back;
    }
    r.direction = dir;
    // With 5 segments the strength falls to 0.8 for segment 1 and 0.2 for segment 4.
    const float fade =
        r.fadeOut ? static_cast<float>(r.segments - segment) / static_cast<float>(r.segments) : 1.f;
    return dir * (r.strength * fade);
}

void TweenService::Apply(Record& r, float e) {
    switch (r.kind) {
    case Kind::Position:
        r.object->transform().SetPosition(Mix(Vec3(r.start), Vec3(r.end), e));
        break;
    case Kind::LocalPosition:
        r.object->transform().SetLocalPosition(Mix(Vec3(r.start), Vec3(r.end), e));
        break;
    case Kind::LocalScale:
        r.object->transform().SetLocalScale(Mix(Vec3(r.start), Vec3(r.end), e));
        break;
    case Kind::Rotation:
    case Kind::LookAt:
        r.object->transform().SetRotation(glm::slerp(r.startRotation, r.endRotation, e));
        break;
    case Kind::LocalRotateBy:
        r.object->transform().SetLocalEulerAngles(Mix(Vec3(r.start), Vec3(r.end), e));
        break;
    case Kind::ShakeScale: {
        // With 5 segments and e = 0.5, p is 2.5: segment 2, halfway through. The min keeps e = 1
        // inside the last segment.
        const float p = e * static_cast<float>(r.segments);
        const int k = std::min(static_cast<int>(p), r.segments - 1);
        // A long frame may skip segments; they are still worked out one by one, as each offset
        // depends on the one before.
        while (r.segment < k) {
            ++r.segment;
            r.fromOffset = r.toOffset;
            r.toOffset = NextShakeOffset(r, r.segment + 1);
        }
        const float s = p - static_cast<float>(r.segment);
        r.object->transform().SetLocalScale(Vec3(r.start) + Mix(r.fromOffset, r.toOffset, s));
        break;
    }
    case Kind::Jump: {
        Vec3 p = Mix(Vec3(r.start), Vec3(r.end), e);
        const float hops = e * static_cast<float>(r.jumps);
        const float h = hops - std::floor(hops); // progress within the current hop
        // A parabola that is 0 at both ends of a hop and reaches the height in its middle: height
        // 2 at h = 0.25 adds 1.5. At e = 1 the hops are a whole number, so nothing is added and
        // the end is exact.
        p.y += 4.f * r.height * h * (1.f - h);
        r.object->transform().SetPosition(p);
        break;
    }
    case Kind::Alpha:
        static_cast<Graphic*>(r.component.get())->SetAlpha(Mix(r.start.x, r.end.x, e));
        break;
    case Kind::Fill:
        static_cast<Image*>(r.component.get())->SetFillAmount(Mix(r.start.x, r.end.x, e));
        break;
    case Kind::Float:
        r.setter(Mix(r.start.x, r.end.x, e));
        break;
    case Kind::Delay:
    case Kind::Sequence:
        break;
    }
}

// Sets the end without easing. Shakes and rotations skip Apply, which would draw further random
// segments or leave the slerp's rounding in the result.
void TweenService::ApplyEnd(Record& r) {
    switch (r.kind) {
    case Kind::ShakeScale:
        r.object->transform().SetLocalScale(Vec3(r.start)); // exactly where it began
        break;
    case Kind::Rotation:
    case Kind::LookAt:
        r.object->transform().SetRotation(r.endRotation);
        break;
    default:
        Apply(r, 1.f);
        break;
    }
}

void TweenService::NextLoop(Record& r) {
    if (r.loopType == LoopType::Incremental) {
        // Taken before start is overwritten. A play from 0 to 90 is followed by one from 90 to
        // 180.
        const Vec4 change = r.end - r.start;
        r.start = r.end;
        r.end += change;
    }
    if (r.kind == Kind::ShakeScale) {
        // Each play of a shake draws fresh moves, beginning again from no offset.
        r.segment = 0;
        r.fromOffset = Vec3(0.f);
        r.toOffset = NextShakeOffset(r, 1);
    }
}

} // namespace platform
