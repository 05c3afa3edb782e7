/*
 * Binds the grid, preview, camera-sizing and touch components to the engine's registry under
 * string names. Each Register call passes a function that fills a builder with the type's fields,
 * operations and events as member pointers. The strings are separate from the C++ identifiers, so
 * renaming a member does not change its registered name. Members left out here, such as the
 * matrices, cannot be reached through these bindings.
 */
#include "puzzle/GridTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Selectable.h"
#include "puzzle/DesktopControls.h"
#include "puzzle/GridClear.h"
#include "puzzle/GridGeneration.h"
#include "puzzle/GridMove.h"
#include "puzzle/GridPreviewGeneration.h"
#include "puzzle/GridZoom.h"
#include "puzzle/PreviewCemeraSize.h"
#include "puzzle/PreviewGridSize.h"
#include "puzzle/RenderCameraSize.h"
#include "puzzle/RenderGrid.h"
#include "puzzle/TouchState.h"
#include "puzzle/TriangleState.h"

namespace puzzle {

void RegisterGridTypes() {
  auto& r = engine::Registry::Instance();

  // trianglesMatrix is left out because Init creates it at run time; other components receive it
  // through createEvent.
  r.Register<GridGeneration>("GridGeneration", [](engine::TypeBuilder<GridGeneration>& t) {
    t.Field("parent", &GridGeneration::parent);
    t.Field("triangleTemplate", &GridGeneration::triangleTemplate);
    // Init raises negative values of either count to 0, which gives an empty grid.
    t.Field("countColumn", &GridGeneration::countColumn);
    t.Field("countLine", &GridGeneration::countLine);
    // The number given to the next cell: a value of 0 names the first one "Triangle_0".
    t.Field("indexName", &GridGeneration::indexName);
    t.Field("direction", &GridGeneration::direction);  // state: every grid starts with Right
    t.Operation("Init", &GridGeneration::Init);
    t.Operation("Generation", &GridGeneration::Generation);
    t.Event("createEvent", &GridGeneration::createEvent);
  });

  r.Register<GridPreviewGeneration>("GridPreviewGeneration", [](engine::TypeBuilder<GridPreviewGeneration>& t) {
    t.Field("grid", &GridPreviewGeneration::grid);
    t.Field("triangleTemplate", &GridPreviewGeneration::triangleTemplate);
    // GetSize overwrites both counts from the figure, so values set here last only until the first
    // Create with a figure.
    t.Field("countColumn", &GridPreviewGeneration::countColumn);
    t.Field("countLine", &GridPreviewGeneration::countLine);
    t.Field("indexName", &GridPreviewGeneration::indexName);
    // The cast picks the overload that takes a figure; the class has a second Create for single
    // cells, so the bare name would be ambiguous. GetSize and Generation are not offered on their
    // own, which keeps their order inside Create.
    t.Operation("Create", static_cast<void (GridPreviewGeneration::*)(const TriangleList&)>(&GridPreviewGeneration::Create));
  });

  r.Register<GridClear>("GridClear", [](engine::TypeBuilder<GridClear>& t) {
    t.Field("clearMaterial", &GridClear::clearMaterial);
    // May stay null: Clear then still repaints the cells but records no undo step.
    t.Field("triangleState", &GridClear::triangleState);
    // The way the matrix gets in, as it is not a field here; until this has run, Clear returns
    // without doing anything.
    t.Operation("SetMatrix", &GridClear::SetMatrix);
    t.Operation("Clear", &GridClear::Clear);
  });

  r.Register<RenderGrid>("RenderGrid", [](engine::TypeBuilder<RenderGrid>& t) {
    t.Field("cam", &RenderGrid::cam);
    t.Operation("ActiveRender", &RenderGrid::ActiveRender);
    t.Operation("DeactiveRender", &RenderGrid::DeactiveRender);
  });

  // Fields only: no operation or event of this type can be connected by name.
  r.Register<RenderCameraSize>("RenderCameraSize", [](engine::TypeBuilder<RenderCameraSize>& t) {
    t.Field("grid", &RenderCameraSize::grid);
    t.Field("startCameraSize", &RenderCameraSize::startCameraSize);
    t.Field("currentCameraSize", &RenderCameraSize::currentCameraSize);
    t.Field("cam", &RenderCameraSize::cam);
  });

  r.Register<PreviewCemeraSize>("PreviewCemeraSize", [](engine::TypeBuilder<PreviewCemeraSize>& t) {
    t.Field("startCameraSize", &PreviewCemeraSize::startCameraSize);
    t.Field("currentCameraSize", &PreviewCemeraSize::currentCameraSize);
    t.Field("cam", &PreviewCemeraSize::cam);
    t.Field("countColumn", &PreviewCemeraSize::countColumn);
    t.Field("countLine", &PreviewCemeraSize::countLine);
    t.Operation("SetFigure", &PreviewCemeraSize::SetFigure);
  });

  r.Register<PreviewGridSize>("PreviewGridSize", [](engine::TypeBuilder<PreviewGridSize>& t) {
    t.Field("previewGrid", &PreviewGridSize::previewGrid);
    t.Field("grid", &PreviewGridSize::grid);
    t.Field("factor", &PreviewGridSize::factor);
  });

  r.Register<TouchState>("TouchState", [](engine::TypeBuilder<TouchState>& t) {
    t.Field("valueZoomDetect", &TouchState::valueZoomDetect);
    t.Field("valueMoveDetect", &TouchState::valueMoveDetect);
    t.Field("valueDrawDetect", &TouchState::valueDrawDetect);
    t.Field("activeDraw", &TouchState::activeDraw);
    t.Field("activeMove", &TouchState::activeMove);
    t.Field("activeZoom", &TouchState::activeZoom);
    t.Field("cam", &TouchState::cam);
    // State, registered so that it prints.
    t.Field("isDraw", &TouchState::isDraw);
    t.Field("currentZoomDelta", &TouchState::currentZoomDelta);
    t.Field("zoomDelta", &TouchState::zoomDelta);
    t.Field("currentMoveDelta", &TouchState::currentMoveDelta);
    t.Field("moveDelta", &TouchState::moveDelta);
    t.Field("countGetValueZoom", &TouchState::countGetValueZoom);
    t.Field("countGetValueMove", &TouchState::countGetValueMove);
    t.Field("downPosition", &TouchState::downPosition);
    t.Field("upPosition", &TouchState::upPosition);
    // The argument types must fit the connected operations: GridZoom's SetDelta takes one float,
    // GridMove's SetDelta a two-component vector.
    t.Event("zoomEvent", &TouchState::zoomEvent);
    t.Event("moveEvent", &TouchState::moveEvent);
    t.Event("runDrawEvent", &TouchState::runDrawEvent);
    t.Event("endDrawEvent", &TouchState::endDrawEvent);
    t.Event("selectTransformEvent", &TouchState::selectTransformEvent);
  });

  r.Register<GridMove>("GridMove", [](engine::TypeBuilder<GridMove>& t) {
    t.Field("grid", &GridMove::grid);
    t.Field("xMin", &GridMove::xMin);
    t.Field("xMax", &GridMove::xMax);
    t.Field("yMin", &GridMove::yMin);
    t.Field("yMax", &GridMove::yMax);
    // State rather than a setting: GridMove's Start replaces it with the grid's current offset, so
    // a value set before Start does not last.
    t.Field("position", &GridMove::position);
    // Share of the remaining distance covered per second of frame time, capped at all of it: with
    // speed 10, a frame of 0.02 s covers a fifth and one of 0.1 s or longer arrives at once.
    t.Field("speed", &GridMove::speed);
    t.Field("cam", &GridMove::cam);
    t.Operation("SetDelta", &GridMove::SetDelta);
  });

  r.Register<DesktopControls>("DesktopControls", [](engine::TypeBuilder<DesktopControls>& t) {
    t.Field("touchState", &DesktopControls::touchState);
    t.Field("undoButton", &DesktopControls::undoButton);
    t.Field("redoButton", &DesktopControls::redoButton);
    t.Field("colorButtons", &DesktopControls::colorButtons);
    t.Field("goalButton", &DesktopControls::goalButton);
    t.Field("blockers", &DesktopControls::blockers);
    t.Field("wheelStep", &DesktopControls::wheelStep);
    // Both events bear the same names as TouchState's but belong to this type's own builder, so
    // each source is connected separately.
    t.Event("moveEvent", &DesktopControls::moveEvent);
    t.Event("zoomEvent", &DesktopControls::zoomEvent);
  });

  r.Register<GridZoom>("GridZoom", [](engine::TypeBuilder<GridZoom>& t) {
    t.Field("grid", &GridZoom::grid);
    t.Field("minScale", &GridZoom::minScale);
    t.Field("maxScale", &GridZoom::maxScale);
    // Written by GridZoom's SetDelta and not read there, so setting it does not change the zoom;
    // the scale of each rectangle does.
    t.Field("currentScale", &GridZoom::currentScale);
    t.Field("sensitivity", &GridZoom::sensitivity);
    t.Operation("SetDelta", &GridZoom::SetDelta);
  });
}

}  // namespace puzzle
