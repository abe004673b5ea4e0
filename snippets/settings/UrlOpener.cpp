#include "snippets/settings/UrlOpener.h"

#include "snippets/settings/WebAddress.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace Snippets::Settings {

namespace {

// The checks and log lines shared by a run with an opener and one without.
// True when the address may be passed on.
bool Admit(platform::Log& log, std::string_view address) {
    if (IsWebAddress(address)) return true;
    log.Error("UrlOpener: refused to open {:?}: only http:// and https:// addresses are opened",
              address);
    return false;
}

void LogOnly(platform::Log& log, std::string_view address) {
    log.Info("UrlOpener: asked to open {:?}; this run opens no browser", address);
}

// Starts `program` with `address` as its one argument; 0 or the errno of the failure.
int Spawn(const std::string& program, const std::string& address, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    if (int e = posix_spawn_file_actions_init(&actions)) return e;
    int error = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!error) error = posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!error) {
        // argv is not written through; posix_spawn takes char* const[] for C's sake.
        char* const argv[] = {const_cast<char*>(program.c_str()),
                              const_cast<char*>(address.c_str()), nullptr};
        error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

} // namespace

UrlOpener::UrlOpener(platform::Log& log, UrlOpenerSettings settings)
    : log_(log), settings_(std::move(settings)) {}

UrlOpener::~UrlOpener() {
    Reap();
}

UrlOpenOutcome UrlOpener::Open(std::string_view address) {
    if (!Admit(log_, address)) return UrlOpenOutcome::Refused;
    if (settings_.mode == UrlOpenMode::LogOnly) {
        LogOnly(log_, address);
        return UrlOpenOutcome::Logged;
    }
    pid_t pid = 0;
    if (const int error = Spawn(settings_.program, std::string(address), pid)) {
        log_.Error("UrlOpener: could not start {:?} to open {:?}: {}", settings_.program, address,
                   std::strerror(error));
        OpenFailed.Invoke(address);
        return UrlOpenOutcome::Failed;
    }
    children_.push_back({pid, std::string(address)});
    log_.Info("UrlOpener: opening {:?} with {}", address, settings_.program);
    return UrlOpenOutcome::Started;
}

void UrlOpener::Reap() {
    for (std::size_t i = 0; i < children_.size();) {
        int status = 0;
        const pid_t done = waitpid(children_[i].pid, &status, WNOHANG);
        if (done == 0) { // still running
            ++i;
            continue;
        }
        // Finished, or not ours to wait for any more. Taken off the list before
        // the event, whose handlers may open another page.
        const std::string address = std::move(children_[i].address);
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
        if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            log_.Error("UrlOpener: {} could not open {:?} (it ended with {} {})", settings_.program,
                       address, WIFEXITED(status) ? "status" : "signal",
                       WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
            OpenFailed.Invoke(address);
        }
    }
}

UrlOpenOutcome OpenWebAddress(platform::Engine& engine, std::string_view address) {
    if (auto* opener = engine.GetService<UrlOpener>()) return opener->Open(address);
    if (!Admit(engine.log(), address)) return UrlOpenOutcome::Refused;
    LogOnly(engine.log(), address);
    return UrlOpenOutcome::Logged;
}

} // namespace Snippets::Settings
