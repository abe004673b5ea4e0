#pragma once
// Small registered components and assets for the scene tests.

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRef.h"

#include <string>
#include <vector>

namespace platform::test {

// Collects what the probes see, reached like any engine service.
class Journal : public EngineService {
public:
    std::vector<std::string> lines;
};

class Speeds : public Asset {
public:
    float walk = 1.f;
    AssetRef<Speeds> fallback;
};

// Notes its callbacks and, at Awake, what its references lead to.
class Probe : public Component {
public:
    std::string tag;
    Handle<SceneObject> target;
    Handle<Probe> partner;
    std::vector<Handle<SceneObject>> list;
    AssetRef<Speeds> speeds;
    TemplateRef spawn;
    int amount = 0;

    void Awake() override {
        Note("awake" + std::string(target ? " target=" + target->Path() : ""));
    }
    void Start() override { Note("start"); }
    void OnDestroy() override { Note(scene().tearingDown() ? "destroy(teardown)" : "destroy"); }

private:
    void Note(const std::string& what) {
        if (auto* j = engine().GetService<Journal>()) j->lines.push_back(tag + "." + what);
    }
};

class Plain : public Component {};

inline void RegisterTestComponents(ComponentRegistry& r) {
    r.AddAsset<Speeds>("Speeds").Field("walk", &Speeds::walk).Field("fallback", &Speeds::fallback);
    r.Add<Probe>("Probe")
        .Field("tag", &Probe::tag)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("list", &Probe::list)
        .Field("speeds", &Probe::speeds)
        .Field("spawn", &Probe::spawn)
        .Field("amount", &Probe::amount);
    r.Add<Plain>("Plain");
}

} // namespace platform::test
