/*
 * Keeps a Text label showing the translated word for a key. Start looks the word up and subscribes
 * to language changes; after that a change, SetKey or SetArg looks it up again and writes it at
 * once. Update re-applies the stored result each frame without a new lookup, so text written by
 * other code gets replaced.
 */
#include "localization/LabelWordSelector.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "localization/WordTable.h"
#include "localization/Words.h"

namespace localization {

void LabelWordSelector::Awake() { Words::UseResources(engine().resources()); }

void LabelWordSelector::Start() {
  connection_ = Words::onLanguageChanged.Connect([this] {
    LookUp();
    Apply();
  });
  subscribed_ = true;
  LookUp();
}

void LabelWordSelector::Update() {
  Apply();
  isReady = true;
}

void LabelWordSelector::OnDestroy() {
  if (subscribed_) Words::onLanguageChanged.Disconnect(connection_);
  subscribed_ = false;
}

void LabelWordSelector::SetKey(std::string value) {
  key = std::move(value);
  if (!subscribed_) return;  // Start looks it up
  LookUp();
  Apply();
}

void LabelWordSelector::SetArg(std::string value) {
  arg = std::move(value);
  if (!subscribed_) return;
  LookUp();
  Apply();
}

engine::ui::Text* LabelWordSelector::Label() {
  // The search runs once even when it finds nothing, so a Text added later is not picked up.
  if (!looked_) {
    lab_ = gameObject().GetComponent<engine::ui::Text>();
    looked_ = true;
  }
  return lab_.get();
}

void LabelWordSelector::LookUp() {
  result = Words::GetWords(key);
  if (result != kNoWord && !arg.empty()) result = FillPattern(result, arg);
}

void LabelWordSelector::Apply() {
  engine::ui::Text* label = Label();
  if (label && result != kNoWord && label->text != result) label->text = result;
}

}  // namespace localization
