/*
 * Turns a line of text into a reply by way of a size check, a bounded parse and a lookup in a
 * table of named handlers. Handlers check their arguments with the Require functions, which throw;
 * Handle catches what a handler throws and makes it a refusal, so handlers need no error paths of
 * their own. The built-in handlers act on the engine between frames, and of these only "step"
 * advances the game. Input set by one command therefore takes effect in the frames of a later one.
 * Run adds the loop over a stream, and quitting is a flag it looks at before reading on.
 */
#include "app/Driver.h"

#include "app/DriverInput.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Button.h"

#include <climits>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include <istream>
#include <ostream>
#include <stdexcept>

namespace app {

using platform::SceneObject;

namespace {
// A refusal carried out of a handler.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json Vec3Json(platform::Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// A name from a line as a refusal quotes it: at most a short prefix.
std::string Quoted(std::string_view text) {
    // A 100-byte name shows its first 80 bytes and "(100 bytes)". The cut may split a UTF-8
    // character, which the replacing write in HandleLine tolerates.
    constexpr std::size_t kShown = 80;
    if (text.size() <= kShown) return fmt::format("\"{}\"", text);
    return fmt::format("\"{}...\" ({} bytes)", text.substr(0, kShown), text.size());
}

// Tells an absent key from one holding null: {"frames":null} gives a non-null pointer, so a
// default is not used and the type check refuses it.
const Json* Member(const Json& command, const char* key) {
    const auto it = command.find(key);
    return it == command.end() ? nullptr : &*it;
}
} // namespace

// The built-ins go in first, so a command added later under the same name replaces one of them.
Driver::Driver(platform::Engine& engine, const platform::ComponentRegistry& registry,
               float frameSeconds, DriverLimits limits, bool echoLog)
    : engine_(engine), registry_(registry), frameSeconds_(frameSeconds), limits_(limits),
      log_(engine.log(), echoLog) {
    AddBuiltIns();
}

Driver::~Driver() = default;

void Driver::AddCommand(std::string name, Handler handler) {
    commands_.insert_or_assign(std::move(name), std::move(handler));
}

// The fields are copied after "ok" is set, so a field of that name would overwrite it.
Json Driver::Ok(Json fields) {
    Json out = Json::object();
    out["ok"] = true;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        out[it.key()] = it.value();
    return out;
}

Json Driver::Refuse(std::string_view why) {
    return Json{{"ok", false}, {"error", std::string(why)}};
}

const Json& Driver::Require(const Json& command, const char* key) {
    const Json* value = Member(command, key);
    if (!value) throw Refusal(fmt::format("\"{}\" is missing", key));
    return *value;
}

std::string Driver::RequireString(const Json& command, const char* key) {
    const Json& v = Require(command, key);
    if (!v.is_string()) throw Refusal(fmt::format("\"{}\" must be a string", key));
    return v.get<std::string>();
}

long long Driver::RequireInt(const Json& command, const char* key) {
    const Json& v = Require(command, key);
    if (!v.is_number_integer()) throw Refusal(fmt::format("\"{}\" must be a whole number", key));
    // The parser keeps non-negative whole numbers as unsigned. 9223372036854775808 is one above
    // LLONG_MAX and would turn negative in the conversion, so it is refused here.
    if (v.is_number_unsigned() &&
        v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
        throw Refusal(fmt::format("\"{}\" is too large", key));
    return v.get<long long>();
}

double Driver::RequireNumber(const Json& command, const char* key) {
    const Json& v = Require(command, key);
    if (!v.is_number()) throw Refusal(fmt::format("\"{}\" must be a number", key));
    const double d = v.get<double>();
    // Lines cannot hold NaN or infinity, but commands built in code can.
    if (!std::isfinite(d)) throw Refusal(fmt::format("\"{}\" must be a finite number", key));
    return d;
}

bool Driver::RequireBool(const Json& command, const char* key) {
    const Json& v = Require(command, key);
    if (!v.is_boolean()) throw Refusal(fmt::format("\"{}\" must be true or false", key));
    return v.get<bool>();
}

// The fallback stands in for a missing key only; a value of the wrong type is still refused.
bool Driver::OptionalBool(const Json& command, const char* key, bool fallback) {
    return Member(command, key) ? RequireBool(command, key) : fallback;
}

SceneObject& Driver::RequireObject(const Json& command) {
    const std::string path = RequireString(command, "path");
    SceneObject* o = platform::FindObjectByPath(engine_.scene(), path);
    if (!o) throw Refusal(fmt::format("no object at path {}", Quoted(path)));
    return *o;
}

std::string Driver::HandleLine(std::string_view line) {
    // Replies may quote what came in (a parser message shows the bytes it
    // read): bytes that are not UTF-8 are written as U+FFFD, never thrown on.
    const auto write = [](const Json& reply) {
        return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    // Run has already bounded its lines, but a direct caller relies on this check coming before
    // the parse.
    if (line.size() > limits_.lineBytes) return write(Refuse(LineTooLong()));
    Json command;
    if (std::string why = ParseBoundedJson(line, limits_.depth, command); !why.empty())
        return write(Refuse(why));
    return write(Handle(command));
}

std::string Driver::LineTooLong() const {
    return fmt::format("a line holds at most {} bytes", limits_.lineBytes);
}

Json Driver::Handle(const Json& command) {
    if (!command.is_object()) return Refuse("a command is a JSON object with \"cmd\"");
    const Json* cmd = Member(command, "cmd");
    if (!cmd || !cmd->is_string()) return Refuse("\"cmd\" must name a command");
    // A reference into the command, which outlives this call, so no copy of the name is needed.
    const std::string& name = cmd->get_ref<const std::string&>();
    const auto it = commands_.find(name);
    if (it == commands_.end()) return Refuse(fmt::format("unknown command {}", Quoted(name)));
    try {
        Json reply = it->second(command);
        // Guards the promise that a reply has "ok", even for a handler that returns null or a bare
        // array.
        if (!reply.is_object() || !reply.contains("ok")) return Refuse("the command gave no reply");
        return reply;
    } catch (const std::exception& e) {
        // Takes in Refusal and also what the JSON library, the engine or the standard library
        // throws from inside a handler.
        return Refuse(e.what());
    } catch (...) {
        return Refuse(fmt::format("{} failed", Quoted(name)));
    }
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // Checked before each read, so the reply to "quit" is still written and the input after it
    // stays unread.
    while (!quit_ && !(stop_ && stop_())) {
        const LineRead read = ReadBoundedLine(in, line, limits_.lineBytes);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) {
            out << Refuse(LineTooLong()).dump() << '\n';
        } else {
            // Blank lines get no reply, so a client must not count on one for them. The '\r' makes
            // an empty line with a Windows ending count as blank.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            out << HandleLine(line) << '\n';
        }
        out.flush(); // a reply per line, as soon as it is known
    }
}

namespace {
// To be called from inside a handler, where Handle turns the throw into a refusal.
platform::Input& RequireInput(platform::Engine& engine) {
    auto* input = engine.GetService<platform::Input>();
    if (!input) throw Refusal("this build has no input service");
    return *input;
}
} // namespace

// The handlers capture this, so they are valid only while the driver stays at its address; the
// class cannot be copied for the same reason.
void Driver::AddBuiltIns() {
    AddCommand("step", [this](const Json& c) {
        const long long frames = Member(c, "frames") ? RequireInt(c, "frames") : 1;
        // The bound keeps one line from holding the program for an unlimited time. Zero is allowed
        // and just reports the current frame and time.
        if (frames < 0 || frames > limits_.stepFrames)
            throw Refusal(fmt::format("\"frames\" must be from 0 to {}", limits_.stepFrames));
        for (long long i = 0; i < frames; ++i) {
            // Asked before each frame, since a frame can itself request the end. The reply is
            // still ok then, and its frame number shows how far the run got.
            if (engine_.quitRequested || (stop_ && stop_())) break;
            engine_.RunFrame(frameSeconds_);
        }
        return Ok({{"frame", engine_.time().frameCount}, {"time", engine_.time().time}});
    });

    AddCommand("joystick", [this](const Json& c) {
        const double x = RequireNumber(c, "x");
        const double y = RequireNumber(c, "y");
        // NaN would slip through these comparisons, as each is false for it; RequireNumber has
        // already refused it.
        if (x < -1 || x > 1 || y < -1 || y > 1)
            throw Refusal("\"x\" and \"y\" must be from -1 to 1");
        RequireInput(engine_).SetJoystick({static_cast<float>(x), static_cast<float>(y)});
        return Ok();
    });

    AddCommand("key", [this](const Json& c) {
        const std::string name = RequireString(c, "key");
        const auto key = platform::KeyCodeFromName(name);
        if (!key) throw Refusal(fmt::format("no key named {}", Quoted(name)));
        // Read before the input service is touched, so a command with a bad "down" leaves the key
        // as it was.
        const bool down = RequireBool(c, "down");
        RequireInput(engine_).SetKey(*key, down);
        return Ok();
    });

    AddCommand("pointer", [this](const Json& c) {
        const long long button = RequireInt(c, "button");
        // The range must hold before the cast, which would otherwise make a PointerButton outside
        // the enumeration.
        if (button < 0 || button >= static_cast<long long>(platform::PointerButton::Count))
            throw Refusal("\"button\" must be 0, 1 or 2");
        const bool down = RequireBool(c, "down");
        RequireInput(engine_).SetPointerButton(static_cast<platform::PointerButton>(button), down);
        return Ok();
    });

    AddCommand("click", [this](const Json& c) {
        SceneObject& o = RequireObject(c);
        const std::string path = platform::ObjectPath(o);
        // Tested before looking for a button, so an inactive object is refused for that reason
        // whether or not it has one.
        if (!o.activeInHierarchy())
            throw Refusal(fmt::format("\"{}\" is not active in the scene", path));
        auto* button = o.GetComponent<platform::Button>();
        if (!button) throw Refusal(fmt::format("no button on \"{}\"", path));
        const platform::ClickResult r = button->Click();
        // The button has the last word: its own message becomes the refusal when it gives one.
        if (!r.clicked())
            throw Refusal(r.message.empty() ? fmt::format("\"{}\" was not clicked", path)
                                            : r.message);
        return Ok();
    });

    AddCommand("object", [this](const Json& c) {
        SceneObject& o = RequireObject(c);
        const platform::Transform& t = o.transform();
        const platform::Quat q = t.rotation();
        Json components = Json::array();
        for (const auto& comp : o.components()) {
            // typeid on a reference to a polymorphic object gives its dynamic class, so the reply
            // names the derived type and not Component.
            const platform::Component& component = *comp;
            components.push_back(registry_.NameOf(typeid(component)));
        }
        Json children = Json::array();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            children.push_back(t.GetChild(i).object().name());
        return Ok({{"name", o.name()},
                   {"path", platform::ObjectPath(o)},
                   {"active", o.activeSelf()},
                   {"activeInScene", o.activeInHierarchy()},
                   {"layer", o.layer()},
                   {"position", Vec3Json(t.position())},
                   {"rotation", Json::array({q.x, q.y, q.z, q.w})},
                   {"scale", Vec3Json(t.lossyScale())},
                   {"components", components},
                   {"children", children}});
    });

    AddCommand("find", [this](const Json& c) {
        const std::string name = RequireString(c, "component");
        const platform::ClassInfo* type = registry_.Find(name);
        if (!type || type->kind() != platform::ClassKind::Component)
            throw Refusal(fmt::format("no component class named {}", Quoted(name)));
        const bool inactive = OptionalBool(c, "inactive", false);
        Json paths = Json::array();
        // A lambda cannot name itself, so it receives itself as an argument to recurse. The walk
        // is depth first and lists a parent before its children.
        auto visit = [&](auto&& self, const SceneObject& o) -> void {
            // Leaves out the whole subtree, which loses nothing: objects below an inactive one are
            // not active in the hierarchy either.
            if (!inactive && !o.activeInHierarchy()) return;
            for (const auto& comp : o.components()) {
                if ((inactive || comp->enabled()) && type->IsInstance(*comp)) {
                    paths.push_back(platform::ObjectPath(o));
                    // One match is enough; without the break an object with two matching
                    // components would be listed twice.
                    break;
                }
            }
            const platform::Transform& t = o.transform();
            for (std::size_t i = 0; i < t.childCount(); ++i)
                self(self, t.GetChild(i).object());
        };
        for (const auto& root : engine_.scene().roots())
            visit(visit, *root);
        return Ok({{"paths", paths}});
    });

    AddCommand("field", [this](const Json& c) {
        SceneObject& o = RequireObject(c);
        const std::string name = RequireString(c, "component");
        const std::string field = RequireString(c, "field");
        const platform::ClassInfo* type = registry_.Find(name);
        if (!type || type->kind() != platform::ClassKind::Component)
            throw Refusal(fmt::format("no component class named {}", Quoted(name)));
        const platform::Component* found = nullptr;
        // With several matching components the first in the object's order is read, and the others
        // cannot be reached by this command.
        for (const auto& comp : o.components())
            if (!found && type->IsInstance(*comp)) found = comp.get();
        if (!found)
            throw Refusal(fmt::format("\"{}\" has no {} component", platform::ObjectPath(o), name));
        // Read through the class that registered it, so derived classes' fields are found.
        const platform::ClassInfo* exact = registry_.ClassOf(*found);
        const platform::ClassInfo& reader = exact ? *exact : *type;
        platform::ScenePathResolver resolver(engine_.scene());
        platform::FieldContext ctx;
        ctx.registry = &registry_;
        ctx.objects = &resolver;
        const auto value = reader.WriteField(*found, field, ctx);
        if (!value) throw Refusal(fmt::format("{} has no field {}", reader.name(), Quoted(field)));
        return Ok({{"value", *value}});
    });

    AddCommand("pref", [this](const Json& c) {
        const std::string key = RequireString(c, "key");
        const auto* store = engine_.GetService<platform::PreferenceStore>();
        if (!store) throw Refusal("this build has no preference store");
        // A missing key answers null, which keeps it apart from a stored empty string or zero.
        if (!store->HasKey(key)) return Ok({{"value", nullptr}});
        // A key holds one type, and reading it as another gives the default: try
        // each with a default no stored value of that type can equal.
        constexpr int kNoInt = std::numeric_limits<int>::min();
        // Built by count because the literal "\0" would convert to an empty string, which a key
        // may well hold.
        const std::string kNoString(1, '\0');
        if (const std::string s = store->GetString(key, kNoString); s != kNoString)
            return Ok({{"value", s}});
        if (const int i = store->GetInt(key, kNoInt); i != kNoInt) return Ok({{"value", i}});
        // A key holding 1.5 falls through the string and int reads, which return their defaults,
        // and is found here. NaN equals nothing, itself included, hence isnan.
        const float f = store->GetFloat(key, std::numeric_limits<float>::quiet_NaN());
        if (!std::isnan(f)) return Ok({{"value", f}});
        // Reached by an int key holding the smallest int: it equals the default tried above and is
        // no float, so it is returned here.
        return Ok({{"value", store->GetInt(key, kNoInt)}});
    });

    AddCommand("log", [this](const Json& c) {
        const long long since = Member(c, "since") ? RequireInt(c, "since") : 0;
        // A negative number would become a huge index in the cast below.
        if (since < 0) throw Refusal("\"since\" must not be negative");
        const auto& lines = log_.lines();
        Json out = Json::array();
        for (std::size_t i = static_cast<std::size_t>(since); i < lines.size(); ++i)
            out.push_back(
                {{"level", lines[i].level == platform::LogLevel::Error ? "error" : "info"},
                 {"text", lines[i].text}});
        return Ok({{"lines", out}, {"next", lines.size()}});
    });

    AddCommand("quit", [this](const Json&) {
        // Only sets the flag. Code that calls HandleLine or Handle itself has to look at quit()
        // afterwards.
        quit_ = true;
        return Ok();
    });
}

} // namespace app
