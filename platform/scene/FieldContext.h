#pragma once
// What reading, writing and copying a field needs besides the value itself:
// where references lead, where assets and templates are found, and where a
// failure is reported (with the path of the field inside nested values).
//
// Reading stops at the first failure: a codec calls Fail() and returns false,
// and every caller up the chain returns false at once.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

// Scene and asset files are JSON kept in the order they were written.
using Json = nlohmann::ordered_json;

// One step down into a JSON value: a member of an object or an element of a list.
struct JsonStep {
    std::string key;       // the member's name, when not an index
    std::size_t index = 0; // the element's place, when isIndex
    bool isIndex = false;

    static JsonStep Key(std::string k) { return {std::move(k), 0, false}; }
    static JsonStep Index(std::size_t i) { return {{}, i, true}; }
};

class Asset;
class Component;
class ComponentRegistry;
class SceneObject;
class Template;

// Resolves object references while fields are read and names objects when
// fields are written. The loader resolves inside the file it loads; a live
// scene resolves by object path.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The object a reference names (a path string, or {"id": N}); nullptr with
    // `error` set when it names none.
    virtual SceneObject* FindObject(const Json& reference, std::string& error) = 0;
    // How a reference to `object` is written.
    virtual Json NameObject(const SceneObject& object) = 0;
};

class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual Asset* FindAsset(std::string_view name) const = 0;
};

class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    virtual const Template* FindTemplate(std::string_view name) const = 0;
};

class FieldContext {
public:
    // Any of these may be null: a reference of that kind then fails to read
    // ("no objects to refer to here") and is written as null.
    const ComponentRegistry* registry = nullptr;
    ReferenceResolver* objects = nullptr;
    const AssetSource* assets = nullptr;
    const TemplateSource* templates = nullptr;

    // --- Failure.
    // Records the first failure, prefixed with the current field path; returns false.
    bool Fail(std::string_view message);
    bool failed() const { return failed_; }
    // "speed: expected a number, got \"fast\"" or "prices[1].amount: ...".
    const std::string& error() const { return error_; }
    // The two parts of error(): the field path ("prices[1].amount") and what failed.
    const std::string& errorPath() const { return errorPath_; }
    const std::string& errorMessage() const { return errorMessage_; }
    // The field path of the failure as steps into the JSON value that was read.
    const std::vector<JsonStep>& errorSteps() const { return errorSteps_; }
    void ClearError();

    // --- Field path for messages. Enter a field, list element or map key for
    // as long as the returned scope lives.
    class Scope {
    public:
        explicit Scope(FieldContext& ctx) : ctx_(&ctx) {}
        ~Scope() {
            ctx_->path_.pop_back();
            ctx_->steps_.pop_back();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldContext* ctx_;
    };
    [[nodiscard]] Scope EnterField(std::string_view name);
    [[nodiscard]] Scope EnterIndex(std::size_t index);
    [[nodiscard]] Scope EnterKey(std::string_view key);
    std::string CurrentPath() const;

    // --- Helpers for codecs. Each failing lookup calls Fail and returns nullptr.
    SceneObject* FindObject(const Json& reference);
    Json NameObject(const SceneObject* object); // null for nullptr
    Asset* FindAsset(std::string_view name);
    const Template* FindTemplate(std::string_view name);
    // The registered name of a class, else its C++ name.
    std::string TypeName(std::type_index type) const;
    // Nested records (classes registered with ComponentRegistry::AddRecord).
    bool ReadRecord(std::type_index type, void* record, const Json& in);
    Json WriteRecord(std::type_index type, const void* record);

private:
    std::vector<std::string> path_;
    std::vector<JsonStep> steps_; // path_ as steps into the value being read
    std::string error_;
    std::string errorPath_;
    std::string errorMessage_;
    std::vector<JsonStep> errorSteps_;
    bool failed_ = false;
};

// Where references point when objects are copied (template instantiation): an
// object or component inside the copied tree maps to its copy, anything outside
// maps to itself.
class CopyContext {
public:
    explicit CopyContext(const ComponentRegistry& registry) : registry(registry) {}
    virtual ~CopyContext() = default;
    virtual SceneObject* MapObject(SceneObject* original) const = 0;
    virtual Component* MapComponent(Component* original) const = 0;

    void CopyRecord(std::type_index type, const void* from, void* to);

    const ComponentRegistry& registry;
};

// A short description of a JSON value for messages: "\"fast\"", "a list", "null".
std::string DescribeJson(const Json& value);

} // namespace platform
