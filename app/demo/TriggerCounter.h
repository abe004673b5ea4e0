#pragma once
// TriggerCounter: counts what enters and leaves the trigger colliders of its
// object and logs each contact. A small behaviour for demo scenes.

#include "platform/core/Component.h"

namespace app::demo {

class TriggerCounter : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    int enters() const { return enters_; }
    int exits() const { return exits_; }

private:
    int enters_ = 0;
    int exits_ = 0;
};

} // namespace app::demo
