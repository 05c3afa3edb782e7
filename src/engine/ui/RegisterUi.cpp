/*
 * Ties the names used in scene files to C++ enumerators and component members. One function fills
 * the process-wide registry: first the enumerations' name tables, then a builder callback per
 * component. In a callback, Field binds a data member, Event a member that gets raised, and
 * Operation a method that can be called by name. Members shared by several components go through
 * small template helpers, so those components expose them under the same names. The quoted strings
 * are the contract with scene files: a C++ member can be renamed freely if its string stays, while
 * changing a string breaks the scenes that use it.
 */
#include "engine/ui/RegisterUi.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/CameraPlace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LandscapeGrid.h"
#include "engine/ui/LandscapeRect.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Shared by Image and Text. T is deduced from the builder, so a type passed here must have both
// members, or the call fails to compile.
template <class T>
void GraphicFields(TypeBuilder<T>& t) {
  t.Field("color", &T::color);
  t.Field("raycastTarget", &T::raycastTarget);
}

// Shared by Button, Toggle, Slider and InputField. A field added here appears in the scene format
// of those four at once, so its name must not clash with one they register themselves.
template <class T>
void SelectableFields(TypeBuilder<T>& t) {
  t.Field("interactable", &T::interactable);
  t.Field("targetGraphic", &T::targetGraphic);
  t.Field("normalColor", &T::normalColor);
  t.Field("pressedColor", &T::pressedColor);
  t.Field("disabledColor", &T::disabledColor);
}

// For the LayoutGroup subclasses GridLayout and VerticalLayout. Both members are declared in the
// base, so &T::padding has the type of a pointer to a LayoutGroup member even when T is the
// subclass.
template <class T>
void LayoutGroupFields(TypeBuilder<T>& t) {
  // Read through ValueTraits<RectOffset>: the number 8 gives 8 on all four sides, while [10, 20,
  // 0, 5] means left 10, right 20, top 0, bottom 5.
  t.Field("padding", &T::padding);
  t.Field("childAlignment", &T::childAlignment);
}

}  // namespace

void RegisterUiTypes() {
  // Has to be a reference, since plain auto would ask for a copy and the registrations would not
  // reach the shared instance.
  auto& r = Registry::Instance();
  // Names are paired with enumerators explicitly, so reordering the enum does not change what a
  // scene means. A new enumerator needs its own pair here to get a name.
  r.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial360", FillMethod::Radial360}});
  r.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                            {"UpperCenter", TextAnchor::UpperCenter},
                                            {"UpperRight", TextAnchor::UpperRight},
                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                            {"MiddleRight", TextAnchor::MiddleRight},
                                            {"LowerLeft", TextAnchor::LowerLeft},
                                            {"LowerCenter", TextAnchor::LowerCenter},
                                            {"LowerRight", TextAnchor::LowerRight}});
  // Same nine names as TextAnchor, but a separate enum class with its own table, because fields of
  // the two types do not convert to each other.
  r.RegisterEnum<ChildAlignment>("ChildAlignment", {{"UpperLeft", ChildAlignment::UpperLeft},
                                                    {"UpperCenter", ChildAlignment::UpperCenter},
                                                    {"UpperRight", ChildAlignment::UpperRight},
                                                    {"MiddleLeft", ChildAlignment::MiddleLeft},
                                                    {"MiddleCenter", ChildAlignment::MiddleCenter},
                                                    {"MiddleRight", ChildAlignment::MiddleRight},
                                                    {"LowerLeft", ChildAlignment::LowerLeft},
                                                    {"LowerCenter", ChildAlignment::LowerCenter},
                                                    {"LowerRight", ChildAlignment::LowerRight}});
  r.RegisterEnum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
  r.RegisterEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                      {"RightToLeft", SliderDirection::RightToLeft},
                                                      {"BottomToTop", SliderDirection::BottomToTop},
                                                      {"TopToBottom", SliderDirection::TopToBottom}});

  r.Register<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) {
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("landscape", &Canvas::landscape);
  });
  r.Register<CanvasGroup>("CanvasGroup", [](TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Operation("SetAlpha", &CanvasGroup::SetAlpha);
  });
  r.Register<Image>("Image", [](TypeBuilder<Image>& t) {
    GraphicFields(t);
    t.Field("sprite", &Image::sprite);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Operation("SetFillAmount", &Image::SetFillAmount);
  });
  r.Register<Text>("Text", [](TypeBuilder<Text>& t) {
    GraphicFields(t);
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("bold", &Text::bold);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("bestFit", &Text::bestFit);
    t.Field("minFontSize", &Text::minFontSize);
    t.Operation("SetText", &Text::SetText);
  });
  // Button adds just its event; the fields a scene can set on it come from the shared helper.
  r.Register<Button>("Button", [](TypeBuilder<Button>& t) {
    SelectableFields(t);
    t.Event("onClick", &Button::onClick);
  });
  r.Register<Toggle>("Toggle", [](TypeBuilder<Toggle>& t) {
    SelectableFields(t);
    t.Field("isOn", &Toggle::isOn);
    t.Field("checkmark", &Toggle::checkmark);
    t.Event("onValueChanged", &Toggle::onValueChanged);
    t.Operation("SetIsOn", &Toggle::SetIsOn);
  });
  r.Register<Slider>("Slider", [](TypeBuilder<Slider>& t) {
    SelectableFields(t);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Event("onValueChanged", &Slider::onValueChanged);
    t.Operation("SetValue", &Slider::SetValue);
  });
  r.Register<ScrollRect>("ScrollRect", [](TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content);
    // Paging overrides this for drags: OnDrag moves x when either horizontal or snapToPages is
    // set.
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("clipContent", &ScrollRect::clipContent);
    // Limits the x offset to the pages and snaps to the nearest one when a drag ends. With 3 pages
    // of 400 the offset stays in -800 to 0, and a release at -500 rounds 1.25 to page 1.
    t.Field("snapToPages", &ScrollRect::snapToPages);
    // Zero or less means the width of the ScrollRect's own resolved rectangle, or 0 if it has no
    // RectTransform.
    t.Field("pageWidth", &ScrollRect::pageWidth);
    // Zero or less counts the content's active children, with a minimum of 1. Five children with
    // one inactive give 4 pages, numbered 0 to 3.
    t.Field("pageCount", &ScrollRect::pageCount);
    // Zero or less makes a page turn immediate. Otherwise the tween runs in real time, so it goes
    // on while the game is paused.
    t.Field("snapDuration", &ScrollRect::snapDuration);
    // Raised when the target page differs from the stored one. With a tween this happens as the
    // move starts, so handlers must not assume the content has arrived.
    t.Event("onPageChanged", &ScrollRect::onPageChanged);
    // Follows onPageChanged when the change came from SetPage or the end of a drag, but not from
    // JumpToPage. It is raised even if snapDuration is 0.
    t.Event("onPageTurned", &ScrollRect::onPageTurned);
    // The page is clamped, so 9 with 4 pages goes to page 3. A call before Start records the
    // content's origin first, because offsets are measured from it.
    t.Operation("SetPage", &ScrollRect::SetPage);
    t.Operation("JumpToPage", &ScrollRect::JumpToPage);
  });
  r.Register<LandscapeRect>("LandscapeRect", [](TypeBuilder<LandscapeRect>& t) {
    // The names of a scene file's "rect".
    t.Field("anchorMin", &LandscapeRect::anchorMin);
    t.Field("anchorMax", &LandscapeRect::anchorMax);
    t.Field("pivot", &LandscapeRect::pivot);
    // Here and on the next line the scene name differs from the member: "position" fills
    // anchoredPosition and "size" fills sizeDelta.
    t.Field("position", &LandscapeRect::anchoredPosition);
    t.Field("size", &LandscapeRect::sizeDelta);
    t.Field("active", &LandscapeRect::active);
  });
  r.Register<CameraPlace>("CameraPlace", [](TypeBuilder<CameraPlace>& t) {
    t.Field("cameras", &CameraPlace::cameras);
    t.Field("frame", &CameraPlace::frame);
    t.Field("center", &CameraPlace::center);
    t.Field("margin", &CameraPlace::margin);
  });
  r.Register<InputField>("InputField", [](TypeBuilder<InputField>& t) {
    SelectableFields(t);
    t.Field("text", &InputField::text);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Event("onValueChanged", &InputField::onValueChanged);
    t.Event("onEndEdit", &InputField::onEndEdit);
    t.Operation("SetText", &InputField::SetText);
    t.Operation("Focus", &InputField::Focus);
    t.Operation("EndEdit", &InputField::EndEdit);
  });
  r.Register<GridLayout>("GridLayout", [](TypeBuilder<GridLayout>& t) {
    LayoutGroupFields(t);
    t.Field("columns", &GridLayout::columns);
    t.Field("cellSize", &GridLayout::cellSize);
    // A Vec2, with separate x and y gaps, unlike VerticalLayout's field of the same name, which is
    // a single float.
    t.Field("spacing", &GridLayout::spacing);
  });
  r.Register<LandscapeGrid>("LandscapeGrid", [](TypeBuilder<LandscapeGrid>& t) {
    t.Field("columns", &LandscapeGrid::columns);
    t.Field("cellSize", &LandscapeGrid::cellSize);
    t.Field("spacing", &LandscapeGrid::spacing);
    // Registered directly instead of through LayoutGroupFields, so childAlignment is not among
    // this type's scene fields.
    t.Field("padding", &LandscapeGrid::padding);
  });
  r.Register<VerticalLayout>("VerticalLayout", [](TypeBuilder<VerticalLayout>& t) {
    LayoutGroupFields(t);
    t.Field("spacing", &VerticalLayout::spacing);
    t.Field("childControlWidth", &VerticalLayout::childControlWidth);
  });
  r.Register<ContentSizeFitter>("ContentSizeFitter", [](TypeBuilder<ContentSizeFitter>& t) {
    // Both axes default to Unconstrained, so a fitter that a scene lists without fields leaves the
    // object's size alone.
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit);
  });
}

}  // namespace engine::ui
