// The immediate-mode overlay: debug menus and consoles drawn over the frame, called from a
// component's OnGUI. Rectangles are canvas pixels (the canvas in force, portrait or landscape: see
// Gui::Size(); y down, origin top-left), also inside a Window; font sizes are canvas pixels.
//
//   Gui::Box(rect, colour, takesPointer)            a filled rectangle (a menu's panel: presses on it
//                                                   reach no game control; pass false for a backdrop
//                                                   of read-only text that must not deaden them)
//   Gui::Label(rect, text, size, align, colour)     UTF-8 text in a rectangle, clipped to it, centred
//                                                   vertically; each line aligned left/centre/right
//   Gui::Button(rect, text, size)                   true in the frame the pointer is released over it
//                                                   after pressing it (once per click)
//   Gui::Toggle(rect, text, value, size)            a check box with its label; a click flips `value`
//                                                   and returns true (changed)
//   Gui::Window w(rect, title)                      a framed window with a title bar for the scope's
//                                                   lifetime; what is drawn in the scope is clipped to it
//   Gui::ScrollList(rect, lines, size, stickToEnd)  a framed list of text lines scrolled by dragging;
//                                                   `stickToEnd` follows new lines while at the bottom
//   Gui::ScrollList(rect, rows, size, stickToEnd, badgeSide)
//                                                   the same for coloured rows that wrap, each with an
//                                                   optional badge (a count in a small box) after it
//   Gui::Image(rect, texture, tint)                 a picture stretched over a rectangle
//   Gui::Tooltip(text, size)                        a tooltip for the item drawn last, while hovered
//   Gui::Drag(rect, id)                             an invisible handle: how far it was dragged this frame
//   Gui::Active()                                   whether calls draw now (between the overlay's
//                                                   BeginGui and EndGui); outside they do nothing
//   Gui::WantsPointer()                             the pointer is over an overlay item or window, so
//                                                   game input under it may be ignored
//   Gui::Size()                                     the canvas the calls draw on this frame (outside
//                                                   a frame the reference 1080 x 1920)
//
// Presses on what the overlay showed in the last frame (windows, items, panel boxes; not labels or
// images) reach no game control: GuiOverlay is the pointer dispatcher's IPointerCover.
//
//   AttachGuiOverlay(engine)   adds the GuiOverlay system (after the Renderer and Input, so it
//                              draws over the frame and reads this frame's input); once per engine
//
// Text is DejaVu Sans baked at a few sizes for Latin and Cyrillic; other sizes scale the nearest one.
// Identity: a Button or Toggle is the same item from frame to frame while its text and position stay.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Pointer.h"
#include "engine/render/Render.h"

namespace engine {

class Texture;

class Gui {
 public:
  Gui() = delete;

  static void Box(const Rect& rect, Color color, bool takesPointer = true);
  static void Label(const Rect& rect, std::string_view text, float fontSize = 36, TextAlign align = TextAlign::Left,
                    Color color = Color::White());
  static bool Button(const Rect& rect, std::string_view text, float fontSize = 36);
  static bool Toggle(const Rect& rect, std::string_view text, bool& value, float fontSize = 36);
  static void ScrollList(const Rect& rect, std::span<const std::string> lines, float fontSize = 28,
                         bool stickToEnd = true);

  // A row of a coloured list: its text, colour and an optional badge drawn in a small box after it.
  struct Row {
    std::string text;
    Color color = Color::White();
    std::string badge;
  };
  // A framed list of wrapped rows scrolled by dragging; each badge box is at least `badgeSide`
  // wide and high. `stickToEnd` follows new rows while at the bottom.
  static void ScrollList(const Rect& rect, std::span<const Row> rows, float fontSize = 28, bool stickToEnd = true,
                         float badgeSide = 0);
  static void Image(const Rect& rect, const Texture& texture, Color tint = Color::White());
  // A tooltip for the item drawn last (Button, Toggle), shown while the pointer is over it.
  static void Tooltip(std::string_view text, float fontSize = 28);
  // An invisible handle over `rect`: how far the pointer dragged it this frame (canvas pixels).
  static Vec2 Drag(const Rect& rect, std::string_view id);

  class Window {
   public:
    Window(const Rect& rect, std::string_view title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

   private:
    bool begun_ = false;
  };

  static bool Active();
  static bool WantsPointer();
  static Vec2 Size();
};

class GuiOverlay final : public EngineSystem, public IPointerCover {
 public:
  GuiOverlay();
  ~GuiOverlay() override;

  void BeginGui(Engine& engine) override;
  void EndGui(Engine& engine) override;
  // Whether the last frame's overlay took presses at this canvas point.
  bool CoversPointer(Vec2 canvas) const override;

  struct Impl;  // in the platform layer

 private:
  std::unique_ptr<Impl> impl_;
};

GuiOverlay* AttachGuiOverlay(Engine& engine);

}  // namespace engine
