#pragma once
// HelperUpgradeController: swaps a helper's configuration. Each time it becomes
// enabled (on an object a purchase switches on, say) it hands its configuration
// to its helper, which uses it from its next walk or strike.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/scene/AssetRef.h"

namespace game::helpers {

class HelperConfiguration;
class HelperStateMachine;

class HelperUpgradeController : public platform::Component {
public:
    // --- Designer fields.
    platform::AssetRef<HelperConfiguration> helperConfiguration; // the values handed over
    platform::Handle<HelperStateMachine> helperStateMachine;     // the helper that gets them

    void OnEnable() override;
};

} // namespace game::helpers
