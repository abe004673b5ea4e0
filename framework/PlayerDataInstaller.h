#pragma once
// PlayerDataInstaller (order 2): loads the player record from the preference
// store under "saveKey" (a new record when there is none), hands it to Bootstrap
// for injection, and saves it on every SaveEvent.
//
// The record is saved on every credited piece, inside the frame: a save writes
// through buffers kept from one save to the next (sized when the record is
// loaded), so it allocates nothing of its own.

#include "framework/Bootstrap.h"
#include "framework/Installer.h"
#include "framework/PlayerData.h"

#include <memory>

namespace platform {
class PreferenceStore;
}

namespace Corvane {

class PlayerDataInstaller : public Installer {
public:
    static constexpr const char* saveKey = "saveKey";

    int Order() const override { return 2; }
    // False (logged) when the engine has no preference store.
    bool Process(Bootstrap& bootstrap) override;

    PlayerData Load();
    PlayerData HandlePlayerData() { return Load(); }
    void Save();

    // The loaded record, shared with Bootstrap and every system.
    std::shared_ptr<PlayerData> data;

private:
    struct Saver; // the store, the record and the buffers a save writes through

    platform::PreferenceStore* store_ = nullptr;
    // Shared with the SaveEvent subscription, which does not depend on this
    // component outliving Bootstrap.
    std::shared_ptr<Saver> saver_;
};

} // namespace Corvane
