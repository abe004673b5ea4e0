/*
 * Records the state of a resource copy's object tree and later writes it back onto the same
 * objects. Take walks the tree depth first into parts_, then saves the images, damage stages, root
 * scale and outline width. Restore checks that every recorded object still exists before it
 * changes anything, replays the records in the order taken and ends with Regrow. Take must come
 * first, since empty records would pass those checks.
 */
#include "game/resources/FreshCopy.h"

#include "game/resources/Outline.h"
#include "game/resources/ResourceDamageable.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

namespace game {

void FreshCopy::TakeParts(platform::SceneObject& root, platform::SceneObject& parent) {
    platform::Transform& t = parent.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        platform::SceneObject& child = t.GetChild(i).object();
        const platform::Transform& c = child.transform();
        Part part;
        part.object = child.handle();
        // The root is only flagged, not stored; Restore uses the root it is given.
        part.parentIsRoot = &parent == &root;
        if (!part.parentIsRoot) part.parent = parent.handle();
        part.sibling = i;
        part.position = c.localPosition();
        part.rotation = c.localRotation();
        part.scale = c.localScale();
        part.active = child.activeSelf();
        parts_.push_back(std::move(part));
        TakeParts(root, child);
    }
}

void FreshCopy::Take(platform::SceneObject& root, ResourceDamageable& damageable) {
    parts_.clear();
    TakeParts(root, root);
    std::vector<platform::Image*> images;
    root.GetComponentsInChildren(images, true);
    pictures_.clear();
    pictures_.reserve(images.size());
    for (platform::Image* image : images)
        pictures_.push_back({image->handleAs<platform::Image>(), image->color, image->fillAmount(),
                             image->enabled()});
    stages_ = damageable.resourcePercentDamageEffects;
    rootScale_ = root.transform().localScale();
    const Outline* outline = root.GetComponent<Outline>();
    hasOutline_ = outline != nullptr;
    outlineWidth_ = outline ? outline->OutlineWidth : 0.f;
}

bool FreshCopy::Restore(platform::SceneObject& root, ResourceDamageable& damageable,
                        platform::TweenService* tweens) const {
    for (const Part& part : parts_)
        if (!part.object || (!part.parentIsRoot && !part.parent)) return false;
    for (const Picture& picture : pictures_)
        if (!picture.image) return false;

    // Tweens are stopped before the values are written, because one still running would overwrite
    // them on its next step.
    if (tweens) tweens->StopTweensOf(root.transform());
    root.transform().SetLocalScale(rootScale_);
    for (const Part& part : parts_) {
        platform::Transform& t = part.object->transform();
        if (tweens) tweens->StopTweensOf(t);
        platform::Transform& parent =
            part.parentIsRoot ? root.transform() : part.parent->transform();
        if (t.parent() != &parent) t.SetParent(&parent, false);
        // Siblings come back in rising index, so those before this one are already in place. With
        // children A, B, C and B taken off, A goes to 0, B is put back under the parent and moved
        // to 1, and C ends at 2.
        t.SetSiblingIndex(part.sibling);
        t.SetLocalPosition(part.position);
        t.SetLocalRotation(part.rotation);
        t.SetLocalScale(part.scale);
        part.object->SetActive(part.active);
    }
    for (const Picture& picture : pictures_) {
        platform::Image& image = *picture.image;
        if (tweens) tweens->StopTweensOf(image);
        image.SetColor(picture.color);
        image.SetFillAmount(picture.fill);
        image.SetEnabled(picture.enabled);
    }
    if (hasOutline_)
        if (Outline* outline = root.GetComponent<Outline>())
            outline->SetOutlineWidth(outlineWidth_);
    damageable.Regrow(stages_);
    return true;
}

} // namespace game
