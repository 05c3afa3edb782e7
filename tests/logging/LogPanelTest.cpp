// The device console's log panel: switches that keep their stored value, typed filters, what is
// listed and saved, and the rows' colours.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Device.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "logging/CreateUIPanel.h"
#include "logging/DeviceConsole.h"

namespace {

using logging::CreateUIPanel;
using logging::DeviceConsole;

// Runs the panel in a bare engine with a fixed-step clock and a scratch data folder. Tests act
// through the panel and its toggles and then read the result from the console's settings, its
// shown lines or the object tree.
class LogPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AttachDevice(engine, {.dataFolder = scratch.Path()});
    panel = engine.CreateObject("LogPanel")->AddComponent<CreateUIPanel>();
    engine.Step();
    // ConsoleLogQv is static and is read after the step, once the panel has had a frame to build
    // the console.
    console = CreateUIPanel::ConsoleLogQv.get()->GetComponent<DeviceConsole>();
  }
  engine::GameObject* Find(const std::string& path) { return engine.FindPath("ConsoleLogQv/" + path); }
  engine::ui::Toggle* Switch(const std::string& path) { return Find(path)->GetComponent<engine::ui::Toggle>(); }
  // Destroyed switches can still be among the children, so they are skipped; the name prefix
  // leaves out the input field and the "MoreFilters" note.
  int FilterSwitches() {
    int n = 0;
    for (auto* c : Find("settingPanel/Toggle_filter/Label")->children())
      n += !c->IsDestroyed() && c->name().starts_with("Toggle_");
    return n;
  }

  // Declared before the engine and so destroyed after it, which keeps the folder object alive
  // while the engine's objects go away.
  enginetest::ScratchFolder scratch;
  engine::Engine engine{std::make_unique<engine::FixedStepClock>(0.1)};
  CreateUIPanel* panel = nullptr;
  DeviceConsole* console = nullptr;
};

TEST_F(LogPanelTest, ASwitchChangedByTheToolkitFlipsItsValueOnceAndStaysInStep) {
  for (const char* key : {"log", "filter"}) {
    auto* toggle = Switch(std::string("settingPanel/Toggle_") + key);
    // The stored value is read first, so the test does not depend on the defaults of the two
    // switches.
    const bool before = console->SETLOG.Get(key);
    int notified = 0;
    toggle->onValueChanged.Connect([&](bool) { ++notified; });
    toggle->SetIsOn(!toggle->isOn);  // notifies, as a click does
    // A count above one would mean that the panel, while bringing the toggle in step with the
    // stored value, had notified again and could flip the value back.
    EXPECT_EQ(notified, 1) << key;
    EXPECT_EQ(console->SETLOG.Get(key), !before) << key;
    EXPECT_EQ(toggle->isOn, !before) << key;
  }
  // "filter" off hides the filter list with its switch.
  EXPECT_FALSE(Find("settingPanel/Toggle_filter/Label/InputField")->activeSelf());
  EXPECT_FALSE(Find("settingPanel/Toggle_filter/Label/Toggle_Tallimo: ")->activeSelf());
}

TEST_F(LogPanelTest, AFilterTypedInIsAddedOnceWithoutItsLineFeed) {
  // "Tallimo: " is one of the two filters present from the start, so a duplicate, an empty text
  // and a lone line feed all leave the count at two.
  panel->OnFilterEntered("Tallimo: ");
  panel->OnFilterEntered("");
  panel->OnFilterEntered("\n");
  EXPECT_EQ(console->SETFIL.entries().size(), 2u);
  EXPECT_EQ(FilterSwitches(), 2);
  panel->OnFilterEntered("mine\n");
  engine.Step();
  ASSERT_EQ(console->SETFIL.entries().size(), 3u);
  EXPECT_EQ(console->SETFIL.entries().back(), (std::pair<std::string, bool>{"mine", true}));
  EXPECT_EQ(FilterSwitches(), 3);
  EXPECT_TRUE(Switch("settingPanel/Toggle_filter/Label/Toggle_mine")->isOn);
  // Without its line feed this is the same filter as before, so it must not gain a second switch.
  panel->OnFilterEntered("mine");
  engine.Step();
  EXPECT_EQ(FilterSwitches(), 3);
}

TEST_F(LogPanelTest, TheFilterListStopsAtThePanelsRoomAndSaysHowManyMore) {
  for (int k = 0; k < CreateUIPanel::kMaxFilterSwitches + 3; ++k) panel->OnFilterEntered("f" + std::to_string(k));
  engine.Step();
  // The limit applies to the switches and not to the stored filters: the two initial ones plus
  // kMaxFilterSwitches + 3 new ones are all kept.
  EXPECT_EQ(console->SETFIL.entries().size(), std::size_t(CreateUIPanel::kMaxFilterSwitches + 5));
  EXPECT_EQ(FilterSwitches(), CreateUIPanel::kMaxFilterSwitches);
  EXPECT_NE(Find("settingPanel/Toggle_filter/Label/MoreFilters"), nullptr);
}

TEST_F(LogPanelTest, KindsAndFiltersSelectTheLinesAndSaveLogWritesThoseShown) {
  // The first two lines match a filter and the third does not, so the third stays hidden whatever
  // its kind.
  engine::LogInfo("Tallimo: started");
  engine::LogWarning("Tallimo: slow");
  engine::LogInfo("other: noise");
  engine.Step();
  EXPECT_EQ(console->shownLines(), (std::vector<std::string>{"Tallimo: started", "Tallimo: slow"}));
  Switch("settingPanel/Toggle_warning")->SetIsOn(true);  // warnings only
  // No step lies between the switch and this check, so the selection must change at once and not
  // on the next frame.
  EXPECT_EQ(console->shownLines(), std::vector<std::string>{"Tallimo: slow"});
  // With filtering off the "other: " warning gets through, while "other: noise" stays out because
  // it is not a warning.
  Switch("settingPanel/Toggle_filter")->SetIsOn(false);
  engine::LogWarning("other: a warning");
  engine.Step();
  EXPECT_EQ(console->shownLines(), (std::vector<std::string>{"Tallimo: slow", "other: a warning"}));
  const auto rows = Find("ScrollRect/LogContainer")->children();
  // Rows replaced by an earlier selection may linger as destroyed children, so just the live ones
  // are compared with the two shown lines.
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](auto* r) { return !r->IsDestroyed(); }), 2);

  console->SaveLog();
  ASSERT_EQ(console->savedPath(), (scratch / DeviceConsole::kFileName).string());
  std::ifstream in(console->savedPath());
  std::stringstream text;
  text << in.rdbuf();
  // The file holds the current selection, not everything logged, with a line feed after the last
  // line too.
  EXPECT_EQ(text.str(), "Tallimo: slow\nother: a warning\n");
}

TEST(LogItemTest, RowColoursByKind) {
  // LogItem is static and needs no panel, so a plain engine is enough. Kinds 0 and 5 share one
  // colour, and kind 4 is the one opaque row.
  engine::Engine engine;
  const std::pair<int, engine::Color> cases[] = {
      {2, engine::Color::FromBytes(255, 255, 0, 70)}, {3, engine::Color::FromBytes(255, 0, 0, 70)},
      {4, engine::Color::FromBytes(1, 1, 1, 255)},    {6, engine::Color::FromBytes(0, 170, 170, 70)},
      {0, engine::Color::FromBytes(0, 0, 0, 70)},     {5, engine::Color::FromBytes(0, 0, 0, 70)}};
  for (const auto& [typelog, colour] : cases) {
    auto* row = CreateUIPanel::LogItem(engine, typelog);
    EXPECT_EQ(row->GetComponent<engine::ui::Image>()->color, colour) << typelog;
    EXPECT_NE(row->FindChild("TextLoG"), nullptr);
    EXPECT_NE(row->FindChild("TextStackLoG"), nullptr);
  }
}

}  // namespace
