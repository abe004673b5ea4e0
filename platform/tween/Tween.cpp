/*
 * Resolves tween handles to the service's pooled records, sets options on them and builds
 * sequences. A handle holds a service, an index and a generation; Record turns these into a record
 * or null, and Checked asserts on top of that that the tween still runs. The setters go through
 * Checked and write straight into the record, which the service reads when it advances.
 * Sequence::Add moves an element out of the service's active list, so that from then on the
 * sequence steps it.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Assert.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenService.h"

#include <algorithm>

namespace platform {

using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenState;

// Records are reused, so the index alone does not identify a tween. A handle made with generation
// 1 reads null once its record was freed, because the record then carries generation 2.
TweenRecord* Tween::Record() const {
    if (!service_) return nullptr;
    TweenRecord& r = service_->At(index_);
    return r.generation == generation_ && r.state != TweenState::Free ? &r : nullptr;
}

// Stricter than Record: a tween that has finished or stopped but is not freed yet is refused too.
// Setting an option on a tween from its own completion callback therefore asserts.
TweenRecord& Tween::Checked(const char* what) const {
    TweenRecord* r = Record();
    PLATFORM_ASSERT(r && r->state == TweenState::Running, what);
    return *r;
}

bool Tween::IsActive() const {
    const TweenRecord* r = Record();
    return r && r->state == TweenState::Running;
}

void Tween::Stop() {
    // Goes through StopTree so that the elements of a sequence stop with it. This only marks the
    // records; the service frees them later.
    if (TweenRecord* r = Record(); r && r->state == TweenState::Running) service_->StopTree(*r);
}

Tween& Tween::SetEase(Ease ease) {
    TweenRecord& r = Checked("Tween::SetEase: the tween has completed or was stopped");
    PLATFORM_ASSERT(r.kind != TweenKind::Sequence,
                    "Tween::SetEase: a sequence has no easing (set it on its elements)");
    r.ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenRecord& r = Checked("Tween::SetDelay: the tween has completed or was stopped");
    PLATFORM_ASSERT(!r.started, "Tween::SetDelay: set the delay before the tween starts");
    PLATFORM_ASSERT(seconds >= 0.f, "Tween::SetDelay: the delay must not be negative");
    r.delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    TweenRecord& r = Checked("Tween::SetLoops: the tween has completed or was stopped");
    PLATFORM_ASSERT(!r.started, "Tween::SetLoops: set the loops before the tween starts");
    PLATFORM_ASSERT(count == -1 || count >= 1,
                    "Tween::SetLoops: the count is the number of plays (>= 1), or -1 for ever");
    PLATFORM_ASSERT(r.kind != TweenKind::Sequence, "Tween::SetLoops: sequences do not loop");
    // Step completes a tween of no duration the first time it plays it, whatever its loop count.
    PLATFORM_ASSERT(count != -1 || r.duration > 0.f,
                    "Tween::SetLoops: a tween of no duration cannot loop for ever");
    // NextLoop repeats the difference between the start and end vectors, but these two kinds keep
    // their ends as quaternions and have no such difference.
    PLATFORM_ASSERT(
        type == LoopType::Restart || (r.kind != TweenKind::Rotation && r.kind != TweenKind::LookAt),
        "Tween::SetLoops: incremental loops need a change to repeat (use LocalRotateBy)");
    r.loops = count;
    r.loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenRecord& r = Checked("Tween::SetRelative: the tween has completed or was stopped");
    PLATFORM_ASSERT(!r.started, "Tween::SetRelative: set it before the tween starts");
    // Turning the option off is accepted for all kinds. The kinds listed are those for which Begin
    // reads the flag, so a new kind has to be added in both places.
    PLATFORM_ASSERT(!relative || r.kind == TweenKind::Position ||
                        r.kind == TweenKind::LocalPosition || r.kind == TweenKind::LocalScale ||
                        r.kind == TweenKind::Jump || r.kind == TweenKind::Alpha ||
                        r.kind == TweenKind::Fill || r.kind == TweenKind::Float,
                    "Tween::SetRelative: this tween has no end value to offset (rotations: "
                    "LocalRotateBy is relative already)");
    r.relative = relative;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    TweenRecord& r = Checked("Tween::SetUnscaled: the tween has completed or was stopped");
    // A sequence hands this flag to its elements when it begins, so set it on a sequence before
    // then.
    r.unscaled = unscaled;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    Checked("Tween::OnUpdate: the tween has completed or was stopped").onUpdate =
        std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    Checked("Tween::OnComplete: the tween has completed or was stopped").onComplete =
        std::move(callback);
    return *this;
}

Tween& Tween::BindTo(SceneObject& object) {
    // A record has one link, so a second call replaces the first. The link is separate from the
    // target: losing either one ends the tween.
    Checked("Tween::BindTo: the tween has completed or was stopped").link = object.handle();
    return *this;
}

// ---------------------------------------------------------------------------
// Sequence

void Sequence::Add(Tween element, bool newGroup) {
    TweenRecord& s = Checked("Sequence: the sequence has completed or was stopped");
    PLATFORM_ASSERT(!s.started, "Sequence: elements must be added before the sequence starts");
    // Checked before the element's record is used, since an index means something only within its
    // own service.
    PLATFORM_ASSERT(element.service_ == service_, "Sequence: the element is from another service");
    TweenRecord& e = element.Checked("Sequence: the element has completed or was stopped");
    PLATFORM_ASSERT(&e != &s, "Sequence: a sequence cannot be its own element");
    PLATFORM_ASSERT(!e.started, "Sequence: the element has already started");
    PLATFORM_ASSERT(!e.inSequence, "Sequence: the element already belongs to a sequence");
    e.inSequence = true;
    // The service no longer advances it on its own; it is usually the newest tween.
    auto& active = service_->active_;
    const auto it = std::find(active.rbegin(), active.rend(), element.index_);
    // Turns the reverse iterator into a forward one for the same entry. With {4, 7, 9} and 7
    // found, it.base() points at 9 and std::next(it).base() at 7.
    if (it != active.rend()) active.erase(std::next(it).base());

    // The 0 is a placeholder that the last line overwrites. Append a, Join b, Append c gives
    // children {a, b, c} and groupEnds {2, 3}; a Join on an empty sequence opens the first group.
    if (newGroup || s.groupEnds.empty()) s.groupEnds.push_back(0);
    s.children.push_back(element.index_);
    s.groupEnds.back() = static_cast<std::uint32_t>(s.children.size());
}

Sequence& Sequence::Append(Tween element) {
    Add(element, true);
    return *this;
}

Sequence& Sequence::Join(Tween element) {
    Add(element, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // An interval is a delay tween without a completion callback, in a group of its own.
    Add(service_->DelayedCall(seconds, nullptr), true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // With no duration the call completes in the step that reaches it, and what is left of the
    // frame goes on to the next group.
    Add(service_->DelayedCall(0.f, std::move(callback)), true);
    return *this;
}

} // namespace platform
