// Fuzz target: tutorial progress read back from the store, from any stored text
// to the completed nodes, and its keeping aside when it cannot be read.
//
// What must hold for every input:
// - nothing crashes, throws or hangs (the sanitizers watch memory and UB);
// - a text that reads is written back to a text that reads to the same keys,
//   and that text is what the JSON library writes for them;
// - one that does not read has a reason, leaves no node complete, is kept aside
//   once (a second load of the same entry adds nothing) and logs one error each.

#include "tutorial-engine/TutorialData.h"
#include "tutorial-engine/TutorialDataController.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace Snippets::Tutorial;

void Require(bool condition) {
    if (!condition) std::abort();
}

// One store in memory for the whole run (opening one per input would dominate).
// Its log says once that it keeps its values in memory.
platform::PreferenceStore& Store() {
    static platform::Log storeLog;
    static platform::PreferenceStore store(storeLog, platform::PreferenceStoreSettings{});
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<TutorialData> read = FromText(text, why);
    if (read) {
        const std::string written = ToText(*read);
        std::string again;
        const auto back = FromText(written, again);
        Require(back.has_value() && *back == *read);
        nlohmann::json expected = nlohmann::json::object();
        expected["CompletedNodes"] = read->CompletedNodes;
        Require(written == expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else {
        Require(!why.empty());
    }

    platform::Log log;
    platform::LogCapture quiet(log);
    platform::PreferenceStore& store = Store();
    Require(static_cast<bool>(store.DeleteAll()));
    Require(static_cast<bool>(store.SetString(TutorialDataController::saveKey, text)));
    const TutorialDataController loaded(&store, log);
    if (read) {
        Require(loaded.CompletedNodes() == read->CompletedNodes);
        Require(quiet.CountErrors() == 0);
        Require(!store.HasKey("TutorialDataController.unreadable"));
        return 0;
    }
    Require(loaded.CompletedNodes().empty() && quiet.CountErrors() == 1);
    Require(store.GetEntry("TutorialDataController.unreadable") ==
            store.GetEntry(TutorialDataController::saveKey));
    const TutorialDataController again(&store, log);
    Require(again.CompletedNodes().empty() && quiet.CountErrors() == 2);
    Require(!store.HasKey("TutorialDataController.unreadable.2"));
    return 0;
}
