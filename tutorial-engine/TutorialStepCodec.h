#pragma once
// How a step inside a node's asset is read from and written to JSON:
//
//     {"type": "TestStep1", "fields": {...}}     "fields" may be left out
//
// "type" names a registered step class (an asset class derived from
// TutorialStep); the step is created by the registry and its fields read as an
// asset's are, with the class's checks. Included where TutorialNode's fields are
// registered.

#include "tutorial-engine/TutorialStep.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldCodec.h"

#include <memory>

template <> struct platform::FieldCodec<std::shared_ptr<Snippets::Tutorial::TutorialStep>> {
    using Step = Snippets::Tutorial::TutorialStep;
    static bool Read(const Json& in, std::shared_ptr<Step>& out, FieldContext& ctx);
    static Json Write(const std::shared_ptr<Step>& step, FieldContext& ctx);
};
