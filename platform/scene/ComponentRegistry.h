#pragma once
// ComponentRegistry: the one table of component classes, configuration asset
// classes and record classes, with the fields designers set on them. Loading,
// the driver's field reads and template copies all go through it.
//
// Each module registers its own classes, next to their code, from one function
// the program calls at start-up:
//
//     void RegisterResourcesComponents(platform::ComponentRegistry& registry) {
//         registry.AddRecord<ResourceConfiguration>("ResourceConfiguration")
//             .Field("ResourceType", &ResourceConfiguration::ResourceType)
//             .Field("AmountResource", &ResourceConfiguration::AmountResource);
//         registry.AddAbstract<IDamageable>("IDamageable");   // found, never created
//         registry.Add<ResourceDamageable>("ResourceDamageable")
//             .Base<ResourceBase>()                          // inherits its fields
//             .Field("health", &ResourceDamageable::health)
//             .Field("target", &ResourceDamageable::target)   // Handle<SceneObject>
//             .Field("maxHealth", &ResourceDamageable::maxHealth,   // getter, setter
//                    &ResourceDamageable::SetMaxHealth);
//         registry.AddAsset<GameConfig>("GameConfig")
//             .Field("startMoney", &GameConfig::startMoney, AtLeast(0));  // FieldRule.h
//         registry.Add<Rigidbody>("Rigidbody")
//             .Check([](const Rigidbody& b, FieldContext& ctx) { ... });  // the whole object
//     }
//
// Rules:
// - Add<T>: T derives from platform::Component and is default-constructible; the
//   loader creates it by name. AddAbstract<T>: a base class or interface of
//   components, known by name (the driver's "find", "component" in references)
//   but never created. AddAsset<T>: T derives from platform::Asset; asset files
//   create it by name when it is default-constructible and not abstract (an
//   abstract one serves as a Base<> and as the type of AssetRef fields).
//   AddRecord<T>: a plain struct used as a field value.
// - Field(name, &T::member): the member may belong to T or a base of T. Field(name,
//   getter, setter) takes member functions `M get() const` and `void set(M)`
//   (or const M& forms). Field types are those with a FieldCodec (FieldCodec.h).
// - Base<B>(): T inherits the fields registered for B (a class registered with
//   the same kind, before or after T; lookups resolve it when used).
// - Names are unique across all kinds, and a class is registered once; breaking
//   either stops the program with a message (PLATFORM_ASSERT).
// - Registration is for start-up; the registry is read-only afterwards, and
//   ClassInfo pointers stay valid for the registry's life.
// - A field the file leaves out keeps the value the class's constructor gave it;
//   a failed read leaves the field unchanged.
// - Field(name, member, rule) and Field(name, getter, setter, rule) refuse a value
//   outside the rule (FieldRule.h) as a failed read. Check(fn) adds a check of
//   the whole object (fields that depend on each other, the object's place in
//   its scene); the loader runs the checks of every component it created, with
//   every field read, and asset libraries those of every asset. A class's checks
//   include those of its registered bases.

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/scene/Asset.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/FieldRule.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class ComponentRegistry;

enum class ClassKind { Component, Asset, Record };

// One registered field. `self` points at the object of the class that
// registered the field (reached from a root by ClassInfo).
struct FieldInfo {
    std::string name;
    std::function<bool(void* self, const Json& in, FieldContext& ctx)> read;
    std::function<Json(const void* self, FieldContext& ctx)> write;
    std::function<void(const void* from, void* to, CopyContext& ctx)> copy;
};

class ClassInfo {
public:
    const std::string& name() const { return name_; }
    ClassKind kind() const { return kind_; }
    std::type_index type() const { return type_; }
    // Components only: true for AddAbstract classes, which are never created.
    bool abstract() const {
        return !createComponent_ && !createAsset_ && kind_ != ClassKind::Record;
    }
    // The registered class whose fields this one inherits, or nullptr.
    const ClassInfo* base() const;

    // Fields registered on this class itself, in registration order.
    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    // A field by name, its own or inherited; nullptr when there is none.
    const FieldInfo* FindField(std::string_view name) const;
    // Every field name, inherited ones first.
    std::vector<std::string> FieldNames() const;

    // --- Components.
    // True when `c` is of this class or of a class derived from it.
    bool IsInstance(const Component& c) const;
    // Adds a new component of this class to `object` (asserts on abstract classes).
    Component& Create(SceneObject& object) const;

    // --- Assets.
    bool IsInstance(const Asset& a) const;
    std::unique_ptr<Asset> CreateAsset() const;

    // --- Reading and writing fields. `root` is the component, the asset or (for
    // records) the record itself. ReadFields takes a JSON object of field names
    // and values; an unknown name fails. WriteFields writes every field.
    bool ReadField(Component& c, std::string_view field, const Json& in, FieldContext& ctx) const;
    bool ReadFields(Component& c, const Json& fields, FieldContext& ctx) const;
    std::optional<Json> WriteField(const Component& c, std::string_view field,
                                   FieldContext& ctx) const;
    Json WriteFields(const Component& c, FieldContext& ctx) const;
    void CopyFields(const Component& from, Component& to, CopyContext& ctx) const;

    bool ReadFields(Asset& a, const Json& fields, FieldContext& ctx) const;
    Json WriteFields(const Asset& a, FieldContext& ctx) const;

    // The checks of the whole object (Check), its bases' first; false after
    // ctx.Fail at the first that fails.
    bool CheckObject(const Component& c, FieldContext& ctx) const;
    bool CheckObject(const Asset& a, FieldContext& ctx) const;

    // Untyped forms of the above (for records): `root` is what Kind names.
    bool ReadFieldsRaw(void* root, const Json& fields, FieldContext& ctx) const;
    bool CheckObjectRaw(const void* root, FieldContext& ctx) const;
    Json WriteFieldsRaw(const void* root, FieldContext& ctx) const;
    void CopyFieldsRaw(const void* from, void* to, CopyContext& ctx) const;

private:
    friend class ComponentRegistry;
    template <class T> friend class ClassBuilder;
    ClassInfo(const ComponentRegistry& registry, std::string name, ClassKind kind,
              std::type_index type)
        : registry_(registry), name_(std::move(name)), kind_(kind), type_(type) {}

    // From a root (Component*, Asset* or the record) to the object of this class.
    void* Self(void* root) const { return toSelf_(root); }
    const void* Self(const void* root) const { return toSelf_(const_cast<void*>(root)); }
    // The class that registered `field` along the base chain, with the field.
    const FieldInfo* FindFieldWithOwner(std::string_view field, const ClassInfo*& owner) const;

    const ComponentRegistry& registry_;
    std::string name_;
    ClassKind kind_;
    std::type_index type_;
    std::optional<std::type_index> baseType_;
    std::vector<FieldInfo> fields_;
    std::vector<std::function<bool(const void* self, FieldContext& ctx)>> checks_;
    std::vector<std::type_index> recordTypes_; // record types its fields need
    void* (*toSelf_)(void* root) = nullptr;
    bool (*isComponent_)(const Component&) = nullptr;
    bool (*isAsset_)(const Asset&) = nullptr;
    Component& (*createComponent_)(SceneObject&) = nullptr;
    std::unique_ptr<Asset> (*createAsset_)() = nullptr;
};

// Returned by the Add calls: adds fields to the class just registered.
template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(&info) {}

    template <class M, class C>
    requires std::is_base_of_v<C, T> ClassBuilder& Field(std::string name, M C::*member) {
        return AddMember<false>(std::move(name), member, {});
    }
    template <class M, class C>
    requires std::is_base_of_v<C, T> ClassBuilder& Field(std::string name, M C::*member,
                                                         FieldRule rule) {
        return AddMember<true>(std::move(name), member, rule);
    }

    // Through member functions: `R get() const` and `void set(P)`, where R and P
    // are M, const M& or M&&.
    template <class R, class P, class C1, class C2>
    requires(std::is_base_of_v<C1, T>&& std::is_base_of_v<C2, T>&&
                 std::is_same_v<std::remove_cvref_t<R>, std::remove_cvref_t<P>>)
        ClassBuilder& Field(std::string name, R (C1::*getter)() const, void (C2::*setter)(P)) {
        return AddAccessors<false>(std::move(name), getter, setter, {});
    }
    template <class R, class P, class C1, class C2>
    requires(std::is_base_of_v<C1, T>&& std::is_base_of_v<C2, T>&&
                 std::is_same_v<std::remove_cvref_t<R>, std::remove_cvref_t<P>>)
        ClassBuilder& Field(std::string name, R (C1::*getter)() const, void (C2::*setter)(P),
                            FieldRule rule) {
        return AddAccessors<true>(std::move(name), getter, setter, rule);
    }

    // A check of the whole object, run once its fields are read: returns false
    // after ctx.Fail (enter a field with ctx.EnterField to name it).
    ClassBuilder& Check(std::function<bool(const T&, FieldContext&)> check) {
        info_->checks_.push_back([check = std::move(check)](const void* self, FieldContext& ctx) {
            return check(*static_cast<const T*>(self), ctx);
        });
        return *this;
    }

    // T inherits the fields registered for B.
    template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) ClassBuilder& Base() {
        PLATFORM_ASSERT(!info_->baseType_, "ClassBuilder::Base: a class has one registered base");
        info_->baseType_ = std::type_index(typeid(B));
        return *this;
    }

private:
    template <bool Ruled, class M, class C>
    ClassBuilder& AddMember(std::string name, M C::*member, FieldRule rule) {
        CheckName(name);
        CollectRecordTypes<M>(info_->recordTypes_);
        info_->fields_.push_back(
            FieldInfo{std::move(name),
                      [member, rule](void* self, const Json& in, FieldContext& ctx) {
                          // Read into a copy: a failed read leaves the field as it was, and
                          // a record keeps the members the file leaves out.
                          M value = static_cast<T*>(self)->*member;
                          if (!FieldCodec<M>::Read(in, value, ctx)) return false;
                          if constexpr (Ruled) {
                              if (!CheckFieldRule(value, rule, ctx)) return false;
                          } else {
                              (void)rule; // captured for the ruled form only
                          }
                          static_cast<T*>(self)->*member = std::move(value);
                          return true;
                      },
                      [member](const void* self, FieldContext& ctx) {
                          return FieldCodec<M>::Write(static_cast<const T*>(self)->*member, ctx);
                      },
                      [member](const void* from, void* to, CopyContext& ctx) {
                          CopyFieldValue(static_cast<const T*>(from)->*member,
                                         static_cast<T*>(to)->*member, ctx);
                      }});
        return *this;
    }

    template <bool Ruled, class R, class P, class C1, class C2>
    ClassBuilder& AddAccessors(std::string name, R (C1::*getter)() const, void (C2::*setter)(P),
                               FieldRule rule) {
        using M = std::remove_cvref_t<R>;
        CheckName(name);
        CollectRecordTypes<M>(info_->recordTypes_);
        info_->fields_.push_back(FieldInfo{
            std::move(name),
            [getter, setter, rule](void* self, const Json& in, FieldContext& ctx) {
                M value = (static_cast<const T*>(self)->*getter)();
                if (!FieldCodec<M>::Read(in, value, ctx)) return false;
                if constexpr (Ruled) {
                    if (!CheckFieldRule(value, rule, ctx)) return false;
                } else {
                    (void)rule; // captured for the ruled form only
                }
                (static_cast<T*>(self)->*setter)(std::move(value));
                return true;
            },
            [getter](const void* self, FieldContext& ctx) {
                return FieldCodec<M>::Write((static_cast<const T*>(self)->*getter)(), ctx);
            },
            [getter, setter](const void* from, void* to, CopyContext& ctx) {
                M value{};
                CopyFieldValue<M>((static_cast<const T*>(from)->*getter)(), value, ctx);
                (static_cast<T*>(to)->*setter)(std::move(value));
            }});
        return *this;
    }

    void CheckName(const std::string& name) const {
        PLATFORM_ASSERT(!name.empty(), "ClassBuilder::Field: a field needs a name");
        const ClassInfo* owner = nullptr;
        PLATFORM_ASSERT(!info_->FindFieldWithOwner(name, owner),
                        "ClassBuilder::Field: the class already has a field of that name");
    }
    ClassInfo* info_;
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // A component class the loader creates by name.
    template <class T> ClassBuilder<T> Add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "Add<T>: T must derive from Component");
        static_assert(std::is_default_constructible_v<T>,
                      "Add<T>: T must be default-constructible (AddAbstract for bases)");
        ClassInfo& info = Insert(std::move(name), ClassKind::Component, typeid(T));
        SetComponentCasts<T>(info);
        info.createComponent_ = [](SceneObject& o) -> Component& { return o.AddComponent<T>(); };
        return ClassBuilder<T>(info);
    }

    // A base class or interface of components: found and referred to by name,
    // never created. T need not derive from Component (an interface).
    template <class T> ClassBuilder<T> AddAbstract(std::string name) {
        static_assert(std::is_polymorphic_v<T>, "AddAbstract<T>: T must be polymorphic");
        ClassInfo& info = Insert(std::move(name), ClassKind::Component, typeid(T));
        SetComponentCasts<T>(info);
        return ClassBuilder<T>(info);
    }

    // A configuration asset class, created by name from asset files.
    template <class T> ClassBuilder<T> AddAsset(std::string name) {
        static_assert(std::is_base_of_v<Asset, T>, "AddAsset<T>: T must derive from Asset");
        ClassInfo& info = Insert(std::move(name), ClassKind::Asset, typeid(T));
        info.toSelf_ = [](void* root) -> void* {
            return dynamic_cast<T*>(static_cast<Asset*>(root));
        };
        info.isAsset_ = [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.createAsset_ = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
        return ClassBuilder<T>(info);
    }

    // A plain struct used as a field value (a list entry, a price line...).
    template <class T> ClassBuilder<T> AddRecord(std::string name) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                      "AddRecord<T>: T must be default-constructible and copyable");
        ClassInfo& info = Insert(std::move(name), ClassKind::Record, typeid(T));
        info.toSelf_ = [](void* root) { return root; };
        return ClassBuilder<T>(info);
    }

    // --- Look-ups (nullptr when absent).
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    // The registered class of a component or asset (its exact class).
    const ClassInfo* ClassOf(const Component& c) const { return Find(typeid(c)); }
    const ClassInfo* ClassOf(const Asset& a) const { return Find(typeid(a)); }
    // The registered name of a class, else its C++ name.
    std::string NameOf(std::type_index type) const;
    // Every class, in registration order.
    const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

    // What registration left open: bases and record field types never
    // registered. Empty when complete; the program checks it at start-up.
    std::vector<std::string> CheckComplete() const;

private:
    ClassInfo& Insert(std::string name, ClassKind kind, std::type_index type);
    template <class T> static void SetComponentCasts(ClassInfo& info) {
        info.toSelf_ = [](void* root) -> void* {
            return dynamic_cast<T*>(static_cast<Component*>(root));
        };
        info.isComponent_ = [](const Component& c) {
            return dynamic_cast<const T*>(&c) != nullptr;
        };
    }

    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::unordered_map<std::string, ClassInfo*> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
};

// The C++ name of a type, demangled.
std::string DemangledName(std::type_index type);

} // namespace platform
