/*
 * Supplies what the kinds of quest share: the progress line, the bar's fill and the way from the
 * bound engine to the player record and counters. Each step of that way passes null on, so a
 * caller tests only the final pointer. The line is cached together with the counts it was written
 * from.
 */
#include "game/quests/Quest.h"

#include "game/resources/ResourceController.h"

#include "framework/Bootstrap.h"

#include <charconv>

namespace game {

namespace {

void AppendNumber(std::string& out, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion always fits.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace

const std::string& Quest::GetDescriptionProgress() const {
    const Counts counts = ProgressCounts();
    // First counts of 0 and 0 would equal the default lineCounts_; lineWritten_ makes sure the
    // line is still written then.
    if (lineWritten_ && counts == lineCounts_) return line_;
    lineCounts_ = counts;
    lineWritten_ = true;
    line_.clear();
    const std::string_view pattern = ProgressPattern();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Counts 2 and 5 turn "{0}/{1}" into "2/5". Any other brace is copied as it stands.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
            AppendNumber(line_, pattern[i + 1] == '0' ? counts.left : counts.right);
            i += 2;
        } else {
            line_.push_back(pattern[i]);
        }
    }
    return line_;
}

float Quest::Fraction(std::int32_t done, std::int32_t of) {
    if (of == 0) return 1.f;
    return static_cast<float>(done) / static_cast<float>(of);
}

Corvane::Bootstrap* Quest::Bootstrap() const {
    return engine_ ? Corvane::Bootstrap::Instance(*engine_) : nullptr;
}

Corvane::PlayerData* Quest::Record() const {
    const Corvane::Bootstrap* bootstrap = Bootstrap();
    return bootstrap ? bootstrap->PlayerData() : nullptr;
}

ResourceController* Quest::Counters() const {
    const Corvane::Bootstrap* bootstrap = Bootstrap();
    const Corvane::GameData* data = bootstrap ? bootstrap->GameData() : nullptr;
    return data ? data->ResourceController.get() : nullptr;
}

} // namespace game
