// TutorialMain: the guided first level. Steps in order: 0 top faces, 1 left faces, 2 right faces
// (each opened by its colour button, with only its cells accepting paint), 3 moving the grid,
// 4 zooming it. The level cannot be won while the tutorial runs.
//
//   SetMatrix(matrix)        the playing grid (grid generator's createEvent)
//   Init()                   from TutorialStart, once: isRun, colour button 1 alone usable, its mask,
//                            every cell closed, win checks off
//   InitStep0/1/2()          bound to colour buttons 1, 2, 3: once each while running, opens only
//                            the cells of topTriangles / leftTriangles / rightTriangles
//   DrawTriangle(cell)       the painter's selectTransformEvent: counts cells painted since the last
//                            step start; the count reaching a started step's list length finishes it
//                            (a started step stays started, so its test repeats on later cells)
//   Move(delta)              the touch input's moveEvent: 1000 pixels of moving open step 4
//   Zoom(value)              the touch input's zoomEvent: in step 4, kZoomDistance units of zooming
//                            (three wheel notches, or one short pinch) end the tutorial: the hand
//                            goes and endTutorial is raised, once
//   Skip()                   the Skip button (and the back key while it shows): the tutorial ends
//                            where it is, every control, cell and gesture opens, the win check is
//                            on again, and skipEvent is raised (stores the tutorial as complete)
//   Progress()               the share done of the lesson under way (0..1), or -1 between lessons;
//                            each frame it fills progressFill, shown with progressBar
//   skipButton, progressBar  shown while the tutorial runs
//   End()                    the animator's End()
//   IsTop/IsLeft/IsRight(i, j)   the cell is in that step's list
//
// During a painting lesson only its own cells are lit: every other cell shows its Triangle's shade.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "puzzle/Triangle.h"

namespace engine::ui {
class Image;
}

namespace puzzle {

class TouchState;
class TutorialAnimator;
class TutorialControllerUI;
class WinState;

class TutorialMain : public engine::Component {
 public:
  bool isRun = false;
  WinState* winState = nullptr;
  TouchState* touchState = nullptr;
  engine::GameObject* colorButton_1 = nullptr;
  engine::GameObject* colorButton_2 = nullptr;
  engine::GameObject* colorButton_3 = nullptr;
  bool readyStep0 = false, readyStep1 = false, readyStep2 = false, readyStep3 = false, readyStep4 = false;
  bool isInit0 = false, isInit1 = false, isInit2 = false, isInit3 = false, isInit4 = false;
  TutorialAnimator* tutorialAnimator = nullptr;
  TutorialControllerUI* tutorialControllerUI = nullptr;
  std::vector<TriangleCoordinate> topTriangles;
  std::vector<TriangleCoordinate> leftTriangles;
  std::vector<TriangleCoordinate> rightTriangles;
  CellMatrixRef matrix;
  int countDrawTriangle = -1;
  engine::Event<> endTutorial;
  engine::Event<> skipEvent;
  engine::GameObject* skipButton = nullptr;
  engine::GameObject* progressBar = nullptr;
  engine::ui::Image* progressFill = nullptr;
  float distanceMove = 0;
  float distanceZoom = 0;

  static constexpr float kMoveDistance = 1000;
  // A wheel notch is 50 units: three notches, or a pinch spreading the fingers by about 150 pixels.
  static constexpr float kZoomDistance = 120;

  void SetMatrix(const CellMatrixRef& cells) { matrix = cells; }
  void Init();
  void InitStep0();
  void InitStep1();
  void InitStep2();
  void InitStep3();
  void InitStep4();
  void DrawTriangle(engine::GameObject* triangle);
  void Move(engine::Vec2 delta);
  void Zoom(float value);
  void End();
  void Skip();
  float Progress() const;
  void Update() override;

  bool IsTop(int i, int j) const { return Contains(topTriangles, i, j); }
  bool IsLeft(int i, int j) const { return Contains(leftTriangles, i, j); }
  bool IsRight(int i, int j) const { return Contains(rightTriangles, i, j); }
  bool ended() const { return ended_; }  // endTutorial was raised

 private:
  static bool Contains(const std::vector<TriangleCoordinate>& list, int i, int j);
  // Each cell of the matrix accepts paint exactly when open(i, j).
  template <class Open>
  void SetCellsActive(Open&& open);
  // Dims every cell for which dim(i, j) holds with its shade, and lights the others.
  template <class Dim>
  void SetCellsDimmed(Dim&& dim);
  bool StartPaintStep(bool& isInit);

  bool ended_ = false;
};

}  // namespace puzzle
