#pragma once
// DataInitializer: at its OnInit hands the run's GameData to every live
// component of the scene that implements IDataInitializer (in scene order).

#include "framework/GameSystem.h"

namespace Corvane {

class IDataInitializer {
public:
    virtual ~IDataInitializer() = default;
    virtual void Initialize(GameData& data) = 0;
};

class DataInitializer : public GameSystemOf<DataInitializer> {
public:
    void OnInit() override;
};

} // namespace Corvane
