// Registers the UI components with the component registry so scene files can create them.
//
//   RegisterUiTypes()   once per process, before scenes load (repeated calls are harmless)
//
// Types and their scene names: Canvas, CanvasGroup, Image, Text, Button, Toggle, Slider,
// ScrollRect, InputField, GridLayout, VerticalLayout, ContentSizeFitter, LandscapeRect, CameraPlace;
// enumerations FillMethod, TextAnchor, ChildAlignment, FitMode, SliderDirection.
#pragma once

namespace engine::ui {

void RegisterUiTypes();

}  // namespace engine::ui
