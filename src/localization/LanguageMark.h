// LanguageMark: shows `mark` while `code` is the language the words are shown in, so the settings
// panel's language buttons tell which one is chosen.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace localization {

class LanguageMark : public engine::Component {
 public:
  std::string code;
  engine::GameObject* mark = nullptr;

  void Awake() override;
  void OnEnable() override { Show(); }
  void OnDestroy() override;

 private:
  void Show();

  engine::Event<>::Connection connection_ = 0;
  bool subscribed_ = false;
};

}  // namespace localization
