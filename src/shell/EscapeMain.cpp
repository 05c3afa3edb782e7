/*
 * Polls for the key each frame, filters the components down to enabled ones and passes the press
 * to a single winner.
 */
#include "shell/EscapeMain.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "shell/Escape.h"

namespace shell {

namespace {
template <class T>
std::vector<T*> Live(const engine::Engine& engine) {
  std::vector<T*> live = engine.FindObjectsOfType<T>();
  std::erase_if(live, [](const T* c) { return !c->isActiveAndEnabled(); });
  return live;
}
}  // namespace

void EscapeMain::Update() {
  const engine::Input* input = engine::Input::Of(engine());
  if (!input || !input->GetKeyDown(engine::KeyCode::Escape)) return;
  // Reading front() relies on this component being live, and so in the list, while its Update
  // runs.
  if (Live<EscapeMain>(engine()).front() != this) return;

  std::vector<Escape*> escapes = Live<Escape>(engine());
  if (escapes.empty()) return;
  // Stable, so ties keep the order found: priorities 1, 5, 5 give the first 5.
  std::stable_sort(escapes.begin(), escapes.end(), [](const Escape* a, const Escape* b) { return a->priority > b->priority; });
  Escape* first = escapes.front();
  engine::LogInfo(first->gameObject().name());
  first->OnEscape();
}

}  // namespace shell
