/*
 * Describes the figure and painting components to the engine's registry: enums first, then each
 * type with its fields, operations and events, and finally the grid types through a call to
 * RegisterGridTypes(). Once registered, a button's event, for instance, can be linked by name to
 * the operation that takes its payload. Where a C++ method is overloaded, a cast picks the
 * variant, because one name can stand for one operation only.
 */
#include "puzzle/PuzzleTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "puzzle/CreateCurrentFigure.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/GridTypes.h"
#include "puzzle/InteractableState.h"
#include "puzzle/LoadFigure.h"
#include "puzzle/SaveFigure.h"
#include "puzzle/SelectColorButton.h"
#include "puzzle/SetColor.h"
#include "puzzle/Triangle.h"
#include "puzzle/TriangleState.h"

namespace puzzle {

// Fetches the shared registry once and does all the work in sequence; the callbacks capture
// nothing and depend only on the builder they are given.
void RegisterPuzzleTypes() {
  auto& r = engine::Registry::Instance();
  // Enum values are registered as text pairs, so "Left" stands for Direction::Left whatever its
  // number is. A new enumerator needs a pair here before it can be named.
  r.RegisterEnum<Triangle::Direction>("Triangle.Direction", {{"Left", Triangle::Direction::Left},
                                                             {"Right", Triangle::Direction::Right}});
  // Serves two components: the `mode` fields of both SetColor and SelectColorButton have this
  // type.
  r.RegisterEnum<SetColor::Mode>("SetColor.Mode", {{"Draw", SetColor::Mode::Draw}, {"Clear", SetColor::Mode::Clear}});
  r.RegisterEnum<TriangleState::StateAction>("TriangleState.StateAction", {{"Prev", TriangleState::StateAction::Prev},
                                                                           {"Next", TriangleState::StateAction::Next},
                                                                           {"None", TriangleState::StateAction::None}});

  r.Register<Triangle>("Triangle", [](engine::TypeBuilder<Triangle>& t) {
    t.Field("direction", &Triangle::direction);
    t.Field("isActive", &Triangle::isActive);
    t.Field("i", &Triangle::i);
    t.Field("j", &Triangle::j);
    t.Field("shade", &Triangle::shade);
    t.Field("glow", &Triangle::glow);
  });

  r.Register<LoadFigure>("LoadFigure", [](engine::TypeBuilder<LoadFigure>& t) {
    t.Field("topMaterial", &LoadFigure::topMaterial);
    t.Field("leftMaterial", &LoadFigure::leftMaterial);
    t.Field("rightMaterial", &LoadFigure::rightMaterial);
    t.Field("clearMaterial", &LoadFigure::clearMaterial);
    t.Operation("Load", &LoadFigure::Load);
    t.Event("loadFigureEvent", &LoadFigure::loadFigureEvent);
  });

  r.Register<SaveFigure>("SaveFigure", [](engine::TypeBuilder<SaveFigure>& t) {
    // Save() only logs an error and raises nothing while this reference is null, so it has to be
    // set for any text to come out.
    t.Field("figureToMatrix", &SaveFigure::figureToMatrix);
    t.Field("topMaterial", &SaveFigure::topMaterial);
    t.Field("leftMaterial", &SaveFigure::leftMaterial);
    t.Field("rightMaterial", &SaveFigure::rightMaterial);
    t.Field("clearMaterial", &SaveFigure::clearMaterial);
    t.Operation("Save", &SaveFigure::Save);
    t.Event("saveEvent", &SaveFigure::saveEvent);
  });

  r.Register<FigureToMatrix>("FigureToMatrix", [](engine::TypeBuilder<FigureToMatrix>& t) {
    t.Field("clearMaterial", &FigureToMatrix::clearMaterial);
    t.Operation("SetMatrix", &FigureToMatrix::SetMatrix);
  });

  r.Register<CreateCurrentFigure>("CreateCurrentFigure", [](engine::TypeBuilder<CreateCurrentFigure>& t) {
    // The key differs from the "figureToMatrix" used by SaveFigure and WinState; each must be
    // written as its own type spells it.
    t.Field("figureToaMatrix", &CreateCurrentFigure::figureToaMatrix);
    t.Field("gridPreviewGeneration", &CreateCurrentFigure::gridPreviewGeneration);
    t.Operation("Create", &CreateCurrentFigure::Create);
    t.Operation("Clear", &CreateCurrentFigure::Clear);
  });

  r.Register<SelectColorButton>("SelectColorButton", [](engine::TypeBuilder<SelectColorButton>& t) {
    t.Field("mode", &SelectColorButton::mode);
    t.Field("image", &SelectColorButton::image);
    t.Field("isGetImageColor", &SelectColorButton::isGetImageColor);
    // With isGetImageColor on, Start() overwrites this with the image's colour if it finds an
    // image. A configured colour lasts only when the flag is off or no image exists.
    t.Field("color", &SelectColorButton::color);
    t.Field("faceMaterial", &SelectColorButton::faceMaterial);
    t.Field("isActveButton", &SelectColorButton::isActveButton);
    t.Operation("SelectColor", &SelectColorButton::SelectColor);
    // Carries the material and mode together as one value, which is the form the registered
    // SelectMaterial below accepts.
    t.Event("selectColorEvent", &SelectColorButton::selectColorEvent);
  });

  r.Register<SetColor>("SetColor", [](engine::TypeBuilder<SetColor>& t) {
    t.Field("mode", &SetColor::mode);
    t.Field("color", &SetColor::color);
    t.Field("faceMaterial", &SetColor::faceMaterial);
    t.Field("borderButtons", &SetColor::borderButtons);
    // SelectMaterial has two overloads, so its bare address would be ambiguous. The cast picks the
    // one taking a single ColorSelection; the two-argument form stays a C++ call.
    t.Operation("SelectMaterial", static_cast<void (SetColor::*)(const ColorSelection&)>(&SetColor::SelectMaterial));
    t.Operation("ActiveBorder", &SetColor::ActiveBorder);
    t.Operation("Set", &SetColor::Set);
    t.Event("selectTransformEvent", &SetColor::selectTransformEvent);
    // Set() raises this before it assigns the material and newStateEvent after, so listeners see
    // the old material first and the new one second. Neither is raised when the cell already has
    // the selected material.
    t.Event("oldStateEvent", &SetColor::oldStateEvent);
    t.Event("newStateEvent", &SetColor::newStateEvent);
  });

  r.Register<TriangleState>("TriangleState", [](engine::TypeBuilder<TriangleState>& t) {
    // State, registered so that it prints; scenes leave it at its defaults.
    t.Field("isActiveSaveState", &TriangleState::isActiveSaveState);
    // Registered for printing as well, like the flag above.
    t.Field("nextIndex", &TriangleState::nextIndex);
    t.Field("prevIndex", &TriangleState::prevIndex);
    t.Field("stateAction", &TriangleState::stateAction);
    t.Field("undoGroup", &TriangleState::undoGroup);
    t.Field("redoGroup", &TriangleState::redoGroup);
    t.Event("changeEvent", &TriangleState::changeEvent);
    t.Operation("SetMatrix", &TriangleState::SetMatrix);
    t.Operation("ActiveSaveState", &TriangleState::ActiveSaveState);
    t.Operation("DeactiveSaveState", &TriangleState::DeactiveSaveState);
    t.Operation("SaveOldState", &TriangleState::SaveOldState);
    t.Operation("SaveNewState", &TriangleState::SaveNewState);
    t.Operation("PrevState", &TriangleState::PrevState);
    t.Operation("NextState", &TriangleState::NextState);
    t.Operation("Clear", &TriangleState::Clear);
  });

  r.Register<InteractableState>("InteractableState", [](engine::TypeBuilder<InteractableState>& t) {
    using Named = void (InteractableState::*)(const std::string&);
    using Plain = void (InteractableState::*)();
    t.Field("animationNameActive", &InteractableState::animationNameActive);
    t.Field("animationNameDeactive", &InteractableState::animationNameDeactive);
    // One operation per name: the named variants take the names the canvas animator reports;
    // the unconditional ones are reachable as ActiveNow / DeactiveNow.
    t.Operation("Active", static_cast<Named>(&InteractableState::Active));
    // The cast separates this from the Deactive() without parameters, which needs the different
    // name below.
    t.Operation("Deactive", static_cast<Named>(&InteractableState::Deactive));
    t.Operation("ActiveNow", static_cast<Plain>(&InteractableState::Active));
    t.Operation("DeactiveNow", static_cast<Plain>(&InteractableState::Deactive));
  });

  // Adds the grid components, so callers need only this one function for the whole puzzle core.
  RegisterGridTypes();
}

}  // namespace puzzle
