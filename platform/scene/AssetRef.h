#pragma once
// AssetRef<T>: a field that names a configuration asset. In files it is the
// asset's name (or null); loaded, it points at the asset, which its AssetLibrary
// owns for as long as that library lives (the whole run in the program).

#include "platform/scene/Asset.h"

#include <string>
#include <type_traits>

namespace platform {

template <class T> class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(T* asset) : asset_(asset) {
        // Checked here, not at class scope, so an asset can hold a reference to its own class.
        static_assert(std::is_base_of_v<Asset, T>,
                      "AssetRef<T>: T must derive from platform::Asset");
    }

    T* get() const { return asset_; }
    T* operator->() const { return asset_; }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    // The asset's name, empty when it names none.
    const std::string& name() const {
        static const std::string kNone;
        return asset_ ? asset_->assetName() : kNone;
    }
    bool operator==(const AssetRef&) const = default;

private:
    T* asset_ = nullptr;
};

} // namespace platform
