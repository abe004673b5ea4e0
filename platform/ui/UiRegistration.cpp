/*
 * Enters the interface components and their designer fields into a component registry, under the
 * strings that scene data uses for them. The tables at the top pair enumeration values with their
 * spellings, and the overloaded EnumNames functions let code that knows just an enum's type reach
 * the right table. RegisterUiComponents then describes the classes, adding Graphic before Image
 * and Text, which name it as their base. Renaming a string here makes scene data saved under the
 * old name stop matching.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// Names of the enumerations in scene files.
inline constexpr EnumName<CanvasSpace> kCanvasSpaceNames[] = {{CanvasSpace::Screen, "Screen"},
                                                              {CanvasSpace::World, "World"}};
// The parameter is unnamed because its type alone picks the overload. The span points at an array
// with static storage, so it stays valid after the call.
constexpr std::span<const EnumName<CanvasSpace>> EnumNames(CanvasSpace) {
    return kCanvasSpaceNames;
}
inline constexpr EnumName<CanvasScaleMode> kCanvasScaleModeNames[] = {
    {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
    {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
constexpr std::span<const EnumName<CanvasScaleMode>> EnumNames(CanvasScaleMode) {
    return kCanvasScaleModeNames;
}
inline constexpr EnumName<ImageType> kImageTypeNames[] = {{ImageType::Simple, "Simple"},
                                                          {ImageType::Filled, "Filled"}};
constexpr std::span<const EnumName<ImageType>> EnumNames(ImageType) {
    return kImageTypeNames;
}
// A value missing from this table has no spelling, so a new fill method needs a row here too.
inline constexpr EnumName<FillMethod> kFillMethodNames[] = {{FillMethod::Horizontal, "Horizontal"},
                                                            {FillMethod::Vertical, "Vertical"},
                                                            {FillMethod::Radial360, "Radial360"}};
constexpr std::span<const EnumName<FillMethod>> EnumNames(FillMethod) {
    return kFillMethodNames;
}
inline constexpr EnumName<TextAlignment> kTextAlignmentNames[] = {{TextAlignment::Left, "Left"},
                                                                  {TextAlignment::Center, "Center"},
                                                                  {TextAlignment::Right, "Right"}};
constexpr std::span<const EnumName<TextAlignment>> EnumNames(TextAlignment) {
    return kTextAlignmentNames;
}

void RegisterUiComponents(ComponentRegistry& registry) {
    // The reference resolution divides the screen size when the canvas scales with the screen, so
    // zero is excluded. The match runs from 0, width alone, to 1, height alone.
    registry.Add<Canvas>("Canvas")
        .Field("space", &Canvas::space)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor, Above(0))
        .Field("referenceResolution", &Canvas::referenceResolution, Above(0))
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, Between(0, 1))
        .Field("sortingOrder", &Canvas::sortingOrder);
    // The position is written through SetLayoutAnchoredPosition, because during a load the anchors
    // and the parent's size may not be settled yet.
    registry.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::SetLayoutAnchoredPosition);
    // Colour goes through its setter, which also wakes components waiting for the graphic to be
    // shown.
    registry.AddAbstract<Graphic>("Graphic").Field("color", &Graphic::GetColor, &Graphic::SetColor);
    registry.Add<Image>("Image")
        .Base<Graphic>()
        .Field("picture", &Image::picture)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount, Between(0, 1));
    // Zero is an accepted font size, unlike the canvas scale factor, which must be above it.
    registry.Add<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize, AtLeast(0))
        .Field("alignment", &Text::alignment);
    registry.Add<Button>("Button").Field("interactable", &Button::interactable);
}

} // namespace platform
