/*
 * Describes the level-progress components to the engine's registry, so that their members can be
 * reached by text name. Each Register call pairs a type with a quoted name and a callback, which
 * lists pointers to that type's fields, operations and events. The [i, j] conversion for tutorial
 * coordinates is defined first, because a template specialization has to be declared before
 * anything that would instantiate it. Four helpers split the types by area, and
 * RegisterProgressTypes() runs them in turn on the one shared registry. No component is created
 * here.
 */
#include "puzzle/ProgressTypes.h"

#include "engine/core/Animator.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "puzzle/CellGlow.h"
#include "puzzle/CheckStateFigure.h"
#include "puzzle/CurrentPage.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/GoalView.h"
#include "puzzle/GridPreviewGeneration.h"
#include "puzzle/DesktopControls.h"
#include "puzzle/KeyboardCursor.h"
#include "puzzle/LevelNumbers.h"
#include "puzzle/LevelRun.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/LevelState.h"
#include "puzzle/Levels.h"
#include "puzzle/LoadFigure.h"
#include "puzzle/PointsSelector.h"
#include "puzzle/PointsVisible.h"
#include "puzzle/PreviewState.h"
#include "puzzle/SaveProgress.h"
#include "puzzle/ShadePalette.h"
#include "puzzle/TouchState.h"
#include "puzzle/TutorialAnimator.h"
#include "puzzle/TutorialCompleteState.h"
#include "puzzle/TutorialControllerUI.h"
#include "puzzle/TutorialLoadLevel.h"
#include "puzzle/TutorialMain.h"
#include "puzzle/TutorialSpot.h"
#include "puzzle/TutorialStart.h"
#include "puzzle/DrawingStore.h"
#include "puzzle/TriangleState.h"
#include "puzzle/WinState.h"
#include "shell/DontDestroyObject.h"
#include "shell/Loading.h"

// A tutorial cell list entry in a scene file: [i, j].
template <>
struct engine::ValueTraits<puzzle::TriangleCoordinate> : engine::NoRemap {
  // Describes the expected form in words; Read() passes it to detail::Expected() when a value
  // doesn't fit, so it should change together with the test there.
  static std::string Name() { return "[i, j] (integers)"; }
  // Reports failure by returning false with `e` filled in, and leaves `out` as it was. The context
  // parameter is unnamed because a pair of integers needs nothing from it.
  static bool Read(const JsonValue& v, ReadContext&, puzzle::TriangleCoordinate& out, ReadError& e) {
    // The order of the tests matters: || stops at the first true one, so Size() is asked only of
    // an array and the elements are indexed only once there are exactly two. The comma expression
    // fills `e` and then yields false. [4], [4, 7, 1] and [4, "7"] all end here.
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsInt() || !v[1].IsInt()) return e = detail::Expected(Name(), v), false;
    // The position in the array decides the member: [4, 7] gives i = 4 and j = 7.
    out = {v[0].GetInt(), v[1].GetInt()};
    return true;
  }
  // Mirrors Read(): i goes first and j second, so {4, 7} is written as [4, 7] and reads back as
  // the same pair. Swapping the two calls would transpose cells without any error, since both
  // orders are valid input.
  static void Write(const puzzle::TriangleCoordinate& c, JsonWriter& w) {
    w.StartArray();
    w.Int(c.i);
    w.Int(c.j);
    w.EndArray();
  }
};

namespace puzzle {

namespace {

// Registers the components for choosing a level, along with level numbers, palettes, the goal view
// and the keyboard cursor. The quoted strings are separate from the C++ identifiers: renaming a
// member in code leaves its string alone, while editing the string changes the name that scene
// data has to use.
void RegisterSelection(engine::Registry& r) {
  r.Register<LevelSelector>("LevelSelector", [](engine::TypeBuilder<LevelSelector>& t) {
    // SaveProgress takes the level number from here first, and turns to LevelRun's field of the
    // same name only when there is no selector.
    t.Field("numberLevel", &LevelSelector::numberLevel);
    t.Field("countLevels", &LevelSelector::countLevels);
    t.Field("levelCount", &LevelSelector::levelCount);
    t.Field("labelOffset", &LevelSelector::labelOffset);
    t.Field("isAllComplete", &LevelSelector::isAllComplete);
    // Registers the data member. PreviewState asks through the IsFreeMode() method directly in
    // C++, so that method needs no entry.
    t.Field("isFreeMode", &LevelSelector::isFreeMode);
    t.Field("menuScene", &LevelSelector::menuScene);
    t.Operation("NextLevel", &LevelSelector::NextLevel);
  });
  r.Register<CurrentPage>("CurrentPage", [](engine::TypeBuilder<CurrentPage>& t) {
    t.Field("levels", &CurrentPage::levels);
    t.Field("pages", &CurrentPage::pages);
  });

  // SaveProgress builds its prefs key with Levels::ReadyKey(), a direct C++ call, which is why
  // ReadyKey isn't among the operations.
  r.Register<Levels>("Levels", [](engine::TypeBuilder<Levels>& t) {
    t.Field("grids", &Levels::grids);
    t.Field("levels", &Levels::levels);
    t.Field("isInit", &Levels::isInit);
    t.Field("sceneName", &Levels::sceneName);
    t.Field("firstNumber", &Levels::firstNumber);
    // Events are registered with Event() rather than Field(). The two directions differ: an event
    // is raised by the component, while an operation is called on it.
    t.Event("openEvent", &Levels::openEvent);
    t.Event("lockedEvent", &Levels::lockedEvent);
    t.Operation("Init", &Levels::Init);
    t.Operation("LockState", &Levels::LockState);
    t.Operation("SelectLevel", &Levels::SelectLevel);
  });
  r.Register<ShadePalette>("ShadePalette", [](engine::TypeBuilder<ShadePalette>& t) {
    t.Field("top", &ShadePalette::top);
    t.Field("left", &ShadePalette::left);
    t.Field("right", &ShadePalette::right);
    t.Field("fills", &ShadePalette::fills);
    t.Field("patterns", &ShadePalette::patterns);
    t.Operation("Apply", &ShadePalette::Apply);
  });
  // Has its own entry beside ShadePalette, with its own `left` and `right`. The strings repeat
  // those of the palette without clashing, because each callback fills the builder of its own
  // type.
  r.Register<ShadePattern>("ShadePattern", [](engine::TypeBuilder<ShadePattern>& t) {
    t.Field("roots", &ShadePattern::roots);
    t.Field("left", &ShadePattern::left);
    t.Field("right", &ShadePattern::right);
  });
  r.Register<ColorBlindOption>("ColorBlindOption", [](engine::TypeBuilder<ColorBlindOption>& t) {
    t.Field("toggle", &ColorBlindOption::toggle);
  });
  // The type name and a field's name may look alike: `isLock` is state, whereas "LockState"
  // further down is an operation, and Levels has an operation with that same string. Which one is
  // meant depends on the type it is looked up on.
  r.Register<LevelState>("LevelState", [](engine::TypeBuilder<LevelState>& t) {
    t.Field("numberLevel", &LevelState::numberLevel);
    t.Field("numberLevelText", &LevelState::numberLevelText);
    t.Field("bgImage", &LevelState::bgImage);
    t.Field("bgLockImage", &LevelState::bgLockImage);
    t.Field("readyImage", &LevelState::readyImage);
    t.Field("currentImage", &LevelState::currentImage);
    t.Field("lockImage", &LevelState::lockImage);
    t.Field("lockedTextColor", &LevelState::lockedTextColor);
    t.Field("isLock", &LevelState::isLock);
    t.Field("isLevel", &LevelState::isLevel);
    t.Field("levels", &LevelState::levels);
    t.Field("button", &LevelState::button);
    t.Operation("SelectLevel", &LevelState::SelectLevel);
    t.Operation("SetNumberLevel", &LevelState::SetNumberLevel);
    t.Operation("SetLabel", &LevelState::SetLabel);
    t.Operation("Unlock", &LevelState::Unlock);
    t.Operation("ReadyState", &LevelState::ReadyState);
    t.Operation("CurrentState", &LevelState::CurrentState);
    t.Operation("LockState", &LevelState::LockState);
  });
  r.Register<PointsSelector>("PointsSelector", [](engine::TypeBuilder<PointsSelector>& t) {
    t.Field("points", &PointsSelector::points);
    t.Operation("Select", &PointsSelector::Select);
    t.Operation("ActivePoint", &PointsSelector::ActivePoint);
    t.Operation("DeactivePoint", &PointsSelector::DeactivePoint);
  });
  // The callback is empty and its parameter unnamed because no members are exposed; the entry only
  // ties the name to the type.
  r.Register<PointsVisible>("PointsVisible", [](engine::TypeBuilder<PointsVisible>&) {});
  // Needs no members either: PreviewState does its work in Start() and takes what it needs from
  // the LevelSelector instance.
  r.Register<PreviewState>("PreviewState", [](engine::TypeBuilder<PreviewState>&) {});
  r.Register<GoalView>("GoalView", [](engine::TypeBuilder<GoalView>& t) {
    t.Field("camera", &GoalView::camera);
    t.Field("cells", &GoalView::cells);
    t.Field("place", &GoalView::place);
    t.Field("enlargedPlace", &GoalView::enlargedPlace);
    t.Field("enlargedLayer", &GoalView::enlargedLayer);
    t.Field("hidden", &GoalView::hidden);
    t.Field("margin", &GoalView::margin);
    t.Field("duration", &GoalView::duration);
    t.Field("enlarged", &GoalView::enlarged);
    t.Operation("Toggle", &GoalView::Toggle);
    t.Operation("Enlarge", &GoalView::Enlarge);
    t.Operation("Shrink", &GoalView::Shrink);
  });
  // Exposes both sides of its wiring: operations that others can call and three events that it
  // raises. The string "selectTransformEvent" is also used by SetColor, where it belongs to a
  // different event object.
  r.Register<KeyboardCursor>("KeyboardCursor", [](engine::TypeBuilder<KeyboardCursor>& t) {
    t.Field("cursor", &KeyboardCursor::cursor);
    t.Field("controls", &KeyboardCursor::controls);
    t.Field("touchState", &KeyboardCursor::touchState);
    t.Field("line", &KeyboardCursor::line);
    t.Field("column", &KeyboardCursor::column);
    t.Operation("SetMatrix", &KeyboardCursor::SetMatrix);
    t.Operation("Paint", &KeyboardCursor::Paint);
    t.Event("runDrawEvent", &KeyboardCursor::runDrawEvent);
    t.Event("selectTransformEvent", &KeyboardCursor::selectTransformEvent);
    t.Event("endDrawEvent", &KeyboardCursor::endDrawEvent);
  });
  // Registers a reference and an event but no operation, so nothing can be called on it by name.
  r.Register<LevelNumberText>("LevelNumberText", [](engine::TypeBuilder<LevelNumberText>& t) {
    t.Field("levelRun", &LevelNumberText::levelRun);
    t.Event("numberEvent", &LevelNumberText::numberEvent);
  });
  r.Register<LevelProgressText>("LevelProgressText", [](engine::TypeBuilder<LevelProgressText>& t) {
    t.Field("text", &LevelProgressText::text);
    t.Field("levels", &LevelProgressText::levels);
  });
}

// Registers the components of a running level and its completion. They are kept apart from the
// selection types only for readability; both groups go into the same registry.
void RegisterWin(engine::Registry& r) {
  r.Register<LevelRun>("LevelRun", [](engine::TypeBuilder<LevelRun>& t) {
    // The fallback number for SaveProgress when a level scene runs without a LevelSelector; with a
    // selector present this value isn't consulted for saving.
    t.Field("numberLevel", &LevelRun::numberLevel);
    // The string follows the member's spelling exactly. Scene data has to match it letter for
    // letter, so the string can change only together with that data.
    t.Field("loadFifure", &LevelRun::loadFifure);
    t.Field("gridPreviewGeneration", &LevelRun::gridPreviewGeneration);
  });
  r.Register<WinState>("WinState", [](engine::TypeBuilder<WinState>& t) {
    t.Field("figureToMatrix", &WinState::figureToMatrix);
    t.Field("checkStateFigure", &WinState::checkStateFigure);
    t.Field("loadFigure", &WinState::loadFigure);
    t.Field("isWin", &WinState::isWin);
    t.Field("isActive", &WinState::isActive);
    t.Field("ff", &WinState::ff);
    t.Operation("Check", &WinState::Check);
    // SaveProgress::Save is meant to be connected to this event and to completeGameEvent, so both
    // must stay registered for progress to be stored after either one.
    t.Event("winEvent", &WinState::winEvent);
    t.Event("completeGameEvent", &WinState::completeGameEvent);
  });
  // Mixes settings with state: colours, alphas and durations sit beside `celebrating`, and all are
  // registered the same way, so the registry itself doesn't tell the two apart.
  r.Register<CellGlow>("CellGlow", [](engine::TypeBuilder<CellGlow>& t) {
    t.Field("clearMaterial", &CellGlow::clearMaterial);
    t.Field("cover", &CellGlow::cover);
    t.Field("color", &CellGlow::color);
    t.Field("flashColor", &CellGlow::flashColor);
    t.Field("flashAlpha", &CellGlow::flashAlpha);
    t.Field("flashDuration", &CellGlow::flashDuration);
    t.Field("sweepAlpha", &CellGlow::sweepAlpha);
    t.Field("sweepDuration", &CellGlow::sweepDuration);
    t.Field("celebrating", &CellGlow::celebrating);
    // KeyboardCursor and TutorialMain register an operation under this name too; each is bound to
    // its own type's method.
    t.Operation("SetMatrix", &CellGlow::SetMatrix);
    t.Operation("Flash", &CellGlow::Flash);
    t.Operation("Celebrate", &CellGlow::Celebrate);
    t.Operation("Skip", &CellGlow::Skip);
    t.Event("doneEvent", &CellGlow::doneEvent);
  });
  // Exposes no members, yet keeps an entry so that the component is known by name like the others.
  r.Register<CheckStateFigure>("CheckStateFigure", [](engine::TypeBuilder<CheckStateFigure>&) {});
  // One operation and no fields: Save() finds the selector or the LevelRun at the moment it is
  // called, so there is no reference to configure.
  r.Register<SaveProgress>("SaveProgress", [](engine::TypeBuilder<SaveProgress>& t) { t.Operation("Save", &SaveProgress::Save); });
}

// Registers the tutorial components and DrawingStore, which holds a tutorialStart field and so
// sits with them.
void RegisterTutorial(engine::Registry& r) {
  r.Register<TutorialMain>("TutorialMain", [](engine::TypeBuilder<TutorialMain>& t) {
    t.Field("isRun", &TutorialMain::isRun);
    t.Field("winState", &TutorialMain::winState);
    t.Field("touchState", &TutorialMain::touchState);
    t.Field("colorButton_1", &TutorialMain::colorButton_1);
    t.Field("colorButton_2", &TutorialMain::colorButton_2);
    t.Field("colorButton_3", &TutorialMain::colorButton_3);
    // Steps 0 to 4 each have a readyStep and an isInit flag, but only steps 0 to 2 have an
    // InitStep operation registered below. Adding a step means adding its flags here as well, or
    // they stay out of reach by name.
    t.Field("readyStep0", &TutorialMain::readyStep0);
    t.Field("readyStep1", &TutorialMain::readyStep1);
    t.Field("readyStep2", &TutorialMain::readyStep2);
    t.Field("readyStep3", &TutorialMain::readyStep3);
    t.Field("readyStep4", &TutorialMain::readyStep4);
    t.Field("isInit0", &TutorialMain::isInit0);
    t.Field("isInit1", &TutorialMain::isInit1);
    t.Field("isInit2", &TutorialMain::isInit2);
    t.Field("isInit3", &TutorialMain::isInit3);
    t.Field("isInit4", &TutorialMain::isInit4);
    t.Field("tutorialAnimator", &TutorialMain::tutorialAnimator);
    t.Field("tutorialControllerUI", &TutorialMain::tutorialControllerUI);
    // The tutorial's cell lists are what the [i, j] conversion above is for: [[2, 5], [3, 1]]
    // stands for two cells, and an entry with a third number would be rejected.
    t.Field("topTriangles", &TutorialMain::topTriangles);
    t.Field("leftTriangles", &TutorialMain::leftTriangles);
    t.Field("rightTriangles", &TutorialMain::rightTriangles);
    t.Field("countDrawTriangle", &TutorialMain::countDrawTriangle);
    t.Field("distanceMove", &TutorialMain::distanceMove);
    t.Field("distanceZoom", &TutorialMain::distanceZoom);
    t.Event("endTutorial", &TutorialMain::endTutorial);
    // The event is separate from the "Skip" operation below: one is raised by the component, the
    // other is called on it.
    t.Event("skipEvent", &TutorialMain::skipEvent);
    t.Field("skipButton", &TutorialMain::skipButton);
    t.Field("progressBar", &TutorialMain::progressBar);
    t.Field("progressFill", &TutorialMain::progressFill);
    t.Operation("Skip", &TutorialMain::Skip);
    t.Operation("SetMatrix", &TutorialMain::SetMatrix);
    t.Operation("Init", &TutorialMain::Init);
    t.Operation("InitStep0", &TutorialMain::InitStep0);
    t.Operation("InitStep1", &TutorialMain::InitStep1);
    t.Operation("InitStep2", &TutorialMain::InitStep2);
    t.Operation("DrawTriangle", &TutorialMain::DrawTriangle);
    t.Operation("Move", &TutorialMain::Move);
    t.Operation("Zoom", &TutorialMain::Zoom);
    t.Operation("End", &TutorialMain::End);
  });
  r.Register<TutorialControllerUI>("TutorialControllerUI", [](engine::TypeBuilder<TutorialControllerUI>& t) {
    t.Field("buttonsBlock", &TutorialControllerUI::buttonsBlock);
    // The keys here are colorButton1 to colorButton3, without the underscore that TutorialMain
    // uses in colorButton_1 to colorButton_3. They can't be exchanged between the two types.
    t.Field("colorButton1", &TutorialControllerUI::colorButton1);
    t.Field("colorButton2", &TutorialControllerUI::colorButton2);
    t.Field("colorButton3", &TutorialControllerUI::colorButton3);
    t.Field("touchState", &TutorialControllerUI::touchState);
    t.Operation("DeactiveButtons", &TutorialControllerUI::DeactiveButtons);
    t.Operation("ActiveColorButton1", &TutorialControllerUI::ActiveColorButton1);
    t.Operation("ActiveColorButton2", &TutorialControllerUI::ActiveColorButton2);
    t.Operation("ActiveColorButton3", &TutorialControllerUI::ActiveColorButton3);
  });
  r.Register<TutorialAnimator>("TutorialAnimator", [](engine::TypeBuilder<TutorialAnimator>& t) {
    // This key names a field, although it differs from the type's own name only in its first
    // letter; TutorialMain has a field with the same key.
    t.Field("tutorialAnimator", &TutorialAnimator::tutorialAnimator);
    t.Field("handAnimator", &TutorialAnimator::handAnimator);
    t.Field("moveHandAnimator", &TutorialAnimator::moveHandAnimator);
    t.Field("zoomHandAnimator", &TutorialAnimator::zoomHandAnimator);
    t.Operation("End", &TutorialAnimator::End);
  });
  // Consists of fields alone: the component is set up through data and offers nothing to call or
  // to listen to by name.
  r.Register<TutorialSpot>("TutorialSpot", [](engine::TypeBuilder<TutorialSpot>& t) {
    t.Field("target", &TutorialSpot::target);
    t.Field("tutorialMain", &TutorialSpot::tutorialMain);
    t.Field("step", &TutorialSpot::step);
    t.Field("padding", &TutorialSpot::padding);
    t.Field("above", &TutorialSpot::above);
    t.Field("below", &TutorialSpot::below);
    t.Field("leftOf", &TutorialSpot::leftOf);
    t.Field("rightOf", &TutorialSpot::rightOf);
    t.Field("frame", &TutorialSpot::frame);
    t.Field("frameWidth", &TutorialSpot::frameWidth);
    t.Field("hand", &TutorialSpot::hand);
    t.Field("handPoint", &TutorialSpot::handPoint);
  });
  r.Register<DrawingStore>("DrawingStore", [](engine::TypeBuilder<DrawingStore>& t) {
    t.Field("triangleState", &DrawingStore::triangleState);
    // The four material keys match those of LoadFigure and SaveFigure. Painted cells share
    // material objects that compare by identity, so a look-alike material set here would not equal
    // the one on a cell.
    t.Field("topMaterial", &DrawingStore::topMaterial);
    t.Field("leftMaterial", &DrawingStore::leftMaterial);
    t.Field("rightMaterial", &DrawingStore::rightMaterial);
    t.Field("clearMaterial", &DrawingStore::clearMaterial);
    t.Field("tutorialStart", &DrawingStore::tutorialStart);
    t.Field("numberLevel", &DrawingStore::numberLevel);
    t.Operation("Restore", &DrawingStore::Restore);
    t.Operation("Store", &DrawingStore::Store);
    t.Operation("Drop", &DrawingStore::Drop);
  });
  r.Register<TutorialStart>("TutorialStart", [](engine::TypeBuilder<TutorialStart>& t) {
    t.Field("tutorialMain", &TutorialStart::tutorialMain);
    t.Field("animationName", &TutorialStart::animationName);
    t.Field("tutorialCompleteState", &TutorialStart::tutorialCompleteState);
    t.Operation("Run", &TutorialStart::Run);
  });
  // Has no operations registered, in contrast to TutorialStart, whose Run can be called by name.
  r.Register<TutorialLoadLevel>("TutorialLoadLevel", [](engine::TypeBuilder<TutorialLoadLevel>& t) {
    t.Field("tutorialCompleteState", &TutorialLoadLevel::tutorialCompleteState);
    t.Field("levelState", &TutorialLoadLevel::levelState);
    t.Field("levels", &TutorialLoadLevel::levels);
  });
  // Offers only Complete; TutorialStart and TutorialLoadLevel each have a tutorialCompleteState
  // field.
  r.Register<TutorialCompleteState>("TutorialCompleteState", [](engine::TypeBuilder<TutorialCompleteState>& t) {
    t.Operation("Complete", &TutorialCompleteState::Complete);
  });
}

// Registers types from the shell namespace under bare names, without a "shell" prefix. They
// therefore share one set of names with the puzzle types, and a new type in either namespace needs
// a name not yet taken.
void RegisterSceneFlow(engine::Registry& r) {
  r.Register<shell::Loading>("Loading", [](engine::TypeBuilder<shell::Loading>& t) {
    // As with fields, the exact spelling of the string is the name to call; the C++ method happens
    // to be spelled the same way.
    t.Operation("RelaodLevel", &shell::Loading::RelaodLevel);
    t.Operation("LoadNextLevel", &shell::Loading::LoadNextLevel);
    t.Operation("LoadLevel", &shell::Loading::LoadLevel);
    t.Operation("LoadMenu", &shell::Loading::LoadMenu);
  });
  // Registered for its name alone; it exposes nothing to set or call.
  r.Register<shell::DontDestroyObject>("DontDestroyObject", [](engine::TypeBuilder<shell::DontDestroyObject>&) {});
}

}  // namespace

// The only function here visible outside, since the helpers sit in an unnamed namespace. A new
// component has to be added to one of them, or its name stays unknown to the registry.
void RegisterProgressTypes() {
  // auto& keeps a reference to the shared instance; plain auto would ask for a copy, and the
  // entries would not reach the real registry.
  auto& r = engine::Registry::Instance();
  RegisterSelection(r);
  RegisterWin(r);
  RegisterTutorial(r);
  RegisterSceneFlow(r);
}

}  // namespace puzzle
