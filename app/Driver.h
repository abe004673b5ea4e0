#pragma once
// Driver: runs the game from outside, one JSON command per line in, one JSON
// reply per line out. Every reply has "ok"; a refused command answers
// {"ok": false, "error": "<why>"} and the driver reads on. A line is untrusted:
// its length and nesting are bounded (DriverLimits) before anything is built
// from it, and nothing in it can end the program but "quit".
//
// Built-in commands (see docs/scene-format.md, "Driving a headless run"):
// clang-format off
//   {"cmd":"step","frames":N}                       -> {"ok":true,"frame":F,"time":T}
//   {"cmd":"joystick","x":X,"y":Y}                  held until the next joystick command
//   {"cmd":"key","key":"space","down":true}         key names as in KeyCode.h, any case
//   {"cmd":"pointer","button":0,"down":true}        0 primary, 1 secondary, 2 middle
//   {"cmd":"click","path":P}                        the button on that object
//   {"cmd":"object","path":P}                       name, flags, pose, components, children
//   {"cmd":"find","component":C,"inactive":false}   paths of objects carrying a C
//   {"cmd":"field","path":P,"component":C,"field":F} the field's value
//   {"cmd":"pref","key":K}                          the preference-store value or null
//   {"cmd":"log","since":K}                         log lines after line K, and the next K
//   {"cmd":"autoplay","on":true}                    the autopilot plays (app/Autoplay.h)
//   {"cmd":"quit"}
// clang-format on
//
// Other modules add commands of their own with AddCommand, next to their code.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/FieldContext.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

namespace platform {
class ComponentRegistry;
}

namespace app {

using platform::Json;

// What one line may hold and one command may ask for.
struct DriverLimits {
    std::size_t lineBytes = 1 << 20;  // a longer line is skipped to its end and refused
    int depth = 64;                   // arrays and objects inside one another
    long long stepFrames = 1'000'000; // frames one "step" may run
};

class Driver {
public:
    // Answers a command object. Use Ok() and Refuse() to build replies; a
    // handler that throws is answered as refused.
    using Handler = std::function<Json(const Json& command)>;

    // `frameSeconds` is the fixed frame time of "step". Log lines are kept for
    // "log" and, when `echoLog`, still printed to stderr.
    Driver(platform::Engine& engine, const platform::ComponentRegistry& registry,
           float frameSeconds, DriverLimits limits = {}, bool echoLog = true);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Adds a command, or replaces the one of that name.
    void AddCommand(std::string name, Handler handler);

    // Input commands feed the engine's Input service, "click" clicks a
    // platform::Button, "pref" reads the PreferenceStore; without the service
    // the command is refused.

    // --- Running.
    // One line in, one reply out (without the newline). Never throws on what the
    // line holds: too long, too deep, not JSON, numbers out of range, bad UTF-8
    // are all refusals.
    std::string HandleLine(std::string_view line);
    Json Handle(const Json& command);
    // Reads lines until "quit", the stop check or the end of input, writing a
    // reply for each line that is not blank. A line longer than the limit is
    // skipped to its end and refused.
    void Run(std::istream& in, std::ostream& out);
    bool quit() const { return quit_; }
    // When `stop` returns true (a scene failed to load), "step" runs no more
    // frames and Run reads no more lines.
    void SetStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }

    platform::Engine& engine() { return engine_; }
    const platform::ComponentRegistry& registry() const { return registry_; }

    static Json Ok(Json fields = Json::object());
    static Json Refuse(std::string_view why);

    // Reading a command's arguments: each throws a message that becomes the
    // refusal ("\"frames\" must be a whole number"). Numbers are finite, whole
    // numbers fit a long long.
    static const Json& Require(const Json& command, const char* key);
    static std::string RequireString(const Json& command, const char* key);
    static long long RequireInt(const Json& command, const char* key);
    static double RequireNumber(const Json& command, const char* key);
    static bool RequireBool(const Json& command, const char* key);
    static bool OptionalBool(const Json& command, const char* key, bool fallback);
    // The object at the path named by command["path"] (throws when missing).
    platform::SceneObject& RequireObject(const Json& command);

private:
    void AddBuiltIns();
    std::string LineTooLong() const;

    platform::Engine& engine_;
    const platform::ComponentRegistry& registry_;
    float frameSeconds_;
    DriverLimits limits_;
    std::map<std::string, Handler, std::less<>> commands_;
    platform::LogCapture log_; // every log line, for "log"
    std::function<bool()> stop_;
    bool quit_ = false;
};

} // namespace app
