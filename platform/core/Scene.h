#pragma once
// Scene: owns the scene objects and runs the component lifecycle.
//
// What may change during iteration and callbacks:
// - Objects and components may be created, activated, deactivated, enabled and
//   disabled from any callback. A component that becomes live gets its Start at
//   the start of the next frame; per-frame callbacks reach it only after that.
// - Destroy() takes effect at the end of the frame (handles read the target until
//   then); DestroyImmediate() removes at once and is safe inside callbacks: the
//   per-phase lists skip what is gone.
// - Re-parenting, sibling moves and new components change the scene order; the
//   per-phase lists are rebuilt at the start of the next frame.
// - The per-phase lists keep every component that overrides the phase's
//   callback, with one bit each saying whether it runs (live, started, not
//   asleep). A component that stops or starts running, or is removed, flips its
//   bit: no rebuild, and a phase walks the set bits only.

#include "platform/core/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

class Engine;

enum class FindMode {
    Live,            // enabled components on objects active in the scene
    IncludeInactive, // every component
};

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene(); // tears down every object (teardown flag set)
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Engine& engine() const { return engine_; }

    // Removes every object with the teardown flag set. The scene stays usable.
    void TearDown();

    // --- Objects.
    // Creates an active object under `parent` (nullptr: at the root), last among its siblings.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Removal at the end of the frame: OnDisable of live components, then OnDestroy,
    // children after their parent in scene order; then handles read empty.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // The same, at once.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // True while the scene is being unloaded, so OnDisable/OnDestroy can tell a
    // teardown from a removal during play.
    bool tearingDown() const { return tearingDown_; }

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // By path of names from a root, "Root/Child"; the first match in scene order.
    SceneObject* Find(std::string_view path) const;
    std::size_t objectCount() const;
    // Components added to the scene so far, removed ones included: it moves on
    // whenever one is added, so a holder of lists sized for the scene's
    // components knows in one comparison when to size them again.
    std::uint64_t componentsAdded() const { return nextSequence_ - 1; }

    // --- Finding components, in scene order (depth-first, pre-order).
    template <class T>
    void FindComponents(std::vector<T*>& out, FindMode mode = FindMode::Live) const;
    template <class T> T* FindComponent(FindMode mode = FindMode::Live) const;
    template <class T>
    void FindComponentsExact(std::vector<T*>& out, FindMode mode = FindMode::Live) const;

    // --- Loading. Between BeginLoad and EndLoad nothing wakes; EndLoad then runs
    // every pending Awake (each followed by OnEnable if enabled) in execution
    // order, then scene order, before any Start. Nests.
    void BeginLoad() { ++loadDepth_; }
    void EndLoad();
    bool loading() const { return loadDepth_ > 0; }

    // --- Frame phases, driven by the Engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ApplyRemovals();
    void RebuildListsIfNeeded();
    std::size_t pendingStarts() const { return startQueue_.size(); }
    // How often the per-frame lists were rebuilt (for tests and benchmarks).
    std::size_t listRebuilds() const { return listRebuilds_; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;

    // Lifecycle plumbing.
    void OnComponentAdded(SceneObject& object, Component& c);
    void RefreshActivation(SceneObject& root);
    void UpdateLive(Component& c);
    // Sets or clears c's bits in the per-phase lists from its state.
    void UpdateRunnable(Component& c);
    struct Pending {
        Handle<Component> component;
        int order;
        std::uint32_t index;
    };
    using PendingList = std::vector<Pending>;
    void WakePending();
    void CollectSubtree(SceneObject& o, PendingList& out, bool onlyActive);
    void SortByOrder(PendingList& list);
    void QueueStart(Component& c);
    void Unlist(Component& c);
    void DestroyTree(SceneObject& object);
    void DisableTree(SceneObject& o);
    void DestroyCallbacksTree(SceneObject& o);
    // The scene order of `moved`'s subtree changed: the per-frame lists need a
    // rebuild only when that subtree holds a component that is on them.
    void MarkOrderDirty(const SceneObject& moved);
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& o);
    std::unique_ptr<SceneObject> Detach(SceneObject& o);
    PendingList& AcquireScratch();
    void ReleaseScratch(PendingList& list);
    template <class T, bool Exact>
    static void Collect(const SceneObject& o, std::vector<T*>& out, FindMode mode);

    template <class Fn> void RunList(int list, Fn&& call);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    int loadDepth_ = 0;
    bool tearingDown_ = false;
    std::vector<Handle<SceneObject>> pendingWake_;
    // Components made during a load on inactive objects that awake at load.
    std::vector<Handle<Component>> pendingAwake_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<Component*> lists_[3]; // fixed update, update, late update
    // One bit per entry of lists_: the component runs (see UpdateRunnable).
    std::vector<std::uint64_t> runnable_[3];
    bool listsDirty_ = false;
    std::size_t listRebuilds_ = 0;
    std::vector<Handle<SceneObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<Handle<SceneObject>> destroyObjectsBatch_;
    std::vector<Handle<Component>> destroyComponentsBatch_;
    // Scratch lists for lifecycle walks, one per nesting depth (callbacks may
    // activate or remove other objects), kept for their capacity.
    std::vector<std::unique_ptr<PendingList>> scratch_;
    std::size_t scratchDepth_ = 0;
    std::uint64_t nextSequence_ = 1;
};

// --- Template definitions.

template <class T, bool Exact>
void Scene::Collect(const SceneObject& o, std::vector<T*>& out, FindMode mode) {
    const bool live = mode == FindMode::Live;
    if (live && !o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (live && !c->enabled()) continue;
        if constexpr (Exact) {
            const Component& component = *c;
            if (typeid(component) == typeid(T)) out.push_back(static_cast<T*>(c.get()));
        } else {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    const Transform& tr = o.transform();
    for (std::size_t i = 0; i < tr.childCount(); ++i)
        Collect<T, Exact>(tr.GetChild(i).object(), out, mode);
}

template <class T> void Scene::FindComponents(std::vector<T*>& out, FindMode mode) const {
    for (const auto& r : roots_)
        Collect<T, false>(*r, out, mode);
}

template <class T> void Scene::FindComponentsExact(std::vector<T*>& out, FindMode mode) const {
    for (const auto& r : roots_)
        Collect<T, true>(*r, out, mode);
}

template <class T> T* Scene::FindComponent(FindMode mode) const {
    std::vector<T*> found;
    FindComponents(found, mode);
    return found.empty() ? nullptr : found.front();
}

} // namespace platform
