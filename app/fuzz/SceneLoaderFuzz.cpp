// Fuzz target: any text as an asset file, a template file and a scene file,
// loaded with every module's components into a fresh asset library, template
// library and scene; a scene that loads runs one frame. Nothing may abort.

#include "app/GameOptions.h"
#include "app/Registration.h"

#include "platform/core/Engine.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateLibrary.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const platform::ComponentRegistry& Registry() {
    static const platform::ComponentRegistry* registry = [] {
        auto* r = new platform::ComponentRegistry;
        app::RegisterComponents(*r);
        return r;
    }();
    return *registry;
}

// The preference store's folder: a temporary one, made once.
const std::filesystem::path& DataDirectory() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fuzz-scene-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::ComponentRegistry& registry = Registry();
    platform::Json doc;
    if (!platform::ParseJson(text, "fuzz.json", doc)) return 0;

    platform::Engine engine({.seed = 1});
    engine.log().SetQuiet(true);
    app::AddEngineServices(engine, DataDirectory());
    platform::AssetLibrary assets(registry);
    (void)assets.LoadDocuments({{"config/fuzz.json", doc}}, {text});
    platform::TemplateLibrary templates(registry, &assets);
    (void)templates.LoadDocuments({{"Fuzz", "templates/Fuzz.json", doc, text}});
    const platform::SceneLoader loader(registry, &assets, &templates);
    if (loader.Load(engine.scene(), doc, "scenes/fuzz.json", &text)) engine.RunFrame(1.f / 60.f);
    return 0;
}
