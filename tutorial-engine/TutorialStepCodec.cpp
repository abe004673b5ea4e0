/*
 * Reads and writes a step held through its base class, with the registry supplying the concrete
 * class at run time. Reading checks the JSON's shape, finds and creates the class, fills its
 * fields and runs its checks. `out` is assigned only after all of that, so a failed read leaves it
 * as it was.
 */
#include "tutorial-engine/TutorialStepCodec.h"

#include <fmt/format.h>

namespace platform {

using Snippets::Tutorial::TutorialStep;

bool FieldCodec<std::shared_ptr<TutorialStep>>::Read(const Json& in,
                                                     std::shared_ptr<TutorialStep>& out,
                                                     FieldContext& ctx) {
    if (!in.is_object())
        return ctx.Fail("expected a step {\"type\": ..., \"fields\": {...}}, got " +
                        DescribeJson(in));
    // Refusing other keys catches misspellings: {"type":"TestStep1","field":{}} fails here instead
    // of silently losing its fields.
    for (auto it = in.begin(); it != in.end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            return ctx.Fail(fmt::format("unknown key \"{}\" in a step (\"type\" and \"fields\" "
                                        "are allowed)",
                                        it.key()));
    const auto type = in.find("type");
    if (type == in.end() || !type->is_string())
        return ctx.Fail("a step needs \"type\", the name of its step class");
    const std::string& name = type->get_ref<const std::string&>();
    // Without a registry no name can be found, so the read fails as it does for an unregistered
    // class.
    const ClassInfo* info = ctx.registry ? ctx.registry->Find(name) : nullptr;
    if (!info || info->kind() != ClassKind::Asset)
        return ctx.Fail(fmt::format("\"{}\" is not a registered step class", name));
    if (info->abstract())
        return ctx.Fail(
            fmt::format("\"{}\" is an abstract step class, which cannot be created", name));
    std::unique_ptr<Asset> created = info->CreateAsset();
    // Being an asset class is not enough: "TutorialNode" is registered as one too, and this cast
    // is what turns it away.
    auto* step = dynamic_cast<TutorialStep*>(created.get());
    if (!step) return ctx.Fail(fmt::format("\"{}\" is not a step class", name));
    const auto fields = in.find("fields");
    if (fields != in.end()) {
        if (!fields->is_object())
            return ctx.Fail("\"fields\" of a step must be an object, got " + DescribeJson(*fields));
        if (!info->ReadFields(*step, *fields, ctx)) return false;
    }
    // Runs even when "fields" is left out, so the class's checks also apply to a step that keeps
    // its defaults.
    if (!info->CheckObject(*step, ctx)) return false;
    out = std::dynamic_pointer_cast<TutorialStep>(std::shared_ptr<Asset>(std::move(created)));
    return true;
}

Json FieldCodec<std::shared_ptr<TutorialStep>>::Write(const std::shared_ptr<TutorialStep>& step,
                                                      FieldContext& ctx) {
    // Reading does not accept this value back, as it takes only objects.
    if (!step) return Json();
    const ClassInfo* info = ctx.registry ? ctx.registry->ClassOf(*step) : nullptr;
    if (!info) return Json();
    Json out = Json::object();
    out["type"] = info->name();
    Json fields = info->WriteFields(*step, ctx);
    // With nothing to write the key is left out, giving {"type":"TestStep1"}, which Read accepts.
    if (!fields.empty()) out["fields"] = std::move(fields);
    return out;
}

} // namespace platform
