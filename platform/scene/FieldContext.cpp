/*
 * Keeps the running state while scene fields are read, written or copied: the path to the value in
 * hand, the lookups for objects, assets, templates and classes, and the first failure. A codec
 * enters a scope per field, element or key, uses the lookups, and on trouble calls Fail, whose
 * false (or a nullptr) then travels up the callers. Nested records go through the registry's
 * ClassInfo with the same context, so their paths extend the outer one. The colour codec and the
 * component search report through the same Fail.
 */
#include "platform/scene/FieldContext.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/Asset.h"
#include "platform/scene/ComponentRegistry.h"

#include <fmt/format.h>

namespace platform {

bool FieldContext::Fail(std::string_view message) {
    if (failed_) return false; // the first failure is the one reported
    failed_ = true;
    // Path and steps are copied now, because the scopes pop them as the callers return.
    errorPath_ = CurrentPath();
    errorSteps_ = steps_;
    errorMessage_ = std::string(message);
    // Outside every scope the path is empty, and the message stands without a leading colon.
    error_ = errorPath_.empty() ? errorMessage_ : errorPath_ + ": " + errorMessage_;
    return false;
}

// Leaves path_ and steps_ alone: they belong to the scopes still alive, whose destructors will pop
// them.
void FieldContext::ClearError() {
    failed_ = false;
    error_.clear();
    errorPath_.clear();
    errorMessage_.clear();
    errorSteps_.clear();
}

// Each part carries its own separator, so CurrentPath only has to join them: "prices", "[1]" and
// ".amount" give prices[1].amount. Both stacks must grow together, since ~Scope pops one entry
// from each.
FieldContext::Scope FieldContext::EnterField(std::string_view name) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + std::string.
    std::string part(path_.empty() ? "" : ".");
    part.append(name);
    path_.push_back(std::move(part));
    steps_.push_back(JsonStep::Key(std::string(name)));
    return Scope(*this);
}

FieldContext::Scope FieldContext::EnterIndex(std::size_t index) {
    path_.push_back(fmt::format("[{}]", index));
    steps_.push_back(JsonStep::Index(index));
    return Scope(*this);
}

// The message shows the key in brackets and quotes, but the step is the same kind as a field's, as
// both are members of a JSON object.
FieldContext::Scope FieldContext::EnterKey(std::string_view key) {
    path_.push_back(fmt::format("[\"{}\"]", key));
    steps_.push_back(JsonStep::Key(std::string(key)));
    return Scope(*this);
}

std::string FieldContext::CurrentPath() const {
    std::string out;
    for (const auto& s : path_)
        out += s;
    return out;
}

// The resolver's own error text wins; the general message is used only when it left none.
SceneObject* FieldContext::FindObject(const Json& reference) {
    if (!objects) {
        Fail("object references cannot be resolved here");
        return nullptr;
    }
    std::string error;
    SceneObject* o = objects->FindObject(reference, error);
    if (!o)
        Fail(error.empty() ? "reference " + DescribeJson(reference) + " names no object" : error);
    return o;
}

Json FieldContext::NameObject(const SceneObject* object) {
    if (!object || !objects) return nullptr;
    return objects->NameObject(*object);
}

// A missing asset source and an unknown name end in the same failure.
Asset* FieldContext::FindAsset(std::string_view name) {
    Asset* a = assets ? assets->FindAsset(name) : nullptr;
    if (!a) Fail(fmt::format("no asset named \"{}\"", name));
    return a;
}

const Template* FieldContext::FindTemplate(std::string_view name) {
    const Template* t = templates ? templates->FindTemplate(name) : nullptr;
    if (!t) Fail(fmt::format("no template named \"{}\"", name));
    return t;
}

std::string FieldContext::TypeName(std::type_index type) const {
    return registry ? registry->NameOf(type) : DemangledName(type);
}

// The whole-object check runs only after ReadFieldsRaw has succeeded, so it never judges a record
// whose fields failed to read.
bool FieldContext::ReadRecord(std::type_index type, void* record, const Json& in) {
    const ClassInfo* info = registry ? registry->Find(type) : nullptr;
    if (!info || info->kind() != ClassKind::Record)
        return Fail(fmt::format("{} has no registered fields (AddRecord)", DemangledName(type)));
    return info->ReadFieldsRaw(record, in, *this) && info->CheckObjectRaw(record, *this);
}

// Unlike ReadRecord, an unregistered type is no failure here: it is written as null.
Json FieldContext::WriteRecord(std::type_index type, const void* record) {
    const ClassInfo* info = registry ? registry->Find(type) : nullptr;
    if (!info || info->kind() != ClassKind::Record) return nullptr;
    return info->WriteFieldsRaw(record, *this);
}

// There is no failure to return from a copy, so an unregistered type is a matter for the
// assertion.
void CopyContext::CopyRecord(std::type_index type, const void* from, void* to) {
    const ClassInfo* info = registry.Find(type);
    PLATFORM_ASSERT(info && info->kind() == ClassKind::Record,
                    "CopyContext: a record field's type was never registered with AddRecord");
    info->CopyFieldsRaw(from, to, *this);
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return fmt::format("a list of {}", value.size());
    case Json::value_t::string: {
        std::string s = value.dump();
        // The limit counts the quotes and escapes of the dumped text: a plain 50-letter string
        // dumps to 52 characters and is cut to 37 plus the dots, 40 in all.
        if (s.size() > 40) s = s.substr(0, 37) + "...";
        return s;
    }
    default:
        return value.dump();
    }
}

// --- Codecs with out-of-line parts ------------------------------------------

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// `out` is assigned only once every channel has passed, so a failed read leaves the old colour in
// place.
bool FieldCodec<Color>::Read(const Json& in, Color& out, FieldContext& ctx) {
    constexpr const char* kWhat =
        "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] from 0 to 1";
    if (in.is_string()) {
        const std::string& s = in.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float channels[4] = {1.f, 1.f, 1.f, 1.f};
            bool valid = true;
            // Digit pairs start at 1, 3, 5 and, with nine characters, 7. "#ff8000" gives 255, 128
            // and 0, so 1, about 0.502 and 0, while alpha keeps its 1.
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                const int hi = HexDigit(s[1 + 2 * i]);
                const int lo = HexDigit(s[2 + 2 * i]);
                if (hi < 0 || lo < 0) valid = false;
                channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            if (valid) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return true;
            }
        }
        return ctx.Fail(fmt::format("expected {}, got {}", kWhat, DescribeJson(in)));
    }
    if (!in.is_array() || (in.size() != 3 && in.size() != 4))
        return ctx.Fail(fmt::format("expected {}, got {}", kWhat, DescribeJson(in)));
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (!in[i].is_number())
            return ctx.Fail(fmt::format("expected {}, got {}", kWhat, DescribeJson(in)));
        const double channel = in[i].get<double>();
        // Written as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(channel >= 0.0 && channel <= 1.0))
            return ctx.Fail(
                fmt::format("colour channel {} is {}, outside 0 to 1", i, in[i].dump()));
        channels[i] = static_cast<float>(channel);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Returns the first component, in the object's order, that passes isType and, when a class name is
// given, is also an instance of that class. A null className means no narrowing.
Component* detail::FindReferencedComponent(SceneObject& object, const Json& className,
                                           bool (*isType)(const Component&), std::type_index type,
                                           FieldContext& ctx) {
    const ClassInfo* narrow = nullptr;
    if (!className.is_null()) {
        // The comma operator drops Fail's false and returns nullptr in its place.
        if (!className.is_string())
            return ctx.Fail("\"component\" must be a class name, got " + DescribeJson(className)),
                   nullptr;
        narrow =
            ctx.registry ? ctx.registry->Find(className.get_ref<const std::string&>()) : nullptr;
        if (!narrow || narrow->kind() != ClassKind::Component)
            return ctx.Fail(fmt::format("no component class named {}", className.dump())), nullptr;
    }
    for (const auto& c : object.components())
        if (isType(*c) && (!narrow || narrow->IsInstance(*c))) return c.get();
    ctx.Fail(fmt::format("object \"{}\" has no {} component", object.Path(),
                         narrow ? narrow->name() : ctx.TypeName(type)));
    return nullptr;
}

} // namespace platform
