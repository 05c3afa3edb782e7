/*
 * Builds the log viewer's whole object tree once, in Start, and then keeps its widgets in step
 * with the console's two switch maps. Start hangs the list, its scroll bar, the resize handle and
 * the settings panel on one canvas, and adds the DeviceConsole before the switches because their
 * keys and states are read from its maps. After that, control comes from widget callbacks: a
 * switch or a typed filter changes a map, the affected widgets are adjusted, and the console's
 * Refresh redraws the rows. Callbacks hold weak references and test them first, since a widget can
 * outlive what it acts on. LogItem is the one piece the console calls back into, once per listed
 * line.
 */
#include "logging/CreateUIPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "logging/DeviceConsole.h"

namespace logging {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Shared by the list and its resize handle, so that both start out agreeing on where the lower
// left corner is.
constexpr Vec2 kViewSize{500, 250};

// Creates a child placed by anchors. With equal anchors `size` is the object's real size; with
// stretched anchors it is added to the anchored span, so {0,0}-{1,1} with {-50,-50} leaves a
// margin of 25 on each side. `position` places the pivot, which is the centre unless given.
GameObject* Node(engine::Engine& e, const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                 Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  GameObject* o = e.CreateObject(name, parent);
  auto& r = o->AddRect();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return o;
}

// `raycastTarget` decides whether the image catches the pointer; purely decorative images pass
// false so they do not cover what lies behind them.
ui::Image* AddImage(GameObject* o, Color color, bool raycastTarget) {
  auto* image = o->AddComponent<ui::Image>();
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

// Returns the component so that callers can turn off its raycastTarget in the same statement,
// which keeps a caption from taking the click meant for its button or switch.
ui::Text* AddText(GameObject* o, const std::string& text, float size, bool bold, Color color, ui::TextAnchor align) {
  auto* t = o->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->color = color;
  t->alignment = align;
  return t;
}

const Color kBlack = Color::FromBytes(0, 0, 0);

// A labelled switch "Toggle_<key>" (a grey box with a black check mark, the key beside it).
ui::Toggle* AddSwitch(engine::Engine& e, GameObject* parent, const std::string& key, bool on, Vec2 anchor,
                      Vec2 position) {
  GameObject* sw = Node(e, "Toggle_" + key, parent, anchor, anchor, position, {30, 30});
  // The box is the switch's one pointer target: the check mark and the label are both made
  // transparent to the pointer.
  GameObject* box = Node(e, "Background", sw, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* boxImage = AddImage(box, Color::FromBytes(200, 200, 200), true);
  GameObject* mark = Node(e, "Checkmark", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  AddImage(mark, kBlack, false);
  // The pivot at the left edge makes the text start 50 right of the switch's centre, whatever its
  // width. A switch at x = 40 has its label running from 90 to 180.
  GameObject* label = Node(e, "Label", sw, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {90, 30}, {0, 0.5f});
  AddText(label, key, 16, false, kBlack, ui::TextAnchor::MiddleLeft)->raycastTarget = false;
  auto* toggle = sw->AddComponent<ui::Toggle>();
  // Set here, before a caller connects onValueChanged, so the initial state does not reach a
  // handler that would flip the stored value.
  toggle->isOn = on;
  toggle->checkmark = mark;
  toggle->targetGraphic = boxImage;
  return toggle;
}

// The list's size follows a drag of its lower-left handle (the list is anchored at the top right,
// so a drag to the left and down makes it wider and taller).
class ConsoleScaleHandle : public engine::Component, public engine::IPointerHandler {
 public:
  void OnDrag(const engine::PointerEventData& data) override {
    // The view is found through the process-wide weak reference, so a drag arriving after the list
    // is gone does nothing.
    GameObject* view = CreateUIPanel::ScrollRect.get();
    if (!view || !gameObject().rect()) return;
    auto& r = *view->rect();
    const Vec2 before = r.sizeDelta;
    // The list cannot be made smaller than 100 x 60, however far the handle is dragged.
    r.sizeDelta = {std::max(100.f, before.x - data.canvasDelta.x), std::max(60.f, before.y + data.canvasDelta.y)};
    // The view is anchored at the canvas's upper right with a central pivot, so offsetting it by
    // half its size keeps that corner fixed: 500 x 250 gives (-250, -125), the position Start
    // uses.
    r.anchoredPosition = {-r.sizeDelta.x / 2, -r.sizeDelta.y / 2};
    // Puts the centre of the 30 x 30 handle 15 inside the list's lower left corner, e.g. (-485,
    // -235) for 500 x 250. It is computed from the clamped size, so the handle stays on the corner
    // when the minimum is reached.
    gameObject().rect()->anchoredPosition = {15 - r.sizeDelta.x, 15 - r.sizeDelta.y};
  }
};

}  // namespace

// The numbers are a private contract with LogItem, which picks the row colour from them; a new
// value needs a branch there or the row comes out grey.
int CreateUIPanel::TypeLog(engine::LogType kind) {
  switch (kind) {
    case engine::LogType::Warning: return 2;
    case engine::LogType::Error: return 3;
    case engine::LogType::Exception: return 4;
    case engine::LogType::Assert: return 6;
    case engine::LogType::Log: return 0;
  }
  // Reached only by a value outside the enumerators, which is then treated like a plain log line.
  return 0;
}

// Makes an empty row without a parent. DeviceConsole::AddRow attaches it to the list and finds the
// two texts by the names "TextLoG" and "TextStackLoG", so those names must match on both sides.
GameObject* CreateUIPanel::LogItem(engine::Engine& engine, int typelog) {
  Color color = Color::FromBytes(0, 0, 0, 70);
  if (typelog == 2) color = Color::FromBytes(255, 255, 0, 70);
  else if (typelog == 3) color = Color::FromBytes(255, 0, 0, 70);
  else if (typelog == 4) color = Color::FromBytes(1, 1, 1, 255);
  else if (typelog == 6) color = Color::FromBytes(0, 170, 170, 70);
  GameObject* row = Node(engine, "UILoG", nullptr, {0, 0}, {0, 0}, {0, 0}, {500, 30});
  AddImage(row, color, false);
  auto* layout = row->AddComponent<ui::VerticalLayout>();
  layout->childControlWidth = true;
  // The height comes from the row's contents rather than from the 30 given above, which lets long
  // messages and an opened stack trace take the room they need.
  row->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::FitMode::PreferredSize;
  auto* button = row->AddComponent<ui::Button>();
  const Color green = Color::FromBytes(0, 255, 0);
  GameObject* text = Node(engine, "TextLoG", row, {0, 0}, {0, 0}, {0, 0}, {500, 24});
  AddText(text, "", 16, true, green, ui::TextAnchor::MiddleLeft)->raycastTarget = false;
  GameObject* stack = Node(engine, "TextStackLoG", row, {0, 0}, {0, 0}, {0, 0}, {500, 24});
  AddText(stack, "", 16, true, green, ui::TextAnchor::MiddleLeft)->raycastTarget = true;
  // The callback refers to the stack text weakly, so it does not use the object once that has been
  // destroyed.
  engine::Weak<GameObject> stackRef = stack;
  button->onClick.Connect([stackRef] {
    if (GameObject* s = stackRef.get()) s->SetActive(!s->activeSelf());
  });
  return row;
}

// The order matters: the container exists before the console that fills it, the console before the
// switches that read SETLOG, and the "filter" switch before BuildFilterList, which hangs its
// widgets on that switch's label.
void CreateUIPanel::Start() {
  engine::Engine& e = engine();
  // 1. the canvas
  GameObject* canvas = e.CreateObject("ConsoleLogQv");
  canvas->AddRect();
  auto* panelCanvas = canvas->AddComponent<ui::Canvas>();
  panelCanvas->sortOrder = 33;
  panelCanvas->landscape = true;  // anchored to the corners and the edges: right on either canvas
  ConsoleLogQv = canvas;
  // 2. the list's view
  GameObject* view = Node(e, "ScrollRect", canvas, {1, 1}, {1, 1}, {-250, -125}, kViewSize);
  AddImage(view, Color{0, 0, 0, 0.3f}, false);
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  ScrollRect = view;
  // 3. its content
  GameObject* container = Node(e, "LogContainer", view, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0.5f, 0});
  auto* list = container->AddComponent<ui::VerticalLayout>();
  list->childControlWidth = true;
  container->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::FitMode::PreferredSize;
  scroll->content = container;
  LogContainer = container;
  // 4. the scroll bar
  // (its handle follows the list and, while the rows take pointer input, drags it)
  GameObject* bar = Node(e, "Scrollbar", view, {1, 0}, {1, 1}, {-4, 0}, {8, 0});
  GameObject* area = Node(e, "SlidingArea", bar, {0, 0}, {1, 1}, {0, 0}, {-5, -5});
  GameObject* handle = Node(e, "Handle", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 5});
  // Created without pointer input; the end of Start and OnSettingSwitch set it from the "active"
  // switch.
  handle_ = AddImage(handle, Color{0, 1, 0, 0.5f}, false);
  auto* scrollbar = bar->AddComponent<ui::Scrollbar>();
  scrollbar->handle = handle;
  scroll->verticalScrollbar = scrollbar;
  // 5. the resize handle on the list's lower left corner
  GameObject* scale = Node(e, "ScaleWindows", canvas, {1, 1}, {1, 1}, {15 - kViewSize.x, 15 - kViewSize.y}, {30, 30});
  // Fully transparent but a raycast target: the image is there only to give the drag something to
  // hit.
  AddImage(scale, Color{1, 1, 1, 0}, true);
  scale->AddComponent<ConsoleScaleHandle>();
  ScaleWindows = scale;
  // 6. the settings button, just below the list's lower right corner
  GameObject* settings = Node(e, "BtnSetting", view, {1, 0}, {1, 0}, {-15, -30}, {30, 30}, {0.5f, 0});
  AddImage(settings, Color::White(), true);
  // 7. the console
  console_ = canvas->AddComponent<DeviceConsole>();
  // Until this is set the console's AddRow and Refresh return at once, so no row can be built
  // without a parent.
  console_->logContainer = container;
  // 8. the settings panel
  GameObject* panel = Node(e, "settingPanel", canvas, {0, 0}, {1, 1}, {0, 0}, {-50, -50});
  AddImage(panel, Color::White(), true);
  SettingPanel = panel;
  engine::Weak<GameObject> panelRef = panel;
  settings->AddComponent<ui::Button>()->onClick.Connect([panelRef] {
    if (GameObject* p = panelRef.get()) p->SetActive(true);
  });
  // 9. headings
  AddText(Node(e, "LogTypesHeading", panel, {0, 1}, {0, 1}, {80, -30}, {110, 30}), "Типы логов", 16, true, kBlack,
          ui::TextAnchor::MiddleCenter)->raycastTarget = false;
  AddText(Node(e, "MoreHeading", panel, {0.5f, 1}, {0.5f, 1}, {0, -30}, {150, 30}), "Дополнительно", 16, true, kBlack,
          ui::TextAnchor::MiddleCenter)->raycastTarget = false;
  // 10. one switch per SETLOG entry: five on the left, the rest on the right
  const auto entries = console_->SETLOG.entries();
  // With the eight entries of SETLOG, indices 0 to 4 go left at y = -60 down to -180, and 5 to 7
  // go right at -60 to -120. "filter", index 7, is the lowest on the right, which leaves the space
  // below it for the filter switches.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& [key, value] = entries[i];
    const bool left = i < 5;
    const float ax = left ? 0.f : 0.5f;
    const float x = left ? 40.f : -80.f;
    const float y = -60.f - 30.f * float(left ? i : i - 5);
    auto* toggle = AddSwitch(e, panel, key, value, {ax, 1}, {x, y});
    engine::Weak<ui::Toggle> toggleRef = toggle;
    engine::Weak<CreateUIPanel> self = this;
    // The key is captured by value because the loop's entries are gone once Start returns. The new
    // state passed by the toolkit is ignored: OnSettingSwitch derives it from the map.
    toggle->onValueChanged.Connect([self, toggleRef, key = key](bool) {
      if (self.get() && toggleRef.get()) self.get()->OnSettingSwitch(key, *toggleRef.get());
    });
    // Remembered as the parent of everything BuildFilterList creates.
    if (key == "filter") filterLabel_ = toggle->gameObject().FindChild("Label");
  }
  // 11. and 12. close and save
  GameObject* close = Node(e, "BtnClose", panel, {1, 1}, {1, 1}, {-15, -15}, {30, 30});
  AddImage(close, Color::FromBytes(220, 220, 220), true);
  AddText(Node(e, "Text", close, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "X", 16, true, kBlack, ui::TextAnchor::MiddleCenter)
      ->raycastTarget = false;
  close->AddComponent<ui::Button>()->onClick.Connect([panelRef] {
    if (GameObject* p = panelRef.get()) p->SetActive(false);
  });
  GameObject* save = Node(e, "BtnSave", panel, {1, 1}, {1, 1}, {-70, -15}, {60, 30});
  AddImage(save, Color::FromBytes(220, 220, 220), true);
  AddText(Node(e, "Text", save, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Save", 18, true, kBlack, ui::TextAnchor::MiddleCenter)
      ->raycastTarget = false;
  engine::Weak<DeviceConsole> consoleRef = console_;
  save->AddComponent<ui::Button>()->onClick.Connect([consoleRef] {
    if (DeviceConsole* c = consoleRef.get()) c->SaveLog();
  });

  // Brings the widgets in line with the initial map values, since no switch callback has run yet
  // to do it.
  BuildFilterList();
  ShowFilterList(console_->SETLOG.Get("filter"));
  handle_->raycastTarget = console_->SETLOG.Get("active");
  // Hidden last, once everything inside it is built; BtnSetting shows it again.
  panel->SetActive(false);
}

// Rebuilds the filter widgets from SETFIL: whatever the last call made is destroyed first, so
// calling it again leaves no duplicates. It does not apply the "filter" switch, so callers follow
// it with ShowFilterList.
void CreateUIPanel::BuildFilterList() {
  for (auto& element : filterList_)
    if (GameObject* o = element.get()) engine().Destroy(o);
  filterList_.clear();
  if (!filterLabel_ || !console_) return;
  engine::Engine& e = engine();
  // Anchored at the label's right edge with its centre 30 further on, so the 60 wide field begins
  // exactly where the label ends.
  GameObject* field = Node(e, "InputField", filterLabel_, {1, 0.5f}, {1, 0.5f}, {30, 0}, {60, 30});
  AddImage(field, Color::FromBytes(235, 235, 235), true);
  GameObject* typed = Node(e, "Text", field, {0, 0}, {1, 1}, {0, 0}, {-4, 0});
  auto* typedText = AddText(typed, "", 16, false, kBlack, ui::TextAnchor::MiddleLeft);
  typedText->raycastTarget = false;
  GameObject* placeholder = Node(e, "Placeholder", field, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  AddText(placeholder, "Add", 16, false, kBlack, ui::TextAnchor::MiddleCenter)->raycastTarget = false;
  auto* input = field->AddComponent<ui::InputField>();
  input->textComponent = typedText;
  input->placeholder = placeholder;
  engine::Weak<CreateUIPanel> self = this;
  input->onEndEdit.Connect([self](std::string text) {
    if (CreateUIPanel* p = self.get()) p->OnFilterEntered(std::move(text));
  });
  // Each top-level widget is recorded here; one left out would be neither hidden by ShowFilterList
  // nor removed by the next rebuild.
  filterList_.push_back(field);

  const auto& filters = console_->SETFIL.entries();
  // With 45 filters, 40 get a switch and the line below the list reads "+5 more filters (not
  // shown)".
  const int shown = std::min<int>(int(filters.size()), kMaxFilterSwitches);
  for (int k = 0; k < shown; ++k) {
    const auto& [key, value] = filters[std::size_t(k)];
    auto* toggle = AddSwitch(e, filterLabel_, key, value, {0, 1}, {40, -40.f - 30.f * float(k)});
    engine::Weak<ui::Toggle> toggleRef = toggle;
    // The key is copied because `filters` refers to the console's own vector, which can reallocate
    // when OnFilterEntered adds an entry.
    toggle->onValueChanged.Connect([self, toggleRef, key = key](bool) {
      if (self.get() && toggleRef.get()) self.get()->OnFilterSwitch(key, *toggleRef.get());
    });
    filterList_.push_back(&toggle->gameObject());
  }
  // More filters than the panel has room for: they are kept and applied, and a line says so.
  if (int(filters.size()) > shown) {
    GameObject* more = Node(e, "MoreFilters", filterLabel_, {0, 1}, {0, 1}, {40, -40.f - 30.f * float(shown)}, {200, 30},
                            {0, 0.5f});
    AddText(more, "+" + std::to_string(filters.size() - std::size_t(shown)) + " more filters (not shown)", 16, false,
            kBlack, ui::TextAnchor::MiddleLeft)
        ->raycastTarget = false;
    filterList_.push_back(more);
  }
}

// Elements are held weakly, so ones already destroyed are skipped.
void CreateUIPanel::ShowFilterList(bool shown) {
  for (auto& element : filterList_)
    if (GameObject* o = element.get()) o->SetActive(shown);
}

// The toolkit has already flipped the switch; the stored value is flipped to match and the
// switch set to it without a second notification (a notifying set would re-enter this handler).
void CreateUIPanel::OnSettingSwitch(const std::string& key, ui::Toggle& toggle) {
  if (!console_) return;
  auto& map = console_->SETLOG;
  map.Set(key, !map.Get(key));
  toggle.SetIsOnWithoutNotify(map.Get(key));
  // Two keys also affect widgets outside the rows: "filter" shows or hides the filter widgets and
  // "active" lets the scroll handle catch the pointer. The others take effect through Refresh
  // alone.
  if (key == "filter") ShowFilterList(map.Get(key));
  if (key == "active" && handle_) handle_->raycastTarget = map.Get(key);
  // Rows are rebuilt, so stack traces opened or closed one by one return to the state of the
  // "stacktrace" switch.
  console_->Refresh();
}

// Same flip and silent update as OnSettingSwitch. The set of filters is unchanged, so its widgets
// need no rebuild.
void CreateUIPanel::OnFilterSwitch(const std::string& key, ui::Toggle& toggle) {
  if (!console_) return;
  auto& map = console_->SETFIL;
  map.Set(key, !map.Get(key));
  toggle.SetIsOnWithoutNotify(map.Get(key));
  console_->Refresh();
}

void CreateUIPanel::OnFilterEntered(std::string text) {
  if (!console_) return;
  // Removes the first line feed, so "abc\n" becomes the filter "abc"; left in, it would have to
  // occur in a log line for the filter to match.
  if (const auto lf = text.find('\n'); lf != std::string::npos) text.erase(lf, 1);
  // An empty filter would match every line, because an empty string is found in any text. A text
  // already present is ignored and keeps its current on or off state.
  if (text.empty() || console_->SETFIL.Has(text)) return;
  console_->SETFIL.Set(text, true);
  engine::LogInfo(std::string("DeviceConsole: a filter is on: ") + (console_->SETFIL.AnyOn() ? "True" : "False"));
  // The new entry needs a switch of its own, and the freshly made widgets then have to follow the
  // "filter" switch again.
  BuildFilterList();
  ShowFilterList(console_->SETLOG.Get("filter"));
  console_->Refresh();
}

}  // namespace logging
