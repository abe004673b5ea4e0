#pragma once
// Checks of the numeric command-line options, with messages a player can act
// on ("--frames: must be a whole number of 0 or more, not \"abc\""), run on the
// text as typed before it is converted.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace app {

// A whole number from 0 to `most`, written in decimal digits alone.
inline CLI::Validator WholeNumberUpTo(std::uint64_t most) {
    const std::string rule =
        most == static_cast<std::uint64_t>(std::numeric_limits<long long>::max())
            ? "must be a whole number of 0 or more"
            : "must be a whole number from 0 to " + std::to_string(most);
    return CLI::Validator(
        [most, rule](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || stop != end || error != std::errc() || value > most)
                return rule + ", not \"" + text + "\"";
            return {};
        },
        "WHOLE NUMBER", "whole number");
}

// Any whole number of 0 or more that fits a long long.
inline CLI::Validator WholeNumber() {
    return WholeNumberUpTo(static_cast<std::uint64_t>(std::numeric_limits<long long>::max()));
}

// A decimal number from `least` to `most` (both included); `shown` names the
// range as the message gives it.
inline CLI::Validator NumberFromTo(double least, double most, const std::string& shown) {
    const std::string rule = "must be a number from " + shown;
    return CLI::Validator(
        [least, most, rule](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || stop != end || error != std::errc() || !(value >= least) ||
                !(value <= most))
                return rule + ", not \"" + text + "\"";
            return {};
        },
        "NUMBER", "number");
}

} // namespace app
