#include "puzzle/CreateCurrentFigure.h"

#include "engine/core/Engine.h"

namespace puzzle {

void CreateCurrentFigure::Clear() {
  IPreviewGenerator* generator = gridPreviewGeneration;
  if (!generator) return;
  for (engine::GameObject* container : generator->PreviewContainers()) {
    if (!container) continue;
    // A copy: detaching changes the list. Detached at once, so a Create in the same frame finds
    // the containers empty although destruction waits for the end of the frame; deactivated
    // first, so that leaving an inactive container does not wake the doomed cell.
    const std::vector<engine::GameObject*> children = container->children();
    for (engine::GameObject* child : children) {
      child->SetActive(false);
      child->SetParent(nullptr);
      engine().Destroy(child);
    }
  }
}

void CreateCurrentFigure::Create() {
  Clear();
  IPreviewGenerator* generator = gridPreviewGeneration;
  FigureToMatrix* source = figureToaMatrix;
  if (!generator || !source) return;
  const TriangleList figure = source->GetMatrixFigure();
  if (!figure.empty()) generator->Create(figure);
}

}  // namespace puzzle
