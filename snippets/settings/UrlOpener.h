#pragma once
// UrlOpener: the engine service that opens web addresses in the desktop's
// browser, or, in runs that must not start anything (headless runs, tests), only
// logs what it was asked.
//
// Only web addresses (IsWebAddress) are opened; anything else is refused with an
// error line. An address is opened by starting the desktop's opener (`program`,
// found on PATH, "xdg-open" by default) with the address as its one argument,
// through posix_spawnp: no shell sees it, so "&", ";", quotes or spaces in it mean
// nothing but themselves. The opener reads nothing from the game and writes its
// output to /dev/null (the driver's replies go to standard output), its errors to
// the game's standard error. Its exit is collected at the end of each frame, so
// no finished opener lingers.
//
// A run without this service opens nothing either: OpenURLButtonComponent then
// only logs the request.

#include "platform/core/EngineService.h"
#include "platform/core/Event.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {
class Engine;
class Log;
} // namespace platform

namespace Snippets::Settings {

enum class UrlOpenMode {
    LogOnly, // log each request and start nothing
    Launch,  // start the opener
};

struct UrlOpenerSettings {
    UrlOpenMode mode = UrlOpenMode::LogOnly;
    std::string program = "xdg-open"; // a name found on PATH, or a path
};

enum class UrlOpenOutcome {
    Started, // the opener was started with the address
    Logged,  // a log-only run: the request was logged
    Refused, // not a web address (an error line says so)
    Failed,  // the opener could not be started (an error line says why)
};

class UrlOpener : public platform::EngineService {
public:
    UrlOpener(platform::Log& log, UrlOpenerSettings settings);
    ~UrlOpener() override;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    UrlOpenOutcome Open(std::string_view address);

    // Raised with the address when its opener cannot start (inside Open) or
    // exits with a failure (at the end of the frame that collects it).
    platform::Event<std::string_view> OpenFailed;

    // Collects the exit of openers that have finished.
    void EndFrame(platform::Engine&) override { Reap(); }
    void Reap();
    // Openers started and not yet collected.
    std::size_t running() const { return children_.size(); }

    const UrlOpenerSettings& settings() const { return settings_; }

private:
    platform::Log& log_;
    UrlOpenerSettings settings_;
    struct Child {
        pid_t pid;
        std::string address;
    };
    std::vector<Child> children_;
};

// Opens `address` through the engine's UrlOpener; a run without one refuses what
// is not a web address and logs the rest, as a log-only opener does.
UrlOpenOutcome OpenWebAddress(platform::Engine& engine, std::string_view address);

} // namespace Snippets::Settings
