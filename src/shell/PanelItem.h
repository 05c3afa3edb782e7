// One entry of the panel manager's list: a panel and the key it is opened by.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace shell {

class Panel;

class PanelItem : public engine::Component {
 public:
  Panel* panel = nullptr;
  std::string key;
};

}  // namespace shell
