/*
 * Owns the object tree and drives its components through waking, starting, per-frame calls and
 * removal. Adding a component or changing activation leads to UpdateLive, which pairs OnEnable
 * with OnDisable and queues first starts; while loading, waking is held back until the outermost
 * EndLoad. RunStarts and the per-frame runs use raw pointers, so Unlist must clear them before a
 * component is freed. RebuildListsIfNeeded has to come before the starts of a frame, as the lists
 * must keep their size while they are walked. Batches that call out to components hold handles
 * instead, because a callback may destroy a later member.
 */
#include "platform/core/Scene.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <bit>

namespace platform {

namespace {
constexpr int kFixedList = 0;
constexpr int kUpdateList = 1;
constexpr int kLateList = 2;
constexpr std::uint8_t kListBits[3] = {Component::kFixedUpdate, Component::kUpdate,
                                       Component::kLateUpdate};

bool Runs(const Component& c) {
    return c.isLive() && c.isStarted() && !c.isSleeping();
}
} // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
    // Removals of a frame are queued and the queues reused; room for a busy frame
    // from the start, so the first tree that falls in play allocates nothing.
    constexpr std::size_t kRemovalsPerFrame = 256;
    destroyObjects_.reserve(kRemovalsPerFrame);
    destroyComponents_.reserve(kRemovalsPerFrame);
    destroyObjectsBatch_.reserve(kRemovalsPerFrame);
    destroyComponentsBatch_.reserve(kRemovalsPerFrame);
}

Scene::~Scene() {
    TearDown();
}

void Scene::TearDown() {
    tearingDown_ = true;
    // Destroying a root detaches it, so the front is a new object each time, and roots created by
    // callbacks are taken as well.
    while (!roots_.empty())
        DestroyImmediate(*roots_.front());
    // Cleared after the loop, because callbacks may still have queued work.
    destroyObjects_.clear();
    destroyComponents_.clear();
    pendingWake_.clear();
    pendingAwake_.clear();
    startQueue_.clear();
    tearingDown_ = false;
}

// ---------------------------------------------------------------------------
// Objects

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    PLATFORM_ASSERT(!parent || &parent->object().scene() == this,
                    "Scene::CreateObject: the parent belongs to another scene");
    PLATFORM_ASSERT(!parent || !parent->object().destroyed_,
                    "Scene::CreateObject: the parent was destroyed");
    std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name)));
    SceneObject& o = *owned;
    if (parent) {
        o.transform_.parent_ = parent;
        // A new child starts with its parent's effective state, so components added under an
        // inactive parent do not wake yet.
        o.activeInHierarchy_ = parent->object().activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        o.activeInHierarchy_ = true;
        roots_.push_back(std::move(owned));
    }
    return o;
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(SceneObject& o) {
    return o.transform_.parent_ ? o.transform_.parent_->children_ : roots_;
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject& o) {
    auto& siblings = SiblingsOf(o);
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == &o) {
            // Ownership moves out before the slot is erased; the object dies if the caller drops
            // the returned pointer.
            std::unique_ptr<SceneObject> owned = std::move(*it);
            siblings.erase(it);
            o.transform_.parent_ = nullptr;
            o.transform_.MarkStale();
            return owned;
        }
    }
    PLATFORM_ASSERT(false, "Scene::Detach: object not found among its siblings");
    return nullptr;
}

// For "a/b/c" the root must be named "a" and its transform is searched for "b/c". Roots may share
// a name, so a failed search goes on to the next match.
SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    auto count = [&](auto&& self, const SceneObject& o) -> void {
        ++n;
        for (const auto& c : o.transform().children_)
            self(self, *c);
    };
    for (const auto& r : roots_)
        count(count, *r);
    return n;
}

// ---------------------------------------------------------------------------
// Lifecycle

Scene::PendingList& Scene::AcquireScratch() {
    // Scratch lists work as a stack, because a callback run from one batch can begin another. Each
    // list is allocated separately, so a reference stays good when scratch_ grows. Lists must be
    // released in reverse order of acquisition.
    if (scratchDepth_ == scratch_.size()) scratch_.push_back(std::make_unique<PendingList>());
    PendingList& list = *scratch_[scratchDepth_++];
    list.clear();
    return list;
}

void Scene::ReleaseScratch(PendingList& list) {
    list.clear(); // drop the handles, keep the capacity
    --scratchDepth_;
}

void Scene::SortByOrder(PendingList& list) {
    // std::sort does not keep equal elements in order, so the collection index breaks ties and
    // gives the same sequence each time.
    std::sort(list.begin(), list.end(), [](const Pending& a, const Pending& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
}

// Collects an object's components before those of its children, and the index records that order.
// With onlyActive set, an inactive object cuts off its whole branch.
void Scene::CollectSubtree(SceneObject& o, PendingList& out, bool onlyActive) {
    if (onlyActive && !o.activeInHierarchy_) return;
    for (const auto& c : o.components_)
        out.push_back({c->handle(), c->executionOrder_, static_cast<std::uint32_t>(out.size())});
    for (const auto& child : o.transform_.children_)
        CollectSubtree(*child, out, onlyActive);
}

void Scene::OnComponentAdded(SceneObject& o, Component& c) {
    c.sequence_ = nextSequence_++;
    if (c.callbacks_) listsDirty_ = true;
    // Kept whatever its object's state now: the load may still deactivate it.
    if (c.awakeAtLoad_ && loading()) pendingAwake_.push_back(c.handle());
    if (!o.activeInHierarchy_) return;
    if (loading()) {
        pendingWake_.push_back(o.handle());
        return;
    }
    // Set before the call, so an activation change made inside Awake cannot wake the component
    // twice. UpdateLive then sees whatever Awake did, including disabling or destroying the
    // component.
    c.awoken_ = true;
    c.Awake();
    UpdateLive(c);
}

void Scene::UpdateLive(Component& c) {
    if (c.destroyed_) return;
    // All conditions must hold at once, and a callback runs only when the result differs from
    // live_. Repeated calls are therefore harmless to the OnEnable and OnDisable pairing.
    const bool desired =
        c.awoken_ && c.enabled_ && c.object_->activeInHierarchy_ && !c.object_->destroyed_;
    if (desired && !c.live_) {
        // The flag and the run bit change before OnEnable, so a nested call that disables the
        // component finds it live and sends the matching OnDisable.
        c.live_ = true;
        UpdateRunnable(c);
        if (!c.started_) QueueStart(c);
        c.OnEnable();
    } else if (!desired && c.live_) {
        c.live_ = false;
        UpdateRunnable(c);
        c.OnDisable();
    }
}

void Scene::UpdateRunnable(Component& c) {
    if (!c.callbacks_) return;
    const bool runs = Runs(c);
    for (int k = 0; k < 3; ++k) {
        // Slots can be out of date until the next rebuild, so a slot counts only if the list still
        // holds this component there. Slot 70 is bit 6 of word 1.
        const std::uint32_t slot = c.slot_[k];
        if (slot == Component::kNoSlot || slot >= lists_[k].size() || lists_[k][slot] != &c)
            continue;
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        if (runs)
            runnable_[k][slot / 64] |= bit;
        else
            runnable_[k][slot / 64] &= ~bit;
    }
}

void Scene::RefreshActivation(SceneObject& root) {
    const Transform* parent = root.transform_.parent_;
    // A root object counts as having an active parent.
    const bool parentActive = parent ? parent->object().activeInHierarchy_ : true;
    const bool now = parentActive && root.activeSelf_;
    if (now == root.activeInHierarchy_) return;

    // Flip the flag of every object whose state follows the root's.
    auto flip = [&](auto&& self, SceneObject& o) -> void {
        o.activeInHierarchy_ = now;
        // A child switched off by itself is inactive both before and after, so its branch is
        // skipped.
        for (const auto& child : o.transform_.children_)
            if (child->activeSelf_) self(self, *child);
    };
    flip(flip, root);

    // Activation during a load waits for the end of the load, while deactivation takes effect at
    // once.
    if (now && loading()) {
        pendingWake_.push_back(root.handle());
        return;
    }

    PendingList& list = AcquireScratch();
    // The flags are already flipped, so when switching off the subtree reads as inactive and has
    // to be collected without the active filter.
    CollectSubtree(root, list, now);
    SortByOrder(list);
    for (auto& p : list) {
        // An earlier callback in this batch may have removed the component, which leaves its
        // handle empty or its destroyed flag set.
        Component* c = p.component.get();
        if (!c || c->destroyed_) continue;
        if (now) {
            if (!c->object_->activeInHierarchy_) continue; // switched off again meanwhile
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
        } else if (!c->object_->activeInHierarchy_) {
            // Deactivation stops timed routines; disabling a component alone does not.
            if (c->routineCount_) engine_.routines().StopAll(*c);
        }
        UpdateLive(*c);
    }
    ReleaseScratch(list);
}

void Scene::EndLoad() {
    PLATFORM_ASSERT(loadDepth_ > 0, "Scene::EndLoad without BeginLoad");
    if (--loadDepth_ == 0) WakePending();
}

void Scene::WakePending() {
    // Repeats because callbacks can add to the pending lists; swapping first sends those additions
    // to the next round.
    while (!pendingWake_.empty() || !pendingAwake_.empty()) {
        PendingList& list = AcquireScratch();
        std::vector<Handle<SceneObject>> roots;
        roots.swap(pendingWake_);
        for (auto& h : roots)
            if (SceneObject* o = h.get()) CollectSubtree(*o, list, true);
        // Awake-at-load components join the batch after the subtrees, in the
        // order they were made: those of inactive objects awake here, the others
        // are in a subtree above as well and awake in their place there, once.
        for (auto& h : pendingAwake_)
            if (Component* c = h.get())
                list.push_back({h, c->executionOrder_, static_cast<std::uint32_t>(list.size())});
        pendingAwake_.clear();
        SortByOrder(list);
        // Every Awake (with its OnEnable) of the batch runs before any Start,
        // since starts only run in the next frame's start phase.
        for (auto& p : list) {
            Component* c = p.component.get();
            if (!c || c->destroyed_) continue;
            // The object may have been switched off since collection. Awake-at-load components
            // still get their Awake, but UpdateLive keeps them from being enabled while the object
            // is inactive.
            if (!c->object_->activeInHierarchy_ && !c->awakeAtLoad_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            UpdateLive(*c);
        }
        ReleaseScratch(list);
    }
}

void Scene::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Scene::RunStarts() {
    // A component queued by a Start callback lands in the other list and waits for the next call.
    startBatch_.swap(startQueue_);
    // Nulls left by Unlist are not filtered out before this sort; sequence_ settles equal
    // execution orders by age.
    std::sort(startBatch_.begin(), startBatch_.end(), [](const Component* a, const Component* b) {
        return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                        : a->sequence_ < b->sequence_;
    });
    for (std::size_t i = 0; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        if (!c) continue; // removed meanwhile
        c->startQueued_ = false;
        startBatch_[i] = nullptr;
        // With startQueued_ already cleared, UpdateLive can queue the component again when it
        // comes back to life.
        if (!c->live_ || c->started_) continue; // queued again when it is next live
        // Runs tests the started state, so this must precede UpdateRunnable or the run bit would
        // stay clear.
        c->started_ = true;
        UpdateRunnable(*c);
        c->Start();
    }
    startBatch_.clear();
}

// ---------------------------------------------------------------------------
// Per-frame lists

void Scene::RebuildListsIfNeeded() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    ++listRebuilds_;
    for (auto& list : lists_)
        list.clear();
    std::uint32_t dfs = 0;
    auto walk = [&](auto&& self, SceneObject& o) -> void {
        for (const auto& c : o.components_) {
            Component& comp = *c;
            for (auto& s : comp.slot_)
                s = Component::kNoSlot;
            if (comp.destroyed_ || !comp.callbacks_) continue;
            // With equal execution orders, the sort below reads this number, so components run
            // parents first and siblings in order.
            comp.slot_[0] = dfs++; // scene order, replaced by the list index below
            for (int k = 0; k < 3; ++k)
                if (comp.callbacks_ & kListBits[k]) lists_[k].push_back(&comp);
        }
        for (const auto& child : o.transform_.children_)
            self(self, *child);
    };
    for (const auto& r : roots_)
        walk(walk, *r);
    for (int k = 0; k < 3; ++k) {
        auto& list = lists_[k];
        std::sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
            return a->executionOrder_ != b->executionOrder_
                       ? a->executionOrder_ < b->executionOrder_
                       : a->slot_[0] < b->slot_[0];
        });
    }
    for (int k = 2; k >= 0; --k) { // slot 0 holds the scene order until list 0 is done
        auto& bits = runnable_[k];
        // Rounds up to whole words: 65 entries need two.
        bits.assign((lists_[k].size() + 63) / 64, 0); // keeps the capacity
        for (std::uint32_t i = 0; i < lists_[k].size(); ++i) {
            lists_[k][i]->slot_[k] = i;
            if (Runs(*lists_[k][i])) bits[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }
}

// A move affects the lists only if its subtree holds a component with per-frame callbacks;
// otherwise the costly rebuild is avoided.
void Scene::MarkOrderDirty(const SceneObject& moved) {
    if (listsDirty_) return;
    auto listed = [](auto&& self, const SceneObject& o) -> bool {
        for (const auto& c : o.components_)
            if (c->callbacks_ && !c->destroyed_) return true;
        for (const auto& child : o.transform_.children_)
            if (self(self, *child)) return true;
        return false;
    };
    if (listed(listed, moved)) listsDirty_ = true;
}

template <class Fn> void Scene::RunList(int k, Fn&& call) {
    // The lists do not change size during a frame (they are rebuilt before the
    // starts), but bits do: a word is read again after each call, so one woken
    // or stopped by the call is seen, as a flag checked in its turn would be.
    const auto& list = lists_[k];
    const auto& bits = runnable_[k];
    for (std::size_t w = 0; w < bits.size(); ++w) {
        std::uint64_t word = bits[w];
        while (word) {
            // Finds the lowest set bit, so entries run in list order. For a word of binary 10100,
            // b is 2, and the mask below then leaves bit 4.
            const int b = std::countr_zero(word);
            Component* c = list[w * 64 + static_cast<std::size_t>(b)];
            // The bit may lag behind the flags, for instance while an object is being destroyed,
            // so the state is tested again.
            if (c && Runs(*c)) call(*c);
            // Shifts in two steps because b can be 63, and a single shift by 64 is undefined.
            word = bits[w] & ((~std::uint64_t{0} << b) << 1); // the bits after b
        }
    }
}

void Scene::RunFixedUpdate() {
    RunList(kFixedList, [](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate() {
    RunList(kUpdateList, [](Component& c) { c.Update(); });
}
void Scene::RunLateUpdate() {
    RunList(kLateList, [](Component& c) { c.LateUpdate(); });
}

// Removes the raw pointers the scene holds to a component that is about to be freed. Entries are
// set to null rather than erased, so a RunList or RunStarts in progress keeps its positions.
void Scene::Unlist(Component& c) {
    // Its entries empty out; the lists keep their order, so no rebuild is needed.
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t slot = c.slot_[k];
        if (slot != Component::kNoSlot && slot < lists_[k].size() && lists_[k][slot] == &c) {
            lists_[k][slot] = nullptr;
            runnable_[k][slot / 64] &= ~(std::uint64_t{1} << (slot % 64));
        }
        c.slot_[k] = Component::kNoSlot;
    }
    if (c.watching_) {
        c.watching_ = false;
        --c.object_->watchers_;
    }
    if (c.startQueued_) {
        // The component may sit in the waiting queue or in the batch being started, so both are
        // searched.
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
        std::replace(startBatch_.begin(), startBatch_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
}

// ---------------------------------------------------------------------------
// Removal

void Scene::Destroy(SceneObject& o) {
    // The request flag keeps an object from being queued twice; the object itself stays until
    // ApplyRemovals.
    if (o.destroyRequested_) return;
    o.destroyRequested_ = true;
    destroyObjects_.push_back(o.handle());
}

void Scene::Destroy(Component& c) {
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    destroyComponents_.push_back(c.handle());
}

void Scene::ApplyRemovals() {
    // Removal callbacks may ask for further removals; those happen in this pass too.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Each round works on its own batch, so a callback can queue more without disturbing the
        // iteration. Objects go before components, and the handle of a component freed with its
        // object reads empty here.
        destroyObjectsBatch_.swap(destroyObjects_);
        destroyComponentsBatch_.swap(destroyComponents_);
        for (auto& h : destroyObjectsBatch_)
            if (SceneObject* o = h.get()) DestroyImmediate(*o);
        for (auto& h : destroyComponentsBatch_)
            if (Component* c = h.get()) DestroyImmediate(*c);
        destroyObjectsBatch_.clear();
        destroyComponentsBatch_.clear();
    }
}

void Scene::DestroyImmediate(SceneObject& o) {
    if (o.destroyed_) return;
    PendingList& list = AcquireScratch();
    // Inactive objects are included, since their components may have woken earlier and are then
    // owed an OnDestroy.
    CollectSubtree(o, list, false);

    // Mark the subtree first, so callbacks see it as leaving.
    auto mark = [&](auto&& self, SceneObject& x) -> void {
        x.destroyRequested_ = true;
        x.destroyed_ = true;
        for (const auto& child : x.transform_.children_)
            self(self, *child);
    };
    mark(mark, o);

    // 1. Disable: every live component, in scene order.
    for (auto& p : list) {
        Component* c = p.component.get();
        if (!c) continue;
        c->destroyRequested_ = true;
        // Stopped before OnDisable, so no routine of this component resumes after it is disabled.
        // The second stop further down catches routines begun by the callbacks in between.
        if (c->routineCount_) engine_.routines().StopAll(*c);
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    }
    // 2. Destroy callbacks, parents before children, siblings first to last.
    for (auto& p : list) {
        Component* c = p.component.get();
        // A callback may have destroyed this component individually; the flag prevents a second
        // OnDestroy.
        if (!c || c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->routineCount_) engine_.routines().StopAll(*c);
        // A component that never woke gets no OnDestroy, but it still has to be unlisted.
        if (c->awoken_) c->OnDestroy();
        Unlist(*c);
    }
    ReleaseScratch(list);

    // 3. Free: handles read empty from here on.
    std::unique_ptr<SceneObject> owned = Detach(o);
    owned.reset();
}

// Follows the same sequence as for an object: stop routines, disable, mark, notify, unlist, free.
// The reference is invalid when this returns.
void Scene::DestroyImmediate(Component& c) {
    if (c.destroyed_) return;
    c.destroyRequested_ = true;
    if (c.routineCount_) engine_.routines().StopAll(c);
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (c.destroyed_) return; // removed by its own OnDisable
    c.destroyed_ = true;
    if (c.routineCount_) engine_.routines().StopAll(c);
    if (c.awoken_) c.OnDestroy();
    // Must come before the release below, or the frame lists and start queues would keep a
    // dangling pointer.
    Unlist(c);
    auto& comps = c.object_->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == &c) {
            // Taken out of the vector first, so the destructor runs after the erase is complete.
            std::unique_ptr<Component> owned = std::move(*it);
            comps.erase(it);
            owned.reset();
            return;
        }
    }
}

} // namespace platform
