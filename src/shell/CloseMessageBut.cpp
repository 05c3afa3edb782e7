/*
 * Passes a click on to the message manager, if one exists.
 */
#include "shell/CloseMessageBut.h"

#include "ads/Internet.h"

namespace shell {

void CloseMessageBut::ShowMessage() {
  if (auto* manager = ads::InternetCheckerMessageManager::Instance(engine())) manager->CloseMessage();
}

}  // namespace shell
