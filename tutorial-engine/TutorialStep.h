#pragma once
// TutorialStep: one step of a tutorial node, the base of every step class.
//
// A step is live from its Begin to its Complete. While live, its TutorialSystem
// calls OnUpdate every frame; the step completes itself (from OnUpdate, from its
// own OnBegin, or from any callback of its own) by calling Complete(), and the
// system hands over to the next step inside that call (see TutorialSystem.h).
//
// Steps are stored inside their node's asset as objects of their concrete
// classes: {"type": "TestStep1", "fields": {...}}. A step class is registered as
// an asset class with TutorialStep (or a registered subclass) as its base, so
// that the registry can create it by name and read its fields:
//
//     registry.AddAsset<MyStep>("MyStep").Base<TutorialStep>().Field("count", &MyStep::count);
//
// Steps live as long as their node's asset library, longer than any scene: a
// step must not keep scene references past its completion, and whatever it sets
// up in OnBegin it takes down in OnComplete.

#include "platform/core/Event.h"
#include "platform/scene/Asset.h"

#include <string>

namespace Snippets::Tutorial {

class TutorialSystem;

class TutorialStep : public platform::Asset {
public:
    // Raised when the step completes, after its OnComplete.
    platform::Event<> CompleteEvent;

    // Called every frame while the step is live.
    virtual void OnUpdate() = 0;

    // Sets `system`, logs "Tutorial step <class> begins", then OnBegin(). Steps
    // that override it call this first.
    virtual void Begin(TutorialSystem& system);

    // At Begin of the system, for every step of every node the record holds as
    // complete (in play order, before the live step begins): sets `system` and
    // calls OnRestore(). A completed node is never played again, so what its
    // steps left switched on that later steps need is switched on here.
    void Restore(TutorialSystem& system);

    // The step's class name as the log lines write it ("TestStep1").
    const std::string& className() const;

    // Done by the system at its Begin, before any step begins: the class name
    // found and room made for the system's subscription, so that the step's
    // begin and completion allocate nothing of the engine's own.
    void Prepare();

protected:
    TutorialStep() = default;

    // The step's own start-up and wind-down.
    virtual void OnBegin() = 0;
    virtual void OnComplete() = 0;
    // What stays of the step once it has completed, set up again at a later
    // start (see Restore). Nothing by default; it must not complete the step.
    virtual void OnRestore() {}

    // Logs "Tutorial step <class> completed", calls OnComplete(), raises
    // CompleteEvent. All of it, and the next step's begin that the event starts,
    // run inside one preference-store transaction of the system's store, so that
    // what the completion writes (a bonus, a report, the node's key) is kept
    // together or not at all, wherever the step completes from.
    void Complete();

    // The engine that began the step; null before its first Begin.
    TutorialSystem* system = nullptr;

private:
    void Log(bool begins);

    mutable std::string className_; // found once, at the first log line
};

} // namespace Snippets::Tutorial
