// LabelWordSelector: shows the word for `key` on the Text label of its object, in the current
// language, and follows every language change.
//
//   key       the word to show (see WordKeys.h)
//   arg       replaces "{0}" in the word when not empty ("level_n" with arg "7" shows "Level 7")
//   result    the last looked-up word (with `arg` filled in)
//   isReady   true from the label's first frame on
//   SetKey(k) / SetArg(a)   operations: change what is shown, at once
// A key without a translation ("ERROR!") leaves the label's designed text in place.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace localization {

class LabelWordSelector : public engine::Component {
 public:
  std::string key;
  std::string arg;
  std::string result;
  bool isReady = false;

  void SetKey(std::string value);
  void SetArg(std::string value);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::ui::Text* Label();
  void LookUp();
  void Apply();

  engine::Weak<engine::ui::Text> lab_;
  bool looked_ = false;
  bool subscribed_ = false;
  engine::Event<>::Connection connection_ = 0;
};

}  // namespace localization
