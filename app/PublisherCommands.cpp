/*
 * Adds the "analytics" command, which passes a starting call number to the query and returns its
 * JSON as the whole reply, or the query's reason as a refusal.
 */
#include "app/PublisherCommands.h"

#include "app/Driver.h"
#include "game/publisher/AnalyticsQuery.h"

#include <stdexcept>

namespace app {

void AddPublisherCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    driver.AddCommand("analytics", [&engine](const Json& c) {
        const long long since = c.contains("since") ? Driver::RequireInt(c, "since") : 0;
        // Tested before the cast to unsigned, which would turn -1 into 18446744073709551615.
        if (since < 0) throw std::runtime_error("\"since\" must not be negative");
        std::string why;
        auto calls = game::AnalyticsCallsJson(engine, static_cast<std::uint64_t>(since), why);
        if (!calls) return Driver::Refuse(why);
        return Driver::Ok(std::move(*calls));
    });
}

} // namespace app
