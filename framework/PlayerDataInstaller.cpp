#include "framework/PlayerDataInstaller.h"

#include "framework/SaveExtension.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace Corvane {

bool PlayerDataInstaller::Process(Bootstrap& bootstrap) {
    store_ = engine().GetService<platform::PreferenceStore>();
    if (!store_) {
        engine().log().Error("PlayerDataInstaller: the engine has no preference store");
        return false;
    }
    data = std::make_shared<PlayerData>(Load());
    bootstrap.AddItemToInject(data);
    // Saving does not depend on this component outliving Bootstrap.
    bootstrap.SaveEvent.Subscribe(
        [store = store_, record = data] { (void)SaveExtension::Save(*store, *record, saveKey); });
    return true;
}

PlayerData PlayerDataInstaller::Load() {
    if (!store_) store_ = engine().GetService<platform::PreferenceStore>();
    if (!store_) return PlayerData();
    return SaveExtension::Load(*store_, engine().log(), saveKey, PlayerData());
}

void PlayerDataInstaller::Save() {
    if (store_ && data) (void)SaveExtension::Save(*store_, *data, saveKey);
}

} // namespace Corvane
