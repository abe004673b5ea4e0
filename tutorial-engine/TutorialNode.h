#pragma once
// TutorialNode: a configuration asset, one node of a tutorial: its steps in
// play order. Progress is kept per node under its key, the asset's name, so
// node assets need distinct names (asset names are unique in a library).
//
//     {"type": "TutorialNode", "name": "FirstArea",
//      "fields": {"steps": [{"type": "TestStep1"}, {"type": "TestStep3", "fields": {}}]}}
//
// A node holds at least one step; each entry is an object of its own step class
// (see TutorialStep.h), created when the asset is read.
//
// Splitting a node keeps stored progress valid: the part that keeps the old
// key stays as it is, and each new part lists the old key in `completedWith`.
// A record that holds any key of that list has the new part complete as well
// (the system stores its key at Begin), since the old node held its steps.

#include "tutorial-engine/TutorialStep.h"

#include "platform/scene/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace Snippets::Tutorial {

class TutorialNode : public platform::Asset {
public:
    // The node's steps in play order.
    std::vector<std::shared_ptr<TutorialStep>> steps;
    // Keys of earlier nodes that held this node's steps: a record holding one of
    // them has this node complete.
    std::vector<std::string> completedWith;

    const std::string& Key() const { return assetName(); }
    const std::vector<std::shared_ptr<TutorialStep>>& Steps() const { return steps; }
};

} // namespace Snippets::Tutorial
