#pragma once
// TemplateLibrary: the templates a scene can place and code can copy. A
// template file holds one object tree, in the scene-file object form:
//
//     {"object": {"name": "Tree", "components": [...], "children": [...]}}
//
// Its name is the file's name without ".json" (assets/templates/Tree.json is
// "Tree"). Loading checks every template by building it once where nothing
// wakes, so a copy made later at run time cannot fail on bad data.

#include "platform/scene/FieldContext.h"
#include "platform/scene/LoadResult.h"
#include "platform/scene/Template.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ComponentRegistry;

class TemplateLibrary : public TemplateSource {
public:
    TemplateLibrary(const ComponentRegistry& registry, const AssetSource* assets)
        : registry_(registry), assets_(assets) {}

    // Every ".json" file directly in `directory` (a missing directory loads nothing).
    LoadResult LoadDirectory(const std::filesystem::path& directory);
    // Parsed template files: (name, file name for messages, document). A load
    // that fails adds nothing.
    struct Source {
        std::string name;
        std::string file;
        Json document;
        std::string text = {}; // the file's text, for lines in messages; may be left out
    };
    LoadResult LoadDocuments(std::vector<Source> sources);

    const Template* FindTemplate(std::string_view name) const override;
    std::size_t size() const { return templates_.size(); }

private:
    const ComponentRegistry& registry_;
    const AssetSource* assets_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

} // namespace platform
