// Fuzz target: the player record read back from the store, from the stored
// text to a PlayerData, and its keeping aside when it cannot be read.
//
// Each input is tried twice: as the stored text itself (Base64 and size checks
// first), and as the record's bytes (Base64-encoded here, so mutations reach the
// CBOR reader and the field checks directly). What must hold:
// - nothing crashes, throws or hangs (the sanitizers watch memory and UB);
// - a record that loads is written back to a text that loads to the same record,
//   and that text is the one the JSON library's CBOR of the record gives;
// - one that does not load has a reason, is kept aside once (a second load of
//   the same entry adds nothing) and the default record is returned.

#include "framework/Base64.h"
#include "framework/PlayerData.h"
#include "framework/SaveExtension.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceEntry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace {

using Corvane::PlayerData;
using platform::PreferenceEntry;
namespace SaveExtension = Corvane::SaveExtension;

// A store in memory: what SaveExtension needs of the preference store, without
// a file.
struct MemoryStore {
    std::map<std::string, PreferenceEntry, std::less<>> entries;
    std::optional<PreferenceEntry> GetEntry(std::string_view key) const {
        const auto it = entries.find(key);
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }
    bool SetEntry(std::string_view key, const PreferenceEntry& entry) {
        entries.insert_or_assign(std::string(key), entry);
        return true;
    }
    bool SetString(std::string_view key, std::string_view text) {
        PreferenceEntry e;
        e.type = PreferenceEntry::Type::Text;
        e.bytes = text;
        return SetEntry(key, e);
    }
};

void Require(bool condition) {
    if (!condition) std::abort();
}

void Check(std::string text) {
    platform::Log log;
    platform::LogCapture quiet(log);
    MemoryStore store;
    Require(store.SetString("saveKey", text));
    PlayerData marker;
    marker.level = -77;
    const PlayerData loaded = SaveExtension::Load(store, log, "saveKey", marker);

    if (store.entries.size() == 1) { // read, nothing kept aside
        Require(quiet.lines().empty());
        std::string why;
        const std::string written = SaveExtension::ToText(loaded);
        const auto back = SaveExtension::FromText<PlayerData>(written, why);
        Require(back.has_value() && *back == loaded);
        Require(written ==
                Corvane::Base64::Encode(nlohmann::json::to_cbor(nlohmann::json(loaded))));
        return;
    }
    Require(loaded == marker && quiet.CountErrors() == 1);
    Require(store.GetEntry("saveKey.unreadable") == store.GetEntry("saveKey"));
    SaveExtension::Load(store, log, "saveKey", marker);
    Require(store.entries.size() == 2 && quiet.CountErrors() == 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Check(std::string(bytes.begin(), bytes.end()));
    Check(Corvane::Base64::Encode(bytes));
    return 0;
}
