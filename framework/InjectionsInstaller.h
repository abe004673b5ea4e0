#pragma once
// InjectionsInstaller (order 100): at GamePreStartEvent hands every registered
// system the injected objects: Bootstrap's itemsToInject in order, then
// additionalInjections. Each injectable field of a system takes every object its
// type fits, so the last fitting object in the list stays.

#include "framework/Bootstrap.h"
#include "framework/Installer.h"

#include "platform/scene/AssetRef.h"

#include <memory>
#include <vector>

namespace Corvane {

class InjectionsInstaller : public Installer {
public:
    // --- Designer field: configuration assets injected after Bootstrap's items.
    std::vector<platform::AssetRef<ConfigurationAsset>> additionalInjections;

    int Order() const override { return 100; }
    // Subscribes Inject to GamePreStartEvent.
    bool Process(Bootstrap& bootstrap) override;

    void Inject(Bootstrap& bootstrap);
    static void Inject(const std::vector<GameSystem*>& systems,
                       const std::vector<IInjectable*>& injections);

private:
    static void Process(const std::vector<GameSystem*>& systems,
                        const std::vector<IInjectable*>& injections);
};

} // namespace Corvane
