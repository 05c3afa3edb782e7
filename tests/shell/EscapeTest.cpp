// The back key: the live Escape with the highest priority reacts, once per press.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ShellScene.h"
#include "engine/LogCapture.h"
#include "engine/ui/Selectable.h"
#include "shell/Escape.h"
#include "shell/EscapeMain.h"

namespace {

using shell::Escape;

class BackKey : public shelltest::ShellScene {
 protected:
  void SetUp() override { engine.CreateObject("Main")->AddComponent<shell::EscapeMain>(); }

  Escape* AddEscape(const std::string& name, int priority) {
    auto* e = engine.CreateObject(name)->AddComponent<Escape>();
    e->priority = priority;
    // The name is captured by copy: the parameter is a reference, often to a temporary such as "E"
    // + std::to_string(k), and the listener runs long after that is gone.
    e->escEvent.Connect([this, name] { reactions.push_back(name); });
    return e;
  }

  std::vector<std::string> reactions;
};

using Strings = std::vector<std::string>;

struct PriorityCase {
  const char* label;
  std::vector<int> priorities;  // in creation order, named E0, E1, …
  Strings reacting;
};
void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.label; }

class BackKeyPriority : public BackKey, public ::testing::WithParamInterface<PriorityCase> {};

}  // namespace

TEST_P(BackKeyPriority, OnlyTheHighestPriorityReacts) {
  const auto& c = GetParam();
  // Names follow creation order, so priorities {1, 5} give E0 the 1 and E1 the 5, and E1 is
  // expected to react.
  for (std::size_t k = 0; k < c.priorities.size(); ++k) AddEscape("E" + std::to_string(k), c.priorities[k]);
  Frames(2);
  EXPECT_TRUE(reactions.empty()) << "no key, no reaction";

  // Capturing starts after the idle frames, so the log compared below holds only what the press
  // caused.
  enginetest::LogCapture log;
  PressBack();
  Frames(1);
  EXPECT_EQ(reactions, c.reacting);
  EXPECT_EQ(log.Of(engine::LogType::Log), c.reacting) << "the reacting object's name is logged";

  Frames(3);
  EXPECT_EQ(reactions, c.reacting) << "one press, one reaction";
}

// In {2, 7, 7, 1} E1 and E2 share the top value and E1 wins as the earlier one. The negative case
// guards the start of the search: with a best value beginning at 0, neither -4 nor -2 would ever
// be picked.
INSTANTIATE_TEST_SUITE_P(Cases, BackKeyPriority,
                         ::testing::Values(PriorityCase{"LowThenHigh", {1, 5}, {"E1"}},
                                           PriorityCase{"HighThenLow", {5, 1}, {"E0"}},
                                           PriorityCase{"TieKeepsTheFirstFound", {3, 3}, {"E0"}},
                                           PriorityCase{"TieBelowTheTop", {2, 7, 7, 1}, {"E1"}},
                                           PriorityCase{"Negative", {-4, -2}, {"E1"}},
                                           PriorityCase{"NoEscape", {}, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BackKey, InactiveOrDisabledEscapesAreNotLive) {
  AddEscape("Low", 1);
  // Hidden (9) and Off (8) both outrank Low (1), so Low can react only if the other two are
  // skipped altogether. One has its whole object inactive, the other just its component disabled.
  engine::GameObject* hidden = &AddEscape("Hidden", 9)->gameObject();
  hidden->SetActive(false);
  AddEscape("Off", 8)->SetEnabled(false);
  PressBack();
  Frames(1);
  EXPECT_EQ(reactions, (Strings{"Low"}));
}

TEST_F(BackKey, TheEscapeButtonIsClickedAfterTheEventWhenItCouldBePressed) {
  engine::GameObject* b = engine.CreateObject("Close");
  auto* button = b->AddComponent<engine::ui::Button>();
  button->onClick.Connect([this] { reactions.push_back("click"); });
  AddEscape("Dialog", 0)->button = button;

  PressBack();
  Frames(1);
  EXPECT_EQ(reactions, (Strings{"Dialog", "click"}));

  // A press cannot reach a non-interactable or hidden button, so neither does the back key.
  button->interactable = false;
  // This press and the next each add a "Dialog" but no "click", which gives the four entries
  // expected at the end.
  PressBack();
  Frames(1);
  // Made interactable again, so that in the next press being hidden is the only thing that blocks
  // the click.
  button->interactable = true;
  b->SetActive(false);
  PressBack();
  Frames(1);
  EXPECT_EQ(reactions, (Strings{"Dialog", "click", "Dialog", "Dialog"}));
}

TEST_F(BackKey, ASecondEscapeMainDoesNotDoubleTheReaction) {
  // SetUp already made one EscapeMain, so two of them are present for the same press, and the
  // reaction must still be recorded once.
  engine.CreateObject("Main2")->AddComponent<shell::EscapeMain>();
  AddEscape("Only", 0);
  PressBack();
  Frames(1);
  EXPECT_EQ(reactions, (Strings{"Only"}));
}

TEST_F(BackKey, OnTheMainScreenItClicksTheExitButtonWhichQuits) {
  // The scene text holds no EscapeMain, so the press relies on the one from SetUp. It goes from
  // the Escape to its button, and from that button's onClick to ApplicationQuit on the Exit
  // component.
  Load(R"({"objects": [
    {"name": "Back", "components": [{"type": "Escape", "priority": 0, "button": {"object": "ExitButton"}}]},
    {"name": "ExitButton", "rect": {}, "components": [
      {"type": "Image"}, {"type": "Exit"},
      {"type": "Button", "onClick": [{"target": "ExitButton", "component": "Exit", "call": "ApplicationQuit"}]}]}]})");
  Frames(1);
  EXPECT_FALSE(engine.quitRequested());
  enginetest::LogCapture log;
  PressBack();
  Frames(1);
  EXPECT_TRUE(engine.quitRequested());
  // The order matters: the reacting Escape logs its name before its button is clicked, and only
  // that click leads to "EXIT".
  EXPECT_EQ(log.Of(engine::LogType::Log), (Strings{"Back", "EXIT"}));
}
