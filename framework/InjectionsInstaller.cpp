/*
 * Start-up only subscribes here. When GamePreStartEvent fires, the live systems and the
 * injectables are gathered into two flat lists, and each slot of each system is offered each item
 * in list order.
 */
#include "framework/InjectionsInstaller.h"

namespace Corvane {

bool InjectionsInstaller::Process(Bootstrap& bootstrap) {
    // Both captures are handles tested when the event fires, so if either component is gone by
    // then the callback does nothing.
    bootstrap.GamePreStartEvent.Subscribe(
        [self = handleAs<InjectionsInstaller>(), b = bootstrap.handleAs<Bootstrap>()] {
            if (self && b) self->Inject(*b);
        });
    return true;
}

void InjectionsInstaller::Inject(Bootstrap& bootstrap) {
    std::vector<GameSystem*> systems;
    for (const auto& h : bootstrap.systems())
        if (GameSystem* s = h.get()) systems.push_back(s);
    std::vector<IInjectable*> injections = bootstrap.itemsToInject();
    // Appended after Bootstrap's items so that an asset fitting the same slot replaces them; unset
    // references are skipped.
    for (const auto& asset : additionalInjections)
        if (asset) injections.push_back(asset.get());
    Inject(systems, injections);
}

void InjectionsInstaller::Inject(const std::vector<GameSystem*>& systems,
                                 const std::vector<IInjectable*>& injections) {
    if (systems.empty() || injections.empty()) return;
    Process(systems, injections);
}

void InjectionsInstaller::Process(const std::vector<GameSystem*>& systems,
                                  const std::vector<IInjectable*>& injections) {
    for (GameSystem* system : systems)
        for (InjectionSlot* field : system->injectionSlots())
            for (IInjectable* item : injections)
                field->Accept(*item); // no early exit
}

} // namespace Corvane
