/*
 * Takes a screen-awake hold in Start and gives it back in OnDestroy; holding_ pairs them, so an
 * object destroyed before Start releases nothing.
 */
#include "shell/NeverSleep.h"

#include "engine/Device.h"

namespace shell {

void NeverSleep::Start() {
  if (holding_) return;
  holding_ = true;
  engine::HoldScreenAwake(engine(), true);
}

void NeverSleep::OnDestroy() {
  if (!holding_) return;
  holding_ = false;
  engine::HoldScreenAwake(engine(), false);
}

}  // namespace shell
