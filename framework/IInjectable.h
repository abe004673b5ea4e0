#pragma once
#include "platform/scene/Asset.h"

// Anything Bootstrap can hand to systems by injection: the player record, the
// run's shared references, configuration assets and UI screens. Injection picks
// the system fields whose declared type this object's class fits (see
// Injected.h), so the base only has to make the class known at run time.

namespace Corvane {

class IInjectable {
public:
    virtual ~IInjectable() = default;
};

// A configuration asset: designer values shared by the scene, kept by the
// program's asset library.
// Classes end in "Configuration" or "Configurations".
class ConfigurationAsset : public platform::Asset, public IInjectable {};

// The project configuration asset; no fields of its own. Bootstrap holds one and
// every system receives it as `config`.
class GameConfig : public ConfigurationAsset {};

} // namespace Corvane
