#include "analytics/Menu.h"

#include <algorithm>

#include "engine/ui/Gui.h"

namespace analytics::Tallimo::UI {

MenuFolder::MenuFolder(std::string name_, std::vector<std::shared_ptr<MenuFolder>> children, engine::Vec2 screen,
                       std::function<void()> click_, int gridX_, int gridY_)
    : name(std::move(name_)), menuFolders(std::move(children)), click(std::move(click_)), gridX(gridX_), gridY(gridY_) {
  const int width = int(screen.x), height = int(screen.y);
  dx = gridX == 0 ? 0 : width / (2 * gridX);
  dy = height / (gridY + 2);
  MenuRect = {float(width / 2), 0, float(gridX * dx), float(5 * dy)};
  for (std::size_t k = 0; k < menuFolders.size(); ++k) {
    const int column = gridX == 0 ? 0 : int(k) % gridX, row = gridX == 0 ? 0 : int(k) / gridX;
    const MenuFolder& child = *menuFolders[k];
    buttons.push_back({{float(dx * column + width / 2), float(dy * (row + 1)), float(dx), float(dy)}, child.name, child.click});
  }
}

std::shared_ptr<MenuFolder> Menu::Folder(std::string name, std::vector<std::shared_ptr<MenuFolder>> children) {
  auto folder = std::make_shared<MenuFolder>(std::move(name), std::move(children), screen_);
  // The folder's button opens it; the tree holds it, so the raw pointer stays valid.
  MenuFolder* raw = folder.get();
  folder->click = [this, raw] { Push(raw); };
  return folder;
}

std::shared_ptr<MenuFolder> Menu::Leaf(std::string name, std::function<void()> action) {
  return std::make_shared<MenuFolder>(std::move(name), std::vector<std::shared_ptr<MenuFolder>>{}, screen_, std::move(action));
}

std::shared_ptr<MenuFolder> Menu::Back() {
  if (!back_) back_ = Leaf("Back", [this] { Pop(); });
  return back_;
}

void Menu::SetMain(std::shared_ptr<MenuFolder> main) {
  mainMenuFolder = std::move(main);
  Reset();
}

void Menu::Pop() {
  if (stackCalls.size() > 1) stackCalls.pop_back();
}

// The stack goes back to the main folder alone: pushing it again on every close would grow the
// stack by one each time, and Back after a reopening would lead into folders closed long before.
void Menu::Reset() { stackCalls.assign(1, mainMenuFolder.get()); }

std::string Menu::Caption() const {
  return "Custom Code Debug Menu\nPlugin: " + plugin_ + "\nCurrent Position: " + current().name;
}

void Menu::Draw() {
  if (stackCalls.empty()) return;
  using engine::Gui;
  const MenuFolder& folder = current();
  const float font = float(int(std::min(folder.MenuRect.w, folder.MenuRect.h) / 18));
  Gui::Box(folder.MenuRect, engine::Color::FromBytes(0x20, 0x24, 0x2C, 0xE0));
  Gui::Label({folder.MenuRect.x + 10, folder.MenuRect.y + 10, folder.MenuRect.w - 20, font * 4}, Caption(), font);
  std::function<void()> pressed;
  for (const GUIButton& b : folder.buttons)
    if (Gui::Button(b.rect, b.text, font) && b.click) pressed = b.click;
  // After the drawing: the click may change the stack under the loop.
  if (pressed) pressed();
}

}  // namespace analytics::Tallimo::UI
