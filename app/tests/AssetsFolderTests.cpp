// Where the program looks for its assets: beside its install prefix, else the
// folder it was built with.

#include "app/AssetsFolder.h"

#include "platform/prefs/tests/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(AssetsFolderTest, AnInstalledProgramUsesItsPrefixAndABuildTreeOneTheSourceFolder) {
    platform::test::TempDirectory dir;
    const auto prefix = dir.path() / "usr";
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(dir.path() / "build" / "app");
    const std::filesystem::path source = "/src/gatherton/assets";

    // Nothing installed yet: the fallback.
    EXPECT_EQ(app::AssetsFolderFor(prefix / "bin" / "gatherton", source), source);
    // A share/gatherton without scenes is not an assets folder.
    std::filesystem::create_directories(prefix / "share" / "gatherton");
    EXPECT_EQ(app::AssetsFolderFor(prefix / "bin" / "gatherton", source), source);
    std::filesystem::create_directories(prefix / "share" / "gatherton" / "scenes");
    EXPECT_EQ(app::AssetsFolderFor(prefix / "bin" / "gatherton", source),
              prefix / "share" / "gatherton");
    EXPECT_EQ(app::AssetsFolderFor(dir.path() / "build" / "app" / "gatherton", source), source);
    EXPECT_EQ(app::AssetsFolderFor({}, source), source);
}

} // namespace
