/*
 * Turns a resource path into the asset library's own ItemConfig objects. The path is checked, the
 * JSON files below its folder are listed and sorted, and each file is parsed to learn which config
 * names it declares. The objects are then looked up in the library by name, so nothing is created
 * here and the caller owns none of the pointers. Without the SceneFiles service the result is
 * empty.
 */
#include "snippets/items/ItemConfigs.h"

#include "platform/core/Engine.h"
#include "platform/scene/LoadResult.h"
#include "platform/scene/SceneFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Snippets::Items {

namespace {

bool StaysInside(const std::filesystem::path& path) {
    if (path.is_absolute()) return false;
    // Whole parts are compared, so a folder called "a..b" passes, while "a/../b" is refused even
    // though it would end up inside.
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return files;
    // Opening and stepping report failure through ec, which ends the walk; the files gathered
    // until then are still returned.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified. Sorting keeps the order of the configs, and so of the stacks
    // Init makes from them, the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Adds the ItemConfig assets a parsed asset file names.
void Collect(const platform::Json& document, const platform::AssetLibrary& assets,
             std::vector<ItemConfig*>& out) {
    const auto take = [&](const platform::Json& entry) {
        if (!entry.is_object()) return;
        const auto type = entry.find("type");
        const auto name = entry.find("name");
        if (type == entry.end() || name == entry.end() || !type->is_string() ||
            !name->is_string() || type->get_ref<const std::string&>() != "ItemConfig")
            return;
        // A name with no config in the library is left out, so the result holds no null pointers;
        // a name declared twice yields the same pointer twice.
        if (auto* config = assets.Find<ItemConfig>(name->get_ref<const std::string&>()))
            out.push_back(config);
    };
    if (!document.is_object()) return;
    const auto list = document.find("assets");
    // Without an "assets" list the document itself is the single asset.
    if (list == document.end()) {
        take(document);
    } else if (list->is_array()) {
        for (const auto& entry : *list)
            take(entry);
    }
}

} // namespace

std::vector<ItemConfig*> FindItemConfigs(platform::Engine& engine, std::string_view path) {
    std::vector<ItemConfig*> out;
    auto* files = engine.GetService<platform::SceneFiles>();
    if (!files) return out;
    const std::filesystem::path relative(path);
    // This must come before the join below, where an absolute right-hand path would replace the
    // assets folder.
    if (!StaysInside(relative)) {
        engine.log().Error("Items: the resource path \"{}\" leads out of the assets folder; no "
                           "item configs are loaded from it",
                           path);
        return out;
    }
    for (const auto& file : JsonFilesUnder(files->assetsFolder() / "config" / relative)) {
        platform::Json document;
        if (auto read = platform::ReadJsonFile(file, document); !read) {
            engine.log().Error("Items: {}", read.error);
            continue;
        }
        Collect(document, files->assets(), out);
    }
    return out;
}

} // namespace Snippets::Items
