/*
 * Builds a read-only snapshot of the quest flow as JSON. Names come from the flow's own state,
 * while texts and fill are read from the panel's widgets, so the two can differ while a quest is
 * waiting or the panel is closing.
 */
#include "game/quests/QuestQuery.h"

#include "game/quests/QuestStateMachine.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/ObjectPath.h"

namespace game {

namespace {

platform::Json AssetName(const Quest* quest) {
    if (!quest) return nullptr;
    return quest->assetName();
}

platform::Json Label(const platform::Handle<platform::Text>& label) {
    const platform::Text* text = label.get();
    if (!text) return nullptr;
    return text->text;
}

} // namespace

platform::Json QuestJson(platform::Engine& engine) {
    const QuestStateMachine* flow =
        engine.scene().FindComponent<QuestStateMachine>(platform::FindMode::IncludeInactive);
    if (!flow) return nullptr;
    const QuestUI& ui = flow->questUI;
    const platform::SceneObject* panel = ui.QuestPanel.get();
    const platform::Image* bar = ui.Slider.get();
    return {{"path", platform::ObjectPath(flow->object())},
            {"state", flow->StateName()},
            {"quest", AssetName(flow->QuestOnShow())},
            {"waiting", AssetName(flow->nextQuest.get())},
            {"shown", panel && panel->activeInHierarchy()},
            {"message", Label(ui.Description)},
            {"progress", Label(ui.Progress)},
            {"fill", bar ? platform::Json(bar->fillAmount()) : platform::Json(nullptr)}};
}

} // namespace game
