#pragma once
// SceneList: the scenes by index, for loading a scene by its number. The list
// file names each scene by the name of its file in the same folder:
//
//     {"scenes": ["engine-demo", "empty"]}     (assets/scenes/scenes.json)
//
// Scene 0 is assets/scenes/engine-demo.json. Names cannot leave that folder.

#include "platform/scene/LoadResult.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneList {
public:
    LoadResult LoadFile(const std::filesystem::path& listFile);
    // Adds a scene file from anywhere (a path given on the command line); its
    // index. A file already listed keeps its index.
    int AddFile(const std::filesystem::path& file);

    int size() const { return static_cast<int>(entries_.size()); }
    // The index of a listed name, -1 when absent.
    int IndexOf(std::string_view name) const;
    const std::string& name(int index) const { return entries_.at(index).name; }
    const std::filesystem::path& file(int index) const { return entries_.at(index).file; }

private:
    struct Entry {
        std::string name;
        std::filesystem::path file;
    };
    std::vector<Entry> entries_;
};

} // namespace platform
