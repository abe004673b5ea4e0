/*
 * Keeps scenes in a vector whose positions are the scene indices. LoadFile replaces the list from
 * a JSON file, AddFile appends to it, and IndexOf searches it by name.
 */
#include "platform/scene/SceneList.h"

#include <fmt/format.h>

namespace platform {

LoadResult SceneList::LoadFile(const std::filesystem::path& listFile) {
    Json doc;
    if (auto r = ReadJsonFile(listFile, doc); !r) return r;
    const std::string file = listFile.string();
    // The size test makes "scenes" the sole key, so a misspelled or extra key is reported rather
    // than ignored.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc.size() != 1)
        return LoadResult::Fail(fmt::format("{}: a scene list is {{\"scenes\": [names]}}", file));
    // Entries are gathered aside and moved in at the end, so a bad list leaves the previous one in
    // place.
    std::vector<Entry> entries;
    const auto folder = listFile.parent_path();
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const Json& n = doc["scenes"][i];
        if (!n.is_string())
            return LoadResult::Fail(
                fmt::format("{}: scene {}: expected a name, got {}", file, i, DescribeJson(n)));
        const std::string& name = n.get_ref<const std::string&>();
        // A name is a file name in this folder: no separators, no "." or "..".
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of("/\\") != std::string::npos)
            return LoadResult::Fail(fmt::format(
                "{}: scene {}: \"{}\" is not a file name in this folder", file, i, name));
        for (const auto& e : entries)
            if (e.name == name)
                return LoadResult::Fail(
                    fmt::format("{}: scene \"{}\" is listed twice", file, name));
        entries.push_back({name, folder / (name + ".json")});
    }
    entries_ = std::move(entries);
    return LoadResult::Ok();
}

// Appending leaves existing indices unchanged. The name is the file name without its extension:
// "levels/test.json" is entered as "test".
int SceneList::AddFile(const std::filesystem::path& file) {
    for (int i = 0; i < size(); ++i)
        if (entries_[i].file == file) return i;
    entries_.push_back({file.stem().string(), file});
    return size() - 1;
}

int SceneList::IndexOf(std::string_view name) const {
    // The search runs from the front, so the entry with the lowest index wins when an added file
    // repeats a name.
    for (int i = 0; i < size(); ++i)
        if (entries_[i].name == name) return i;
    return -1;
}

} // namespace platform
