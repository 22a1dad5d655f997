/*
 * Builds the outfit panel from two templates, one for previous/next rows and one for colour pages,
 * each taking the game component that the controls are for. The builders only create the controls
 * and store them in that component's fields. The tab buttons share one list of pages and show the
 * page at their own index. Both the pages and the whole panel are left hidden, except that the
 * first page is made active within the panel.
 */
#include "content/scenes/outfit_panel.h"

#include <string>
#include <vector>

#include "content/scenes/scene_kit.h"
#include "game/customization/player_customize.h"
#include "platform/engine/game_object.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_factory.h"

namespace velorand::content {

namespace {

// Item needs the fields PrevOption, IndexState and NextOption. The buttons get no handler here;
// the component receives them through those fields. The name prefixes the children, so "Hat" gives
// HatPrev, HatIndex and HatNext.
template <class Item>
void Variant(GameObject& panel, const char* name, const char* title, float y) {
  GameObject& row = ui::CreateUiObject(panel, name);
  ui::UiRect(row).Place({0.5f, 1}, {0, y}, {560, 80});
  auto& item = row.AddComponent<Item>();
  PlacedLabel(row, std::string(name) + "Title", title, 36, {1, 0.5f}, {-10, 0}, {160, 80});
  item.PrevOption = &PlacedButton(row, std::string(name) + "Prev", "قبلی", {0, 0.5f}, {10, 0}, {120, 80});
  item.IndexState =
      &PlacedLabel(row, std::string(name) + "Index", "1", 40, {0.5f, 0.5f}, {-40, 0}, {100, 80});
  item.NextOption = &PlacedButton(row, std::string(name) + "Next", "بعدی", {0.5f, 0.5f}, {80, 0}, {120, 80});
}

struct Swatch {
  const char* name;
  Color color;
};

const Swatch kSwatches[] = {{"Red", Color::Rgb(200, 30, 30)},     {"Black", Color::Rgb(20, 20, 22)},
                            {"White", Color::Rgb(245, 245, 245)}, {"Blue", Color::Rgb(30, 80, 190)},
                            {"Green", Color::Rgb(40, 150, 70)},   {"Yellow", Color::Rgb(240, 200, 30)}};

// A colour item with its own picker and ready colours; shown while its tab is chosen.
template <class Item>
GameObject& Colour(GameObject& panel, const char* name) {
  GameObject& page = ui::CreateUiObject(panel, name);
  ui::UiRect(page).Place({0.5f, 1}, {0, -400}, {560, 320});
  auto& item = page.AddComponent<Item>();
  ui::ColorPicker& picker = ui::CreateColorPicker(page, std::string(name) + "Picker");
  ui::UiRect(picker.gameObject()).Place({0.5f, 1}, {0, -10}, {540, 220});
  item.CUI = &picker;
  item.Result = picker.result;
  // Six buttons 80 wide, 90 apart, have their centres from -225 to 225, evenly about the middle. A
  // seventh would stick out of the 560 wide page.
  float x = -225;
  for (const Swatch& s : kSwatches) {
    // The colour goes through the picker rather than straight to the item. The handler outlives
    // this call, so it holds a Ref and checks that the picker still exists.
    ui::Button& b = PlacedButton(page, std::string(name) + s.name, "", {0.5f, 0}, {x, 0}, {80, 80},
                                 [p = Ref<ui::ColorPicker>(picker), c = s.color] {
                                   if (p) p->SetColor(c, true);
                                 });
    if (auto* image = b.gameObject().GetComponent<ui::Image>()) image->color = s.color;
    x += 90;
  }
  page.SetActive(false);
  return page;
}

}  // namespace

GameObject& BuildOutfitPanel(GameObject& canvas) {
  ui::Image& panel = ui::CreatePanel(canvas, "PlayerCustomizationPanel");
  ui::UiRect(panel.gameObject()).Place({0, 1}, {30, -40}, {600, 740});
  GameObject& p = panel.gameObject();
  PlacedLabel(p, "OutfitTitle", "لباس شخصیت", 44, {0.5f, 1}, {0, -40}, {500, 70});
  Variant<game::HatPurchase>(p, "Hat", "کلاه", -125);
  Variant<game::MaskPurchase>(p, "Mask", "ماسک", -215);
  // The order must match the tabs below, since a tab finds its page by index alone.
  std::vector<Ref<GameObject>> pages = {&Colour<game::TopColorPurchase>(p, "TopColor"),
                                        &Colour<game::PantColorPurchase>(p, "PantColor"),
                                        &Colour<game::ShoeColorPurchase>(p, "ShoeColor")};
  pages.front()->SetActive(true);
  struct Tab {
    const char* name;
    const char* text;
  };
  const Tab tabs[] = {{"TopTab", "پیراهن"}, {"PantTab", "شلوار"}, {"ShoeTab", "کفش"}};
  // Centres fall at 180, 0 and -180, so the tabs run from right to left as Persian is read. Each
  // handler keeps its own copy of the page list, because the local one is gone once the panel is
  // built.
  for (int i = 0; i < 3; ++i)
    PlacedButton(p, tabs[i].name, tabs[i].text, {0.5f, 1}, {180.0f - 180 * i, -305}, {170, 75}, [pages, i] {
      for (int k = 0; k < 3; ++k)
        if (pages[k]) pages[k]->SetActive(k == i);
    });
  p.SetActive(false);
  return p;
}

}  // namespace velorand::content
