// The Gui facade on Dear ImGui. Items are placed at absolute canvas pixels, so the facade never
// depends on ImGui's layout; ImGui supplies ids, hover/press logic, windows and clipping.
#include <algorithm>
#include <string>

#include "engine/ui/Gui.h"
#include "engine/platform/imgui/ImGuiOverlay.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Draws widgets into the current ImGui window's draw list at rectangles the caller gives.
// Pressable ones first submit an invisible item through Hit(), then ask ImGui about that last item
// to choose colours, so those queries must come before another item is submitted. Both scrolling
// lists share ScrollChild(), which handles the child window, font and scroll position. Without an
// open frame the widgets draw nothing and report no press. Gui::Window spreads its Begin and End
// over constructor and destructor, so what is drawn during its lifetime lands in that window.
ImVec2 Min(const Rect& r) { return {r.x, r.y}; }
ImVec2 Max(const Rect& r) { return {r.x + r.w, r.y + r.h}; }

// An invisible ImGui item covering `rect`; its id comes from the text and the position, so two
// buttons with the same text at different places stay distinct.
bool Hit(const Rect& rect, std::string_view text) {
  imgui::TakePointer(rect);
  ImGui::SetCursorScreenPos(Min(rect));
  // The position is cut to whole pixels for the id, so a rectangle that moves by a pixel becomes
  // another item and loses a press in progress.
  ImGui::PushID(static_cast<int>(rect.x));
  ImGui::PushID(static_cast<int>(rect.y));
  // ImGui needs a terminated string, which a string_view does not promise. Empty texts share one
  // name and are told apart by position alone.
  const std::string id(text.empty() ? std::string_view("##item") : text);
  // ImGui asserts on a zero-sized button, so each side is at least one pixel.
  const bool clicked = ImGui::InvisibleButton(id.c_str(), {std::max(rect.w, 1.f), std::max(rect.h, 1.f)});
  ImGui::PopID();
  ImGui::PopID();
  return clicked;
}

ImU32 StyleColor(ImGuiCol which) { return ImGui::GetColorU32(which); }

// ImGui hides what follows "##" in a label; the facade shows only the visible part.
std::string_view Visible(std::string_view text) { return text.substr(0, text.find("##")); }

// A framed child window over `rect` in which `body` draws the list, at `fontSize`; dragging it
// scrolls it (touch screens have no wheel), and with `stickToEnd` it follows new lines while at the
// bottom.
template <class Body>
void ScrollChild(const Rect& rect, const char* id, float fontSize, bool stickToEnd, Body&& body) {
  if (!Gui::Active()) return;
  imgui::TakePointer(rect);
  ImGui::SetCursorScreenPos(Min(rect));
  ImGui::PushID(static_cast<int>(rect.x));
  ImGui::PushID(static_cast<int>(rect.y));
  // A false return means nothing of the child is visible, so the body is skipped; EndChild and
  // both PopID calls are owed either way.
  if (ImGui::BeginChild(id, {rect.w, rect.h}, true)) {
    ImFont* font = imgui::FontFor(fontSize);
    ImGui::PushFont(font);
    // Scales the baked font to the requested size: a 32 pixel font asked for 24 gets 0.75.
    ImGui::SetWindowFontScale(fontSize / font->FontSize);
    // The threshold of 0 makes the list follow from the first pixel. Moving the pointer down by 5
    // lowers the scroll offset by 5, so the text stays under the finger.
    if (ImGui::IsWindowHovered() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 0))
      ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
    // Read before the body adds lines: the maximum still describes the previous content, so a new
    // line does not count as the user having scrolled away.
    const bool atEnd = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
    body();
    if (stickToEnd && atEnd) ImGui::SetScrollHereY(1.f);
    ImGui::PopFont();
  }
  ImGui::EndChild();
  ImGui::PopID();
  ImGui::PopID();
}

}  // namespace

bool Gui::Active() { return imgui::FrameOpen(); }
bool Gui::WantsPointer() { return imgui::PointerOverOverlay(); }

Vec2 Gui::Size() {
  // Layout code can ask for a size without a frame and gets the reference canvas.
  if (!Active()) return kReferenceCanvas;
  const ImVec2 s = ImGui::GetIO().DisplaySize;
  return {s.x, s.y};
}

void Gui::Box(const Rect& rect, Color color, bool takesPointer) {
  if (!Active()) return;
  // A box is no ImGui item, so it has to claim the pointer itself if presses should not pass
  // through it.
  if (takesPointer) imgui::TakePointer(rect);
  ImGui::GetWindowDrawList()->AddRectFilled(Min(rect), Max(rect), imgui::ToImColor(color));
}

void Gui::Label(const Rect& rect, std::string_view text, float fontSize, TextAlign align, Color color) {
  if (!Active() || text.empty()) return;
  imgui::DrawAlignedText(*ImGui::GetWindowDrawList(), rect, text, fontSize, align, imgui::ToImColor(color));
}

bool Gui::Button(const Rect& rect, std::string_view text, float fontSize) {
  // The short circuit matters: an item wholly off the canvas is refused without asking Active(),
  // as it needs no frame.
  if (imgui::ClippedBeforeFrame(rect) || !Active()) return false;
  const bool clicked = Hit(rect, text);
  const ImGuiCol fill = ImGui::IsItemActive() ? ImGuiCol_ButtonActive
                        : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float rounding = ImGui::GetStyle().FrameRounding;
  list.AddRectFilled(Min(rect), Max(rect), StyleColor(fill), rounding);
  list.AddRect(Min(rect), Max(rect), StyleColor(ImGuiCol_Border), rounding);
  imgui::DrawAlignedText(list, rect, Visible(text), fontSize, TextAlign::Center, StyleColor(ImGuiCol_Text));
  return clicked;
}

bool Gui::Toggle(const Rect& rect, std::string_view text, bool& value, float fontSize) {
  if (imgui::ClippedBeforeFrame(rect) || !Active()) return false;
  const bool clicked = Hit(rect, text);
  // Flipped before drawing, so the mark shows the new state in the same frame.
  if (clicked) value = !value;
  ImDrawList& list = *ImGui::GetWindowDrawList();
  // With a height of 40 and a font size of 20 the box is 24 wide and sits 8 below the top; the gap
  // is 9.6, so the text starts 33.6 from the left.
  const float side = std::min(rect.h, fontSize * 1.2f);
  const Rect box{rect.x, rect.y + (rect.h - side) / 2, side, side};
  list.AddRectFilled(Min(box), Max(box), StyleColor(ImGui::IsItemHovered() ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg));
  if (value) {
    const float inset = side * 0.22f;
    list.AddRectFilled({box.x + inset, box.y + inset}, {box.x + side - inset, box.y + side - inset},
                       StyleColor(ImGuiCol_CheckMark));
  }
  const float gap = side * 0.4f;
  imgui::DrawAlignedText(list, {rect.x + side + gap, rect.y, std::max(0.f, rect.w - side - gap), rect.h}, Visible(text),
                         fontSize, TextAlign::Left, StyleColor(ImGuiCol_Text));
  return clicked;
}

void Gui::ScrollList(const Rect& rect, std::span<const std::string> lines, float fontSize, bool stickToEnd) {
  ScrollChild(rect, "##list", fontSize, stickToEnd, [&] {
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(lines.size()));
    // The clipper submits just the visible lines and assumes equal heights, so each string should
    // hold a single line of text.
    while (clipper.Step())
      for (int k = clipper.DisplayStart; k < clipper.DisplayEnd; ++k) {
        const std::string& line = lines[static_cast<std::size_t>(k)];
        ImGui::TextUnformatted(line.data(), line.data() + line.size());
      }
  });
}

Gui::Window::Window(const Rect& rect, std::string_view title) {
  if (!Active()) return;
  imgui::TakePointer(rect);
  ImGui::SetNextWindowPos(Min(rect));
  ImGui::SetNextWindowSize({rect.w, rect.h});
  // ImGui identifies a window by its name, so two windows with the same title, or both without
  // one, would be one window.
  const std::string name(title.empty() ? std::string_view("##window") : title);
  ImGui::Begin(name.c_str(), nullptr,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  begun_ = true;  // End is owed whatever Begin returned
}

Gui::Window::~Window() {
  // A window that outlives its frame must not call End, as there is nothing left to close.
  if (begun_ && Active()) ImGui::End();
}

void Gui::ScrollList(const Rect& rect, std::span<const Row> rows, float fontSize, bool stickToEnd, float badgeSide) {
  ScrollChild(rect, "##rows", fontSize, stickToEnd, [&] {
    // Wraps at the right edge of the child. Rows can then differ in height, which is why they are
    // all submitted without a clipper.
    ImGui::PushTextWrapPos(0.f);
    for (const Row& row : rows) {
      ImGui::PushStyleColor(ImGuiCol_Text, imgui::ToImColor(row.color));
      ImGui::TextUnformatted(row.text.data(), row.text.data() + row.text.size());
      ImGui::PopStyleColor();
      if (row.badge.empty()) continue;
      ImGui::SameLine();
      const ImVec2 at = ImGui::GetCursorScreenPos();
      const ImVec2 text = ImGui::CalcTextSize(row.badge.data(), row.badge.data() + row.badge.size());
      const float pad = ImGui::GetStyle().FramePadding.x;
      // Grows with its text: for a side of 20, a text 30 wide and a padding of 4, the badge is 38
      // wide.
      const ImVec2 size{std::max(badgeSide, text.x + 2 * pad), std::max(badgeSide, text.y)};
      ImDrawList& list = *ImGui::GetWindowDrawList();
      list.AddRectFilled(at, {at.x + size.x, at.y + size.y}, StyleColor(ImGuiCol_FrameBg), ImGui::GetStyle().FrameRounding);
      list.AddText({at.x + (size.x - text.x) / 2, at.y + (size.y - text.y) / 2}, StyleColor(ImGuiCol_Text),
                   row.badge.data(), row.badge.data() + row.badge.size());
      // Draw list calls do not move the cursor, so this reserves the badge's space for the layout
      // and the scroll range.
      ImGui::Dummy(size);
    }
    ImGui::PopTextWrapPos();
  });
}

void Gui::Image(const Rect& rect, const Texture& texture, Color tint) {
  if (!Active()) return;
  // The draw list keeps just the pointer, so the texture must live until the frame has been
  // rendered.
  ImGui::GetWindowDrawList()->AddImage(static_cast<ImTextureID>(const_cast<Texture*>(&texture)), Min(rect), Max(rect),
                                       {0, 0}, {1, 1}, imgui::ToImColor(tint));
}

void Gui::Tooltip(std::string_view text, float fontSize) {
  // Refers to the last submitted item, so call it right after the widget it explains. Box, Label
  // and Image submit none and leave that item unchanged.
  if (!Active() || text.empty() || !ImGui::IsItemHovered()) return;
  ImFont* font = imgui::FontFor(fontSize);
  ImGui::PushFont(font);
  ImGui::BeginTooltip();
  // The scale belongs to the current window, so it is set after BeginTooltip.
  ImGui::SetWindowFontScale(fontSize / font->FontSize);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::EndTooltip();
  ImGui::PopFont();
}

Vec2 Gui::Drag(const Rect& rect, std::string_view id) {
  if (!Active()) return {};
  Hit(rect, id);
  // The item stays active while the button is held, even with the pointer outside the rectangle,
  // so a fast drag is not lost.
  if (!ImGui::IsItemActive()) return {};
  const ImVec2 d = ImGui::GetIO().MouseDelta;
  return {d.x, d.y};
}

}  // namespace engine
