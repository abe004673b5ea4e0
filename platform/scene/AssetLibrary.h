#pragma once
// AssetLibrary: owns the configuration assets read from asset files and finds
// them by name. An asset file holds one asset or a list of them:
//
//     {"type": "GameConfig", "name": "GameConfig", "fields": {"startMoney": 10}}
//     {"assets": [{"type": "...", "name": "...", "fields": {...}}, ...]}
//
// Assets may refer to each other by name: every asset of a load is created
// before any field is read. A load that fails adds nothing.

#include "platform/scene/Asset.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/LoadResult.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ComponentRegistry;

class AssetLibrary : public AssetSource {
public:
    explicit AssetLibrary(const ComponentRegistry& registry) : registry_(registry) {}

    // Every file ending in ".json" under `directory`, recursively, in path order.
    // A missing directory loads nothing.
    LoadResult LoadDirectory(const std::filesystem::path& directory);
    LoadResult LoadFiles(const std::vector<std::filesystem::path>& files);
    // Documents already parsed, each with the file name used in messages; with
    // their texts (in the same order) messages give the line.
    LoadResult LoadDocuments(const std::vector<std::pair<std::string, Json>>& documents,
                             const std::vector<std::string>& texts = {});

    Asset* FindAsset(std::string_view name) const override;
    template <class T> T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindAsset(name));
    }
    std::size_t size() const { return assets_.size(); }

private:
    LoadResult LoadParsed(const std::vector<std::pair<std::string, Json>>& documents,
                          const std::vector<std::string>& texts);

    const ComponentRegistry& registry_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
};

} // namespace platform
