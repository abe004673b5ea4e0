/*
 * Looks up an object by path and clicks its Button, with a separate outcome for each lookup that
 * fails.
 */
#include "platform/ui/ButtonClick.h"

#include "platform/core/Scene.h"

#include <string>

namespace platform {

ClickResult ClickButton(Scene& scene, std::string_view path) {
    SceneObject* object = scene.Find(path);
    if (!object)
        return {ClickOutcome::NoSuchObject,
                "no object at '" + std::string(path) + "' in scene '" + scene.name() + "'"};
    Button* button = object->GetComponent<Button>();
    if (!button)
        return {ClickOutcome::NoButton, "the object at '" + std::string(path) + "' has no Button"};
    // The button's own refusals, NotActive and NotInteractable, are passed on as they are.
    return button->Click();
}

} // namespace platform
