/*
 * Moves icons between a pool and a live list, and places the live ones on the screen each frame.
 * Start fills the pool, AddToList moves an icon to the list, and Update returns it through PutBack
 * once its target is empty. Update works in a fixed order: Place sets each icon from its own
 * target alone, Spread then separates neighbours, and ClearPanels comes last because the first two
 * can leave an icon under a panel. Placement needs both a camera and a player; removal needs
 * neither.
 */
#include "game/pointers/PointerManager.h"

#include "game/pointers/IPointerHolder.h"
#include "game/pointers/ScreenBand.h"

#include "framework/InstanceRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace game {

PointerManager* PointerManager::Instance(platform::Engine& engine) {
    return Corvane::InstanceRegistry::Of(engine).Get<PointerManager>();
}

void PointerManager::Awake() {
    Corvane::InstanceRegistry& instances = Corvane::InstanceRegistry::Of(engine());
    // Finding itself already registered is not a conflict, so only a different instance makes this
    // one step down. The return leaves the registry entry of the first manager as it was.
    if (PointerManager* first = instances.Get<PointerManager>(); first && first != this) {
        // Switched off at once so that Bootstrap never registers it, removed at
        // the end of the frame.
        SetEnabled(false);
        scene().Destroy(*this);
        return;
    }
    instances.Set<PointerManager>(this);
    files_ = engine().GetService<platform::SceneFiles>();
}

platform::Handle<PointerIcon> PointerManager::AddToList(platform::SceneObject& target,
                                                        PointerType pointerType) {
    // Looked up before the pool is touched, so a type without a picture uses up no icon.
    const PointerConfiguration* line = FindPointerConfiguration(pointerConfigurations, pointerType);
    if (!line) {
        engine().log().Error("PointerManager on \"{}\": no picture is configured for {}",
                             object().Path(), platform::EnumToName(pointerType));
        return {};
    }
    PointerIcon* icon = nullptr;
    while (!pool_.empty() && !icon) { // an icon removed by others while pooled is skipped
        icon = pool_.back().get();
        pool_.pop_back();
    }
    // Reached with no icon when the pool was empty or held only handles that read as gone.
    if (!icon) icon = MakeIcon();
    if (!icon) return {};
    // Must be on before the next Update, which takes a switched-off icon for a released one. The
    // picture itself stays hidden until Place decides to show it.
    icon->object().SetActive(true);
    platform::Handle<PointerIcon> handle = icon->handleAs<PointerIcon>();
    pointerIcons.push_back(handle);
    icon->SetTarget(target.handle(), line->sprite);
    icon->SetPointerType(pointerType);
    return handle;
}

PointerIcon* PointerManager::MakeIcon() {
    platform::SceneObject* parent = targetInst.get();
    platform::SceneObject* copy =
        files_
            ? files_->Instantiate(scene(), _pointerPrefab, parent ? &parent->transform() : nullptr)
            : nullptr;
    if (!copy) {
        engine().log().Error("PointerManager on \"{}\": the icon template \"{}\" was not copied",
                             object().Path(), _pointerPrefab.name());
        return nullptr;
    }
    PointerIcon* icon = copy->GetComponent<PointerIcon>();
    if (!icon) {
        engine().log().Error(
            "PointerManager on \"{}\": the icon template \"{}\" has no PointerIcon",
            object().Path(), _pointerPrefab.name());
        // The copy already stands in the scene, so it is destroyed here rather than left behind
        // unused.
        scene().Destroy(*copy);
        return nullptr;
    }
    copy->SetActive(false);
    return icon;
}

void PointerManager::Start() {
    std::vector<IPointerHolder*> holders;
    scene().FindComponents(holders, platform::FindMode::IncludeInactive);
    pool_.reserve(holders.size());
    pointerIcons.reserve(holders.size());
    for (std::size_t i = 0; i < holders.size(); ++i) {
        PointerIcon* icon = MakeIcon();
        // The pool may stay short or empty after this; AddToList then tries to make an icon on
        // demand.
        if (!icon) return; // said why; the rest would fail the same way
        pool_.push_back(icon->handleAs<PointerIcon>());
    }
}

// Leaves the live list alone: the caller erases the entry, whose handle no longer leads to the
// icon after this call.
void PointerManager::PutBack(PointerIcon& icon) {
    icon.Hide();
    // The icon may arrive here with its target still set, when only its own object was switched
    // off.
    icon.target.Reset();
    platform::SceneObject& o = icon.object();
    o.SetActive(false);
    // Its holder kept a handle to the icon (and may keep one to the object):
    // those read as gone. The icon's own reference to its image stays.
    o.RenewHandle();
    icon.RenewHandle();
    // Taken after the renewal, since a handle made earlier would read as gone when AddToList pops
    // it.
    pool_.push_back(icon.handleAs<PointerIcon>());
}

void PointerManager::ReleaseIcon(platform::Handle<PointerIcon>& icon) {
    // Only empties the icon's target; the next Update that reaches it does the pooling. With the
    // handle reset below, a second call does nothing.
    if (PointerIcon* live = icon.get()) live->Release();
    icon.Reset();
}

void PointerManager::Update() {
    if (pointerIcons.empty()) return;
    platform::Camera* camera = _camera.get();
    platform::SceneObject* player = _playerTransform.get();
    std::array<platform::Plane, platform::Camera::kPlaneCount> planes{};
    if (camera) planes = camera->ViewPlanes();

    for (std::size_t i = 0; i < pointerIcons.size(); ++i) {
        PointerIcon* icon = pointerIcons[i].get();
        const platform::SceneObject* target = icon ? icon->target.get() : nullptr;
        // Its own flag, not the hierarchy's: switching off the canvas that holds
        // the icons (under a full-screen panel) must not release them all.
        if (!icon || !target || target->isBeingDestroyed() || !icon->object().activeSelf()) {
            // One removal a frame: the icons after it are not touched this frame.
            if (icon) PutBack(*icon);
            // Erasing by index keeps the order of the rest. The return also skips Spread and
            // ClearPanels, so icons placed earlier in this pass keep the positions Place gave them
            // for this frame.
            pointerIcons.erase(pointerIcons.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        if (camera && player) Place(*icon, i, planes, *camera, player->transform().position());
    }
    if (camera && player) {
        const float width = static_cast<float>(camera->pixelWidth());
        const float height = static_cast<float>(camera->pixelHeight());
        Spread(width, height);
        ClearPanels(width, height);
    }
}

void PointerManager::Place(PointerIcon& icon, std::size_t index,
                           const std::array<platform::Plane, platform::Camera::kPlaneCount>& planes,
                           platform::Camera& camera, platform::Vec3 player) {
    const platform::Vec3 target = icon.target->transform().position();
    const platform::Vec3 toTarget = target - player;
    const float length = glm::length(toTarget);

    // Where the line from the player leaves the view, no further than the target.
    const platform::Vec3 way = length > 0.f ? toTarget / length : platform::Vec3(0.f);
    const float along =
        length > 0.f
            ? std::clamp(FirstSideCrossing(planes, platform::Ray{player, way}), 0.f, length)
            : 0.f;
    platform::Vec3 screen = camera.WorldToScreenPoint(player + way * along);
    const platform::Vec3 from = camera.WorldToScreenPoint(player);
    // With the target 20 units away and the view left after 12, along is 12 and the icon shows.
    // With the crossing at 30, along is clamped to 20, equal to length, so the target is in view.
    bool out = length > along;
    // A point with z of 0 or less is not in front of the camera, so its screen position is not
    // tested against the panels.
    if (!out && screen.z > 0.f) {
        // In view, but a panel drawn over it hides it: beside the panel instead.
        if (const platform::RectTransform* panel = PanelOver(platform::Vec2(screen))) {
            const platform::Rect r = panel->worldRect();
            const platform::Vec2 beside = EntryBeside(platform::Vec2(from), platform::Vec2(screen),
                                                      r.min, r.max(), borderSize, HalfSize(icon));
            screen = platform::Vec3(beside, screen.z);
            out = true;
        }
    }
    if (out)
        icon.Show();
    else
        icon.Hide();

    // Only the icon's position is clamped. The arrow's angle below uses the unclamped point, so
    // the band does not bend its direction.
    const platform::Vec2 inBand =
        ClampToBand(platform::Vec2(screen), borderSize, static_cast<float>(camera.pixelWidth()),
                    static_cast<float>(camera.pixelHeight()));

    // The arrow follows the line on the screen: from the player's point to
    // where the line leaves the view.
    const float angle = PointerAngle(PointerDirection(platform::Vec3(from.x, from.y, 0.f),
                                                      platform::Vec3(screen.x, screen.y, 0.f)));
    engine().log().Trace("PointerManager: icon {} points at {:.1f} degrees", index, angle);
    icon.TurnArrow(angle);
    icon.SetIconPosition(platform::Vec3(inBand, screen.z));
}

platform::Vec2 PointerManager::HalfSize(const PointerIcon& icon) {
    const auto* own = icon.object().GetComponent<platform::RectTransform>();
    return own ? own->worldRect().size * 0.5f : platform::Vec2(0.f);
}

const platform::RectTransform* PointerManager::PanelOver(platform::Vec2 screen) const {
    return PanelOver(screen, platform::Vec2(0.f));
}

const platform::RectTransform* PointerManager::PanelOver(platform::Vec2 screen,
                                                         platform::Vec2 half) const {
    // The first match in list order wins, so where panels overlap the earlier one is returned.
    for (const auto& handle : panels) {
        const platform::RectTransform* panel = handle.get();
        if (!panel || !panel->object().activeInHierarchy()) continue;
        const platform::Rect r = panel->worldRect();
        // A point on the edge is under it; a box only touching it is not.
        const bool point = half.x <= 0.f && half.y <= 0.f;
        if (point ? r.Contains(screen)
                  : screen.x + half.x > r.min.x && screen.x - half.x < r.max().x &&
                        screen.y + half.y > r.min.y && screen.y - half.y < r.max().y)
            return panel;
    }
    return nullptr;
}

void PointerManager::ClearPanels(float width, float height) {
    if (panels.empty()) return;
    for (const auto& handle : pointerIcons) {
        PointerIcon* icon = handle.get();
        if (!icon || !icon->_isShown) continue;
        const platform::Vec3 at = icon->transform().position();
        const platform::Vec2 p(at);
        // The icon's own half size: an icon between two panels still covers both.
        const platform::Vec2 half = HalfSize(*icon);
        const platform::RectTransform* panel = PanelOver(p, half);
        if (!panel) continue;
        const platform::Rect r = panel->worldRect();
        // Taken per axis: with borderSize 20 and a half size of (32, 10) the gap is (32, 20). It
        // is never less than the half size, so the moved box at most touches this panel, which
        // PanelOver does not count as overlap.
        const platform::Vec2 gap = glm::max(platform::Vec2(borderSize), half);
        const platform::Vec2 sides[] = {{r.min.x - gap.x, p.y},
                                        {r.max().x + gap.x, p.y},
                                        {p.x, r.min.y - gap.y},
                                        {p.x, r.max().y + gap.y}};
        const platform::Vec2* best = nullptr;
        for (const platform::Vec2& side : sides) {
            // A spot that the clamp would change lies outside the band. Candidates are rejected
            // rather than clamped, since clamping could push them back under the panel.
            if (ClampToBand(side, borderSize, width, height) != side || PanelOver(side, half))
                continue;
            if (!best || glm::distance(side, p) < glm::distance(*best, p)) best = &side;
        }
        // With no side left the icon stays where it was, still overlapping the panel.
        if (best) icon->SetIconPosition(platform::Vec3(*best, at.z));
    }
}

void PointerManager::Spread(float width, float height) {
    // Parting one pair can push an icon into a third or against the band's edge, so the pairs are
    // gone through again. The cap bounds the work when the icons cannot all fit.
    constexpr int kPasses = 8;
    if (spacing <= 0.f) return;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool moved = false;
        for (std::size_t i = 0; i < pointerIcons.size(); ++i) {
            PointerIcon* a = pointerIcons[i].get();
            if (!a || !a->_isShown) continue;
            for (std::size_t j = i + 1; j < pointerIcons.size(); ++j) {
                PointerIcon* b = pointerIcons[j].get();
                if (!b || !b->_isShown) continue;
                // Read anew for each pair, because an earlier pair in the same pass may have moved
                // either icon.
                const platform::Vec3 pa = a->transform().position();
                const platform::Vec3 pb = b->transform().position();
                platform::Vec2 apart = platform::Vec2(pb) - platform::Vec2(pa);
                const float distance = glm::length(apart);
                if (distance >= spacing) continue;
                if (distance > 0.f) {
                    apart /= distance;
                } else {
                    // On the same spot: along the band's edge they sit on.
                    const bool onTopOrBottom =
                        pa.y <= borderSize + 0.5f || pa.y >= height - borderSize - 0.5f;
                    apart = onTopOrBottom ? platform::Vec2(1.f, 0.f) : platform::Vec2(0.f, 1.f);
                }
                // Each icon takes half of what is missing: with spacing 40 and distance 30 both
                // move 5 pixels. Two icons at the same spot on the bottom edge move 20 each, to
                // the left and to the right.
                const platform::Vec2 push = apart * (0.5f * (spacing - distance));
                a->SetIconPosition(platform::Vec3(
                    ClampToBand(platform::Vec2(pa) - push, borderSize, width, height), pa.z));
                b->SetIconPosition(platform::Vec3(
                    ClampToBand(platform::Vec2(pb) + push, borderSize, width, height), pb.z));
                moved = true;
            }
        }
        // A pass that moved nothing found every shown pair far enough apart, so further passes
        // would change nothing.
        if (!moved) return;
    }
}

} // namespace game
