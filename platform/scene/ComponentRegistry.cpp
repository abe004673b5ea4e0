/*
 * Describes classes at run time so that their fields can be read from JSON, written, copied and
 * checked without knowing the C++ type. The public ClassInfo methods assert that the object fits
 * the class, turn it into an untyped root pointer and pass it to the Raw versions, which work
 * through the chain of base classes; Self turns the root into the pointer that a given class's
 * field functions take. The registry owns the descriptions and finds them by name or by type.
 * Bases are stored as types and looked up when needed, so CheckComplete can report the ones that
 * were not registered.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

namespace platform {

// --- ClassInfo ------------------------------------------------------------------

const ClassInfo* ClassInfo::base() const {
    // No declared base gives null, while a declared base that is missing or of another kind is a
    // programming error and asserts.
    if (!baseType_) return nullptr;
    const ClassInfo* b = registry_.Find(*baseType_);
    PLATFORM_ASSERT(b, "ClassInfo::base: a class names a Base<B>() that was never registered");
    PLATFORM_ASSERT(b->kind_ == kind_, "ClassInfo::base: the base is registered as another kind");
    return b;
}

// Searches from this class up through its bases, so a field of the derived class wins over one of
// the same name in a base. `owner` receives the class that declares the field, because its
// functions need the pointer from that class's Self. When nothing is found, `owner` is left as it
// was.
const FieldInfo* ClassInfo::FindFieldWithOwner(std::string_view field,
                                               const ClassInfo*& owner) const {
    // Uses Find rather than base(), so a base that is not registered ends the search quietly
    // instead of asserting.
    for (const ClassInfo* c = this; c; c = c->baseType_ ? registry_.Find(*c->baseType_) : nullptr) {
        for (const auto& f : c->fields_) {
            if (f.name == field) {
                owner = c;
                return &f;
            }
        }
    }
    return nullptr;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    const ClassInfo* owner = nullptr;
    return FindFieldWithOwner(name, owner);
}

std::vector<std::string> ClassInfo::FieldNames() const {
    std::vector<std::string> names;
    // Names of the bases come first, the topmost base at the front; a name declared at two levels
    // appears twice.
    if (const ClassInfo* b = base()) names = b->FieldNames();
    for (const auto& f : fields_)
        names.push_back(f.name);
    return names;
}

bool ClassInfo::IsInstance(const Component& c) const {
    // The test function is empty for a class not registered as a component, and the answer is then
    // false.
    return isComponent_ && isComponent_(c);
}

Component& ClassInfo::Create(SceneObject& object) const {
    PLATFORM_ASSERT(createComponent_,
                    "ClassInfo::Create: the class is abstract or not a component");
    return createComponent_(object);
}

bool ClassInfo::IsInstance(const Asset& a) const {
    return isAsset_ && isAsset_(a);
}

std::unique_ptr<Asset> ClassInfo::CreateAsset() const {
    PLATFORM_ASSERT(createAsset_, "ClassInfo::CreateAsset: the class is not a creatable asset");
    return createAsset_();
}

// Reads the keys in the order in which the JSON object yields them and stops at the first failure.
// Fields read before that keep their new values, so after false the object is only partly filled;
// AssetLibrary throws such an asset away. Fields absent from the JSON are not touched.
bool ClassInfo::ReadFieldsRaw(void* root, const Json& fields, FieldContext& ctx) const {
    if (!fields.is_object())
        return ctx.Fail(
            fmt::format("expected an object of {} fields, got {}", name_, DescribeJson(fields)));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Held to the end of the iteration, so the lookup, the error and any nested read happen
        // while this key is entered in the context.
        auto scope = ctx.EnterField(it.key());
        const ClassInfo* owner = nullptr;
        const FieldInfo* f = FindFieldWithOwner(it.key(), owner);
        if (!f) {
            // Lists the fields that do exist, inherited ones included, so that a misspelt key can
            // be put right from the message.
            std::string known;
            for (const auto& n : FieldNames())
                known += (known.empty() ? "" : ", ") + n;
            return ctx.Fail(fmt::format("{} has no field \"{}\" (fields: {})", name_, it.key(),
                                        known.empty() ? "none" : known));
        }
        // The root is converted by the declaring class, not by this one: an inherited field's
        // function expects a pointer to the base.
        if (!f->read(owner->Self(root), it.value(), ctx)) return false;
    }
    return true;
}

bool ClassInfo::CheckObjectRaw(const void* root, FieldContext& ctx) const {
    // The checks of the bases run first and on the same root. A derived class's check can
    // therefore rely on its bases having passed, and the first failure ends the run.
    if (const ClassInfo* b = base(); b && !b->CheckObjectRaw(root, ctx)) return false;
    for (const auto& check : checks_)
        if (!check(Self(root), ctx)) return false;
    return true;
}

bool ClassInfo::CheckObject(const Component& c, FieldContext& ctx) const {
    PLATFORM_ASSERT(IsInstance(c), "ClassInfo::CheckObject: the component is not of this class");
    // A void pointer may only be cast back to the type it came from, so the root is the address of
    // the Component part, not of the derived object, whose address can differ under multiple
    // inheritance. The other component methods follow the same rule, and the asset ones do so with
    // Asset.
    return CheckObjectRaw(static_cast<const void*>(&c), ctx);
}

bool ClassInfo::CheckObject(const Asset& a, FieldContext& ctx) const {
    PLATFORM_ASSERT(IsInstance(a), "ClassInfo::CheckObject: the asset is not of this class");
    return CheckObjectRaw(static_cast<const void*>(&a), ctx);
}

Json ClassInfo::WriteFieldsRaw(const void* root, FieldContext& ctx) const {
    Json out = Json::object();
    // Starts from the object that the base has written and adds to it. If both levels have a field
    // of one name, the derived value replaces the base's, in line with FindFieldWithOwner.
    if (const ClassInfo* b = base()) out = b->WriteFieldsRaw(root, ctx);
    for (const auto& f : fields_) {
        auto scope = ctx.EnterField(f.name);
        out[f.name] = f.write(Self(root), ctx);
    }
    return out;
}

// Goes up to the topmost base and copies on the way down. Both roots must be of the same kind, as
// each is converted by the same class. Fields that a subclass adds are not covered, so the call
// belongs on the description of the object's own class.
void ClassInfo::CopyFieldsRaw(const void* from, void* to, CopyContext& ctx) const {
    if (const ClassInfo* b = base()) b->CopyFieldsRaw(from, to, ctx);
    for (const auto& f : fields_)
        f.copy(Self(from), Self(to), ctx);
}

bool ClassInfo::ReadField(Component& c, std::string_view field, const Json& in,
                          FieldContext& ctx) const {
    PLATFORM_ASSERT(IsInstance(c), "ClassInfo::ReadField: the component is not of this class");
    // Entered before the lookup, so the error for an unknown field is raised with its name already
    // in the context.
    auto scope = ctx.EnterField(field);
    const ClassInfo* owner = nullptr;
    const FieldInfo* f = FindFieldWithOwner(field, owner);
    if (!f) return ctx.Fail(fmt::format("{} has no field \"{}\"", name_, field));
    return f->read(owner->Self(static_cast<void*>(&c)), in, ctx);
}

bool ClassInfo::ReadFields(Component& c, const Json& fields, FieldContext& ctx) const {
    PLATFORM_ASSERT(IsInstance(c), "ClassInfo::ReadFields: the component is not of this class");
    return ReadFieldsRaw(static_cast<void*>(&c), fields, ctx);
}

std::optional<Json> ClassInfo::WriteField(const Component& c, std::string_view field,
                                          FieldContext& ctx) const {
    PLATFORM_ASSERT(IsInstance(c), "ClassInfo::WriteField: the component is not of this class");
    const ClassInfo* owner = nullptr;
    const FieldInfo* f = FindFieldWithOwner(field, owner);
    // An unknown name gives nullopt and leaves the context without an error, unlike ReadField,
    // which fails through it.
    if (!f) return std::nullopt;
    auto scope = ctx.EnterField(field);
    return f->write(owner->Self(static_cast<const void*>(static_cast<const Component*>(&c))), ctx);
}

Json ClassInfo::WriteFields(const Component& c, FieldContext& ctx) const {
    PLATFORM_ASSERT(IsInstance(c), "ClassInfo::WriteFields: the component is not of this class");
    return WriteFieldsRaw(static_cast<const void*>(static_cast<const Component*>(&c)), ctx);
}

void ClassInfo::CopyFields(const Component& from, Component& to, CopyContext& ctx) const {
    PLATFORM_ASSERT(IsInstance(from) && IsInstance(to),
                    "ClassInfo::CopyFields: the components are not of this class");
    CopyFieldsRaw(static_cast<const void*>(static_cast<const Component*>(&from)),
                  static_cast<void*>(static_cast<Component*>(&to)), ctx);
}

bool ClassInfo::ReadFields(Asset& a, const Json& fields, FieldContext& ctx) const {
    PLATFORM_ASSERT(IsInstance(a), "ClassInfo::ReadFields: the asset is not of this class");
    return ReadFieldsRaw(static_cast<void*>(&a), fields, ctx);
}

Json ClassInfo::WriteFields(const Asset& a, FieldContext& ctx) const {
    PLATFORM_ASSERT(IsInstance(a), "ClassInfo::WriteFields: the asset is not of this class");
    return WriteFieldsRaw(static_cast<const void*>(static_cast<const Asset*>(&a)), ctx);
}

// --- ComponentRegistry -----------------------------------------------------------

ClassInfo& ComponentRegistry::Insert(std::string name, ClassKind kind, std::type_index type) {
    PLATFORM_ASSERT(!name.empty(), "ComponentRegistry: a class needs a name");
    PLATFORM_ASSERT(!byName_.contains(name),
                    "ComponentRegistry: a class of that name is already registered");
    PLATFORM_ASSERT(!byType_.contains(type), "ComponentRegistry: the class is already registered");
    auto info = std::unique_ptr<ClassInfo>(new ClassInfo(*this, name, kind, type));
    // The ClassInfo is on the heap, so this reference and the pointers in both maps stay valid as
    // classes_ grows. It is taken before the move, which leaves `info` empty.
    ClassInfo& ref = *info;
    classes_.push_back(std::move(info));
    byName_.emplace(std::move(name), &ref);
    byType_.emplace(type, &ref);
    return ref;
}

const ClassInfo* ComponentRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ComponentRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Gives a readable name in either case, so messages can also speak of types that were not
// registered.
std::string ComponentRegistry::NameOf(std::type_index type) const {
    const ClassInfo* info = Find(type);
    return info ? info->name() : DemangledName(type);
}

// Gathers all problems in one pass instead of stopping at the first; an empty list means that the
// bases and record types named by registered classes are there and of the right kind.
std::vector<std::string> ComponentRegistry::CheckComplete() const {
    std::vector<std::string> problems;
    for (const auto& c : classes_) {
        if (c->baseType_) {
            // Find rather than base(), which would assert on exactly the mistakes to be listed.
            const ClassInfo* b = Find(*c->baseType_);
            if (!b)
                problems.push_back(fmt::format("{} names base {}, which is not registered",
                                               c->name_, DemangledName(*c->baseType_)));
            else if (b->kind_ != c->kind_)
                problems.push_back(fmt::format("{} names base {}, registered as another kind",
                                               c->name_, b->name_));
        }
        for (const auto& t : c->recordTypes_) {
            const ClassInfo* r = Find(t);
            if (!r || r->kind_ != ClassKind::Record)
                problems.push_back(fmt::format("{} has a field of type {}, not registered with "
                                               "AddRecord",
                                               c->name_, DemangledName(t)));
        }
    }
    return problems;
}

// Turns the ABI's name into the source form, for example "N8platform5AssetE" into
// "platform::Asset". If demangling fails, the raw name is returned.
std::string DemangledName(std::type_index type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // __cxa_demangle allocates its result with malloc and leaves it to the caller, so it is freed
    // after the copy into `out`. On failure the pointer is null, which free accepts.
    std::free(name);
    return out;
}

} // namespace platform
