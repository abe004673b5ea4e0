#include "framework/PlayerDataInstaller.h"

#include "framework/Base64.h"
#include "framework/SaveExtension.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>

namespace Corvane {

struct PlayerDataInstaller::Saver {
    platform::PreferenceStore& store;
    std::shared_ptr<PlayerData> record;
    SaveExtension::Buffers buffers;

    Saver(platform::PreferenceStore& s, std::shared_ptr<PlayerData> r)
        : store(s), record(std::move(r)) {
        // Grown to the loaded record's size now, so that the first save in play
        // allocates nothing either, with room for the record to grow: twice its
        // size, and at least kRoomBytes (a fresh record grows to about 1 KB by
        // the end of the town's tutorial).
        (void)SaveExtension::ToText(*record, buffers);
        buffers.bytes.reserve(std::max(2 * buffers.bytes.size(), kRoomBytes));
        buffers.text.reserve(Base64::EncodedSize(buffers.bytes.capacity()));
    }
    static constexpr std::size_t kRoomBytes = 4096;
    void Save() { (void)SaveExtension::Save(store, *record, saveKey, buffers); }
};

bool PlayerDataInstaller::Process(Bootstrap& bootstrap) {
    store_ = engine().GetService<platform::PreferenceStore>();
    if (!store_) {
        engine().log().Error("PlayerDataInstaller: the engine has no preference store");
        return false;
    }
    data = std::make_shared<PlayerData>(Load());
    bootstrap.AddItemToInject(data);
    saver_ = std::make_shared<Saver>(*store_, data);
    bootstrap.SaveEvent.Subscribe([saver = saver_] { saver->Save(); });
    return true;
}

PlayerData PlayerDataInstaller::Load() {
    if (!store_) store_ = engine().GetService<platform::PreferenceStore>();
    if (!store_) return PlayerData();
    return SaveExtension::Load(*store_, engine().log(), saveKey, PlayerData());
}

void PlayerDataInstaller::Save() {
    if (!store_ || !data) return;
    // `data` may have been replaced since Process; the saver keeps the one it was given.
    if (!saver_ || saver_->record != data) saver_ = std::make_shared<Saver>(*store_, data);
    saver_->Save();
}

} // namespace Corvane
