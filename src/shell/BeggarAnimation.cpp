#include "shell/BeggarAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace shell {

std::vector<int> BeggarAnimation::Cycle(int count) {
  std::vector<int> order;
  for (int k = 0; k < count; ++k) order.push_back(k);
  for (int k = count - 2; k >= 2; --k) order.push_back(k);
  return order;
}

void BeggarAnimation::Start() {
  started_ = true;
  Run();
}

// The first enable comes before Start, which begins the loop; later ones begin it again.
void BeggarAnimation::OnEnable() {
  if (started_) Run();
}

void BeggarAnimation::OnDisable() { StopAllTasks(); }

void BeggarAnimation::Run() {
  StopAllTasks();
  if (images.empty()) return;
  if (!image) image = gameObject().GetComponent<engine::ui::Image>();
  if (!image) {
    engine::LogWarning("BeggarAnimation on \"" + gameObject().Path() + "\": no Image");
    return;
  }
  StartTask(Loop());
}

engine::Task BeggarAnimation::Loop() {
  const engine::Weak<engine::ui::Image> target(image);
  for (;;) {
    const std::vector<int> cycle = Cycle(static_cast<int>(images.size()));
    if (cycle.empty()) co_return;  // the list was emptied meanwhile
    for (int k : cycle) {
      engine::ui::Image* img = target.get();
      if (!img) co_return;
      // The list may have shrunk since the cycle was built.
      if (static_cast<std::size_t>(k) < images.size()) img->sprite = images[static_cast<std::size_t>(k)];
      co_await engine::WaitForSeconds{delay};
    }
  }
}

}  // namespace shell
