#pragma once
// A view for the pointer tests: a 1080 x 1920 screen, a main camera 10 m behind
// the player looking along +Z (60 degrees high, so the view is about 3.25 m
// wide either side at the player's depth), a screen canvas holding the icons,
// and a pointer manager with a 40-pixel band built in code.

#include "game/pointers/MapArrowPointer.h"
#include "game/pointers/PointerManager.h"
#include "game/pointers/PointersRegistration.h"

#include "game/pooling/tests/GameWorld.h"

#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

inline constexpr float kBorder = 40.f;
inline constexpr float kWidth = 1080.f;
inline constexpr float kHeight = 1920.f;

struct PointerWorld : ::testing::Test {
    GameWorld world{[](platform::ComponentRegistry& r) { RegisterPointersComponents(r); }};
    platform::TemplateRef iconTemplate = world.AddTemplate("Icon", R"({"name": "Icon",
        "components": [{"type": "RectTransform"}, {"type": "Image"},
                       {"type": "PointerIcon", "fields": {"_image": "Icon"}}]})");
    platform::Camera* camera = nullptr;
    platform::SceneObject* player = nullptr;
    platform::SceneObject* icons = nullptr;
    PointerManager* manager = nullptr;

    PointerWorld() {
        auto& eye = world.Object("Camera");
        eye.transform().SetPosition(platform::Vec3(0.f, 0.f, -10.f));
        camera = &eye.AddComponent<platform::Camera>();
        camera->isMain = true;
        player = &world.Object("Player");
        auto& canvas = world.Object("Canvas");
        canvas.AddComponent<platform::Canvas>();
        icons = &world.Object("Icons", &canvas);
        icons->AddComponent<platform::RectTransform>();
        auto& holder = world.Object("Pointers");
        holder.SetActive(false); // so that it wakes with its fields set
        manager = &holder.AddComponent<PointerManager>();
        manager->borderSize = kBorder;
        manager->_pointerPrefab = iconTemplate;
        manager->_playerTransform = player->handle();
        manager->_camera = platform::MakeHandle(camera);
        manager->targetInst = icons->handle();
        manager->pointerConfigurations = {{"car-wood", PointerType::CarPointer_Wood},
                                          {"box-wood", PointerType::Container_Wood},
                                          {"box-stone", PointerType::Container_Stone},
                                          {"box-wheat", PointerType::Container_Wheat},
                                          {"second-wood", PointerType::Container_Wood}};
        holder.SetActive(true);
    }

    platform::SceneObject& Target(const std::string& name, platform::Vec3 at) {
        auto& o = world.Object(name);
        o.transform().SetPosition(at);
        return o;
    }

    // A new icon for `target`; fails the test when none is made.
    PointerIcon& Icon(platform::SceneObject& target,
                      PointerType type = PointerType::CarPointer_Wood) {
        platform::Handle<PointerIcon> icon = manager->AddToList(target, type);
        EXPECT_TRUE(icon) << "no icon for " << target.name();
        return *icon;
    }

    static platform::Vec2 At(const PointerIcon& icon) {
        return platform::Vec2(icon.transform().position());
    }
    static float Angle(const platform::Transform& t) { return t.localEulerAngles().z; }
};

} // namespace game::testing
