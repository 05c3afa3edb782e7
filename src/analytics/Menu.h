// Tallimo::UI: the folder tree of a developer menu, drawn with the immediate-mode overlay over the
// right half of the screen. The advertising module's menu uses the same types with its own caption.
//
//   GUIButton    a rectangle, its label and what a press does
//   MenuFolder   a node: its name (its button's label in the parent), its children, and what its
//                button does (a folder pushes itself; a leaf runs its action). The layout is made
//                once, when the folder is built, from the screen size then (integer divisions):
//                dx = W / (2 gridX), dy = H / (gridY + 2); the box at (W/2, 0), gridX dx by 5 dy;
//                child k at (dx (k mod gridX) + W/2, dy (k div gridX + 1)), dx by dy
//   Menu         the stack of open folders (the top one drawn), the main folder at its bottom;
//                its owners build it again, from the main folder, when the canvas changes shape.
//                Folder(name, children) makes a folder that opens itself, Leaf(name, action) a
//                leaf, Back() the shared entry that closes the top folder (never the main one).
//                Draw() draws the top folder: a box with "Custom Code Debug Menu\nPlugin: " PLUGIN
//                "\nCurrent Position: " NAME and its buttons; a pressed button runs after the drawing.
//                Reset() leaves the main folder alone on the stack.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace analytics::Tallimo::UI {

struct GUIButton {
  engine::Rect rect;
  std::string text;
  std::function<void()> click;  // may be empty
};

class MenuFolder {
 public:
  MenuFolder(std::string name, std::vector<std::shared_ptr<MenuFolder>> children, engine::Vec2 screen,
             std::function<void()> click = {}, int gridX = 3, int gridY = 6);

  std::string name;
  std::vector<std::shared_ptr<MenuFolder>> menuFolders;
  std::vector<GUIButton> buttons;
  std::function<void()> click;
  int gridX, gridY;
  int dx = 0, dy = 0;
  engine::Rect MenuRect;
};

class Menu {
 public:
  // `plugin` names the module in the caption; `screen` is the size the layout is made for.
  Menu(std::string plugin, engine::Vec2 screen) : plugin_(std::move(plugin)), screen_(screen) {}
  engine::Vec2 screen() const { return screen_; }

  std::shared_ptr<MenuFolder> Folder(std::string name, std::vector<std::shared_ptr<MenuFolder>> children);
  std::shared_ptr<MenuFolder> Leaf(std::string name, std::function<void()> action);
  std::shared_ptr<MenuFolder> Back();
  // Puts `main` at the bottom of the stack; the menu is ready to draw.
  void SetMain(std::shared_ptr<MenuFolder> main);

  void Draw();
  void Reset();
  void Push(MenuFolder* folder) { stackCalls.push_back(folder); }
  void Pop();

  const MenuFolder& current() const { return *stackCalls.back(); }
  std::size_t depth() const { return stackCalls.size(); }
  std::string Caption() const;

  std::vector<MenuFolder*> stackCalls;
  std::shared_ptr<MenuFolder> mainMenuFolder;

 private:
  std::string plugin_;
  engine::Vec2 screen_;
  std::shared_ptr<MenuFolder> back_;
};

}  // namespace analytics::Tallimo::UI
