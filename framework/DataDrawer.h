#pragma once
// Debug views of the live records: DatasDrawer (order 600, after Bootstrap's
// start-up) makes two child objects holding the first PlayerData and GameData of
// Bootstrap's itemsToInject, so they can be inspected while the game runs.

#include "framework/GameData.h"
#include "framework/PlayerData.h"

#include "platform/core/Component.h"

namespace Corvane {

template <class T> class DataDrawer : public platform::Component {
public:
    void SetData(T* value) { data = value; }
    T* Data() const { return data; }

private:
    T* data = nullptr; // owned by Bootstrap for the scene's life
};

class PlayerDataDrawer : public DataDrawer<PlayerData> {};
class GameDataDrawer : public DataDrawer<GameData> {};

class DatasDrawer : public platform::Component {
public:
    static constexpr int kExecutionOrder = 600;
    void Start() override;
};

} // namespace Corvane
