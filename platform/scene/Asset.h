#pragma once
// Asset: base of configuration assets, the named records of designer values kept
// in files under assets/ (a game's configuration, price lists, quest lists...).
// An AssetLibrary creates and owns them; fields of components and other assets
// refer to them by name through AssetRef<T>.

#include <string>

namespace platform {

class Asset {
public:
    virtual ~Asset() = default;

    // The name other files use to refer to it; unique in its library.
    const std::string& assetName() const { return assetName_; }
    void SetAssetName(std::string name) { assetName_ = std::move(name); }

protected:
    Asset() = default;

private:
    std::string assetName_;
};

} // namespace platform
