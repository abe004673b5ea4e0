#pragma once
// A test installer that hands Bootstrap a player record, as the stored-record
// installer would: a fresh one, or the one a test put in `record` before the
// game starts. Shared by the gameplay tests and benchmarks.

#include "framework/Bootstrap.h"
#include "framework/Installer.h"

#include <memory>

namespace game::testing {

class FreshPlayerInstaller : public Corvane::Installer {
public:
    std::shared_ptr<Corvane::PlayerData> record = std::make_shared<Corvane::PlayerData>();
    int Order() const override { return 2; }
    bool Process(Corvane::Bootstrap& bootstrap) override {
        bootstrap.AddItemToInject(record);
        return true;
    }
};

} // namespace game::testing
