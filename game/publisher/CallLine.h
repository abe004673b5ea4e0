#pragma once
// CallLine: one SDK call as its outbox line, the JSON object
//
//     {"call":…,"name":…,"level":…,"data":…,"time":…,"seq":…}
//
// written byte for byte as nlohmann's compact dump writes the same object
// (strings escaped as it escapes them, invalid UTF-8 replaced by U+FFFD,
// numbers with its digits), so a line read back and dumped again is the same
// text. The text is kept from line to line: once it has held a line this long,
// writing another allocates nothing.
//
//     line.Begin("customEvent", "buy_first_house", std::nullopt);
//     line.Data(data); // or NoData(), or Data("seconds", 60)
//     line.End(12.5, 41);
//     outbox.Append(line.text());

#include "game/publisher/EventData.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

class CallLine {
public:
    // Starts a new line: "call", then "name" and "level" (null when absent).
    void Begin(std::string_view call, std::optional<std::string_view> name,
               std::optional<int> level);
    // "data": null, an object of text values, or one number or flag.
    void NoData();
    void Data(const SdkEventData& data);
    void Data(std::string_view key, int value);
    void Data(std::string_view key, bool value);
    // "time", the call's sequence number "seq", and the closing brace.
    void End(double time, std::uint64_t seq);

    std::string_view text() const { return {text_.data(), text_.size()}; }

private:
    fmt::memory_buffer text_;
};

// `text` as a quoted JSON string, as nlohmann's dump writes it with invalid
// UTF-8 replaced: `"`, `\` and control characters escaped, other bytes of
// valid UTF-8 copied, each invalid sequence one U+FFFD.
void AppendJsonString(fmt::memory_buffer& out, std::string_view text);
// `value` with the digits of nlohmann's dump (shortest round trip, ".0" on
// whole numbers); null when it is not finite.
void AppendJsonNumber(fmt::memory_buffer& out, double value);

} // namespace game
