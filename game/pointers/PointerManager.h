#pragma once
// PointerManager: owns the edge-of-screen icons. While an icon's target is out
// of the camera's view the icon sits where the line from the player to the
// target leaves the view, kept inside a border band, turned towards the target;
// while the target is in view the icon is hidden.
//
// For containers and cars (reach the manager with Bootstrap::GetSystem or
// Instance; PointerLease.h keeps one icon per owner on top of this):
//
//     Handle<PointerIcon> icon = manager->AddToList(carObject, PointerType::CarPointer_Wood);
//     ...
//     PointerManager::ReleaseIcon(icon);   // the manager removes it in a later frame
//
// Icons are pooled: at start the manager makes one switched-off copy of the
// template for each pointer holder in the scene (IPointerHolder, inactive ones
// included), AddToList takes one from the pool (a new copy only when the pool is
// empty), and a removed icon is hidden, switched off and put back, its handles
// renewed so that its last holder reads it as gone.
//
// Every frame (its own frame callback, not the game state's), in list order: an
// icon whose target is gone or released, or whose own object is switched off,
// is hidden, taken off the list and back to the pool, and that ends the frame's pass
// (the icons after it wait for the next frame, so a release of several icons
// takes one frame each). Otherwise the ray from the player to the target is cut
// at its first crossing of a side plane of the view; when the target lies
// beyond that point the icon shows there, clamped into the band, its rim arrow
// turned along the line as the screen shows it, else it hides. Then shown icons
// closer than `spacing` are pushed apart (along the band's edge when they sit
// on the same spot) and clamped into the band again, up to eight passes.
// A target in view whose screen point lies under one of `panels` (the HUD's
// quest panel, the counters: drawn over the world, they hide it) counts as out
// of view: its icon shows beside the panel, where the line from the player
// enters it, `borderSize` short of it or as far as the icon's size needs. After the spreading, a
// shown icon that still overlaps a panel (clamped into the band under the counters, pushed there by
// another) moves to the nearest side of that panel, `borderSize` beside it, that keeps it in the
// band and clear of the other panels. With no icons the frame costs nothing; with icons it
// allocates nothing.

#include "game/pointers/PointerConfiguration.h"
#include "game/pointers/PointerIcon.h"
#include "game/pointers/PointerType.h"

#include "framework/GameSystem.h"
#include "platform/camera/Camera.h"
#include "platform/scene/TemplateRef.h"

#include <vector>

namespace platform {
class RectTransform;
class SceneFiles;
} // namespace platform

namespace game {

class PointerManager : public Corvane::GameSystemOf<PointerManager> {
public:
    // --- Designer fields.
    float borderSize = 0.f;               // pixels: width of the band icons keep out of
    float spacing = 0.f;                  // pixels: least distance between two shown icons' centres
    platform::TemplateRef _pointerPrefab; // a template whose root has a PointerIcon
    std::vector<platform::Handle<PointerIcon>> pointerIcons;  // live icons, creation order
    platform::Handle<platform::SceneObject> _playerTransform; // lines start here
    platform::Handle<platform::Camera> _camera;              // its view decides what is out of view
    platform::Handle<platform::SceneObject> targetInst;      // parent of new icons
    std::vector<PointerConfiguration> pointerConfigurations; // picture per pointer type
    // HUD panels that hide what lies under them; a switched-off one hides nothing.
    std::vector<platform::Handle<platform::RectTransform>> panels;

    // The single manager of `engine`'s scene, or nullptr.
    static PointerManager* Instance(platform::Engine& engine);

    // --- For containers and cars.
    // A pooled copy of the icon template under `targetInst`, appended to the list,
    // pointing at `target` with the picture configured for `pointerType`. Empty
    // (and an error logged) when the type has no picture or the copy fails.
    platform::Handle<PointerIcon> AddToList(platform::SceneObject& target, PointerType pointerType);
    // Lets go of an icon (if it still exists) and empties the handle.
    static void ReleaseIcon(platform::Handle<PointerIcon>& icon);

    // --- Engine callbacks.
    // The first manager to wake becomes the instance; a later one removes itself.
    void Awake() override;
    // Fills the pool.
    void Start() override;
    void Update() override;

    // Switched-off icons waiting for AddToList (for tests and the driver).
    std::size_t pooledIcons() const { return pool_.size(); }

private:
    // A new switched-off copy of the template under `targetInst`; nullptr (and an
    // error logged) when the copy fails or has no PointerIcon.
    PointerIcon* MakeIcon();
    // Hides the icon, switches it off, renews the handles to it and its object and pools it.
    void PutBack(PointerIcon& icon);
    // Shows or hides one icon whose target is set, and places and turns it.
    void Place(PointerIcon& icon, std::size_t index,
               const std::array<platform::Plane, platform::Camera::kPlaneCount>& planes,
               platform::Camera& camera, platform::Vec3 player);

    // Half the icon's drawn size on the screen (0 without a rectangle).
    static platform::Vec2 HalfSize(const PointerIcon& icon);
    // The panel of `panels` drawn over the screen point, or nullptr.
    const platform::RectTransform* PanelOver(platform::Vec2 screen) const;
    // The panel of `panels` that a box of half size `half` centred on `screen`
    // overlaps, or nullptr.
    const platform::RectTransform* PanelOver(platform::Vec2 screen, platform::Vec2 half) const;

    // Moves shown icons out from under the panels.
    void ClearPanels(float width, float height);

    // Pushes shown icons closer than `spacing` apart, keeping them in the band.
    void Spread(float width, float height);

    platform::SceneFiles* files_ = nullptr;
    std::vector<platform::Handle<PointerIcon>> pool_; // switched off, taken from the back
};

} // namespace game
