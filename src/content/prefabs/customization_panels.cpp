/*
 * Builds the shop's category panels in code and wires their items. A builder first makes a common
 * parent and the tuning handler; then a category gets a hidden panel, an item component on it and
 * the controls that item needs. Registering an item does three things at once: it gives the item
 * the handler, fills one link of the confirmation dialog and appends an entry to the category
 * list. The order of the build calls is therefore the order of that list. Most categories follow
 * one of two patterns, stepping through variants or picking a colour, and the rest are laid out by
 * hand.
 */
#include "content/prefabs/customization_panels.h"

#include "content/art/car_look_textures.h"
#include "content/scenes/scene_kit.h"
#include "game/customization/plate_items.h"
#include "game/customization/shop_items.h"
#include "platform/ui/ui_factory.h"

namespace velorand::content {

namespace {

using game::ConfirmPurchaseItem;

// Widths inside a panel are chosen against this: the plate picture, at 620, leaves 20 on either
// side.
const Vector2 kPanelSize{660, 620};

// A price per variant: the stock one free, the others dearer along the list ("1,500" style).
std::vector<std::string> Prices(int count, int step) {
  // Entry k costs k times the step, so the list is indexed by variant number. With a step of 500,
  // entry 0 is "0" and entry 3 is "1,500". A count of zero gives an empty list.
  std::vector<std::string> out;
  for (int k = 0; k < count; ++k) {
    std::string digits = std::to_string(k * step);
    // Commas go in from the right, so an insertion never shifts the places still to come:
    // "1000000" takes one at 4, then one at 1. The size is made signed first because for short
    // numbers the start is negative, which ends the loop at once; unsigned, it would wrap round.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
      digits.insert(i, ",");
    out.push_back(digits);
  }
  return out;
}

// Holds what the panels have in common. It keeps references to the dialog and the result, so both
// must outlive it.
class Builder {
 public:
  Builder(GameObject& canvas, ConfirmPurchaseItem& confirm, CustomizationPanels& out)
      : confirm_(confirm), out_(out) {
    root_ = &ui::CreateUiObject(canvas, "CustomizationPanels");
    ui::UiRect(*root_).Stretch();
    // The handler is created without a parent, outside the canvas. It has to be stored before the
    // first Add, which copies the reference into the item.
    GameObject& handler = canvas.world().CreateObject("TuningHandler");
    out_.tuning = &handler.AddComponent<game::TuningHandler>();
  }

  // A hidden panel on the right of the screen with its title; the item goes on the panel's object.
  GameObject& Panel(const std::string& name, const std::string& title) {
    ui::Image& p = ui::CreatePanel(*root_, name);
    // Tied to the middle of the right edge, then moved 30 inwards and 60 down. The parent is
    // stretched over the canvas, so that edge is the canvas's own.
    ui::UiRect(p.gameObject()).Place({1, 0.5f}, {-30, -60}, kPanelSize);
    PlacedLabel(p.gameObject(), "Title", title, 46, {0.5f, 1}, {0, -45}, {600, 70}).bold = true;
    // Callers add the item and its controls after this, to an object that is already inactive.
    p.gameObject().SetActive(false);
    return p.gameObject();
  }

  // The link is a pointer to a member: it names the dialog's field that is to receive this item.
  // The category is listed under the panel object's name, the same string that Find compares.
  template <class Item>
  Item& Add(GameObject& panel, Ref<Component> ConfirmPurchaseItem::*link) {
    Item& item = panel.AddComponent<Item>();
    item.CarSelection = out_.tuning;
    confirm_.*link = &item;
    out_.categories.push_back({panel.name, &panel, &item});
    return item;
  }

  // Centred on the bottom edge. Panels that need that place for other controls put their buy
  // button elsewhere.
  ui::Button& Buy(GameObject& panel, const char* text = "خرید") {
    return PlacedButton(panel, "BuyOption", text, {0.5f, 0}, {0, 45}, {260, 90});
  }

  // Next, previous, the "n" label and the buy button of an indexed item.
  template <class Item>
  Item& Indexed(const std::string& name, const std::string& title, Ref<Component> ConfirmPurchaseItem::*link,
                int step = 1000) {
    GameObject& panel = Panel(name, title);
    Item& item = Add<Item>(panel, link);
    // Next is on the left and previous on the right, following the right-to-left reading of the
    // labels.
    item.NextOption = &PlacedButton(panel, "NextOption", "بعدی ◀", {0, 0.5f}, {40, 20}, {200, 100});
    item.PrevOption = &PlacedButton(panel, "PrevOption", "▶ قبلی", {1, 0.5f}, {-40, 20}, {200, 100});
    item.IndexState = &PlacedLabel(panel, "IndexState", "1", 64, {0.5f, 0.5f}, {0, 20}, {180, 100});
    item.IndexState->direction = ui::TextDirection::kAsStored;
    item.BuyOption = &Buy(panel);
    // lastVariant is the highest index, not a count, hence the one added: a last variant of 4
    // needs five prices, "0" to "4,000" at the default step.
    item.Prices = Prices(item.lastVariant() + 1, step);
    return item;
  }

  // The picker fills the area under the title, and the item gets both the picker and the picker's
  // own result.
  template <class Item>
  Item& Colour(const std::string& name, const std::string& title, Ref<Component> ConfirmPurchaseItem::*link) {
    GameObject& panel = Panel(name, title);
    Item& item = Add<Item>(panel, link);
    ui::ColorPicker& picker = ui::CreateColorPicker(panel, "ColorPicker");
    ui::UiRect(picker.gameObject()).Place({0.5f, 1}, {0, -125}, {560, 320});
    item.CUI = &picker;
    item.Result = picker.result;
    // The save button sits in the title row, leaving the bottom row to the item's own controls.
    item.BuyOption = &PlacedButton(panel, "BuyOption", "ذخیره", {0, 1}, {20, -20}, {170, 70});
    return item;
  }

  // A slider along the bottom row with its label over it.
  ui::Slider& BottomSlider(GameObject& panel, const char* name, const char* label) {
    PlacedLabel(panel, std::string(name) + "Label", label, 30, {0.5f, 0}, {0, 95}, {300, 50});
    // Runs from 0 to 1 and grows towards the left, as the Persian text does.
    ui::Slider& s = ui::CreateSlider(panel, name, 0, 1, 0, ui::SliderDirection::kRightToLeft);
    ui::UiRect(s.gameObject()).Place({0.5f, 0}, {0, 45}, {280, 44});
    return s;
  }

  // One row, y measured from the panel's top edge (negative is down), with the label at the right
  // and the slider to its left. The slider starts at its low end until something sets it.
  ui::Slider& LabelledSlider(GameObject& panel, const char* name, const char* label, float y, float lo,
                             float hi) {
    PlacedLabel(panel, std::string(name) + "Label", label, 32, {1, 1}, {-30, y}, {200, 60},
                ui::TextAnchor::kMiddleRight);
    ui::Slider& s = ui::CreateSlider(panel, name, lo, hi, lo, ui::SliderDirection::kRightToLeft);
    ui::UiRect(s.gameObject()).Place({1, 1}, {-250, y}, {360, 44});
    return s;
  }

  GameObject& root() { return *root_; }

 private:
  ConfirmPurchaseItem& confirm_;
  CustomizationPanels& out_;
  GameObject* root_ = nullptr;
};

void BuildPlatePanels(Builder& b) {
  const CarLookTextures& t = LookTextures();
  {
    GameObject& panel = b.Panel("PelakPanel", "شماره پلاک");
    auto& item = b.Add<game::PelakPurchase>(panel, &ConfirmPurchaseItem::PelakPurchaseScript);
    item.PelakNumbers = t.plateDigits;
    item.PelakAlphabets = t.plateLetters;
    ui::Image& board = ui::CreateImage(panel, "Plate", Color::White());
    // The board shows the first design, so the design list must not be empty.
    board.sprite = t.plateDesigns[0];
    ui::UiRect(board.gameObject()).Place({0.5f, 0.5f}, {0, 40}, {620, 150});
    PlacedLabel(panel, "Hint", "برای تغییر، روی هر حرف یا رقم بزنید", 30, {0.5f, 0.5f}, {0, -80}, {600, 60});
    // Slot centres across the plate picture, left to right as the plate reads.
    const float xs[8] = {-200, -146, -74, 0, 54, 108, 198, 252};
    // The item has eight separate image fields and eight button fields. These tables of their
    // addresses let one loop fill them, with slot i going to img and Button number i + 1.
    Ref<ui::Image>* images[8] = {&item.img1, &item.img2, &item.img3, &item.img4,
                                 &item.img5, &item.img6, &item.img7, &item.img8};
    Ref<ui::Button>* buttons[8] = {&item.Button1, &item.Button2, &item.Button3, &item.Button4,
                                   &item.Button5, &item.Button6, &item.Button7, &item.Button8};
    for (int i = 0; i < 8; ++i) {
      ui::Button& button = ui::CreateButton(board.gameObject(), "Slot" + std::to_string(i + 1), "");
      // The centres are drawn in by 5 percent: -200 becomes -190. The closest neighbours, 54
      // apart, end up 51.3 apart, which still clears the 50 wide buttons. The third slot is wider
      // and has more room around it.
      ui::UiRect(button.gameObject()).Place({0.5f, 0.5f}, {xs[i] * 0.95f, 0}, {i == 2 ? 64.0f : 50.0f, 110});
      // All but transparent, so the plate picture shows through while the button keeps its image.
      if (auto* background = button.gameObject().GetComponent<ui::Image>())
        background->color = {1, 1, 1, 0.001f};
      ui::Image& glyph = ui::CreateImage(button.gameObject(), "Glyph", Color::Black());
      // The glyph covers the whole button, so it must let clicks through to the button underneath.
      glyph.raycastTarget = false;
      ui::UiRect(glyph.gameObject()).Stretch();
      *images[i] = &glyph;
      *buttons[i] = &button;
    }
    item.BuyOption = &b.Buy(panel, "ذخیره");
  }
  auto& frame = b.Indexed<game::GhabPelakPurchase>("GhabPelakPanel", "قاب پلاک",
                                                   &ConfirmPurchaseItem::GhabPelakPurchaseScript, 2000);
  GameObject& panel = frame.gameObject();
  // The design shows on the car; the panel needs no number.
  frame.IndexState->gameObject().SetActive(false);
  // The label object remains as a hidden child; clearing the reference leaves the item without a
  // label to write to.
  frame.IndexState = nullptr;
  frame.ActivePelak =
      &PlacedButton(panel, "ActivePelak", "پلاک روشن / خاموش", {0.5f, 0.5f}, {0, -110}, {360, 90});
}

}  // namespace

// Compares whole names in list order and returns the first match. The pointer leads into the
// vector, so it must not be kept once the list changes or is destroyed.
const CategoryPanel* CustomizationPanels::Find(std::string_view panelName) const {
  for (const CategoryPanel& c : categories)
    if (c.name == panelName) return &c;
  return nullptr;
}

CustomizationPanels BuildCustomizationPanels(GameObject& canvas, ConfirmPurchaseItem& confirm) {
  CustomizationPanels out;
  // The builder writes straight into the local result, which is complete only after the last call
  // below. Adding, removing or moving a call changes the category order.
  Builder b(canvas, confirm, out);
  using C = ConfirmPurchaseItem;

  b.Indexed<game::RingPurchase>("RingPanel", "رینگ", &C::RingPurchaseScript);
  b.Indexed<game::SpoilerPurchase>("SpoilerPanel", "باله", &C::SpoilerPurchaseScript);
  b.Indexed<game::FarmoonCoverPurchase>("FarmoonCoverPanel", "دور فرمان", &C::FarmoonCoverPurchaseScript,
                                        500);
  BuildPlatePanels(b);

  {
    auto& body = b.Colour<game::BodyColorPurchase>("BodyColorPanel", "رنگ بدنه", &C::BodyColorPurchaseScript);
    GameObject& panel = body.gameObject();
    body.SliderReflect = &b.BottomSlider(panel, "SliderReflect", "بازتاب");
    // The two buttons flank the slider: it reaches 140 from the centre, and they begin at 235 - 75
    // = 160. Their outer edges, at 310, stay within the panel's half width of 330.
    body.Cube0 = &PlacedButton(panel, "Cube0", "محیط ۱", {0.5f, 0}, {-235, 45}, {150, 90});
    body.Cube1 = &PlacedButton(panel, "Cube1", "محیط ۲", {0.5f, 0}, {235, 45}, {150, 90});
  }
  b.Colour<game::RimColorPurchase>("RimColorPanel", "رنگ رینگ", &C::RimColorPurchaseScript);
  b.Colour<game::SpoilerColorPurchase>("SpoilerColorPanel", "رنگ باله", &C::SpoilerColorPurchaseScript);
  b.Colour<game::InteriorColorPurchase>("InteriorColorPanel", "رنگ داخلی", &C::InteriorColorPurchaseScript);
  {
    auto& window =
        b.Colour<game::WindowColorPurchase>("WindowColorPanel", "رنگ شیشه", &C::WindowColorPurchaseScript);
    window.WindowFade = &b.BottomSlider(window.gameObject(), "WindowFade", "تیرگی");
  }
  {
    GameObject& panel = b.Panel("SuspensionPanel", "ارتفاع");
    auto& item = b.Add<game::SuspensionPurchase>(panel, &C::SuspensionPurchaseScript);
    // Four rows 80 apart. The heights stop at 0.1, short of zero, while the camber ranges are
    // symmetric about zero.
    item.FrontSuspension = &b.LabelledSlider(panel, "FrontSuspension", "ارتفاع جلو", -140, 0.1f, 1);
    item.RearSuspension = &b.LabelledSlider(panel, "RearSuspension", "ارتفاع عقب", -220, 0.1f, 1);
    item.FrontCamber = &b.LabelledSlider(panel, "FrontCamber", "کمبر جلو", -300, -15, 15);
    item.RearCamber = &b.LabelledSlider(panel, "RearCamber", "کمبر عقب", -380, -15, 15);
    // Reset and save share the bottom row at 170 either side of the centre, 80 apart. The centred
    // button from Buy would overlap the reset button, so it is not used here.
    item.ResetBtn = &PlacedButton(panel, "ResetBtn", "پیش‌فرض", {0.5f, 0}, {-170, 45}, {260, 90});
    item.BuyOption = &PlacedButton(panel, "BuyOption", "ذخیره", {0.5f, 0}, {170, 45}, {260, 90});
  }
  b.Colour<game::HeadLightColorPurchase>("HeadLightColorPanel", "رنگ هدلایت",
                                         &C::HeadLightColorPurchaseScript);
  b.Indexed<game::DecalPurchase>("DecalPanel", "برچسب بدنه", &C::DecalPurchaseScript);
  b.Colour<game::DecalColorPurchase>("DecalColorPanel", "رنگ برچسب", &C::DecalColorPurchaseScript);
  b.Indexed<game::EgzozPurchase>("EgzozPanel", "اگزوز", &C::EgzozPurchaseScript);
  b.Indexed<game::BehindWindowPurchase>("BehindWindowPanel", "برچسب شیشه", &C::BehindWindowPurchaseScript,
                                        500);
  b.Indexed<game::BokselBandPurchase>("BokselBandPanel", "بکسل بند", &C::BokselBandPurchaseScript, 500);
  b.Indexed<game::HoodPurchase>("HoodPanel", "هود", &C::HoodPurchaseScript);
  b.Indexed<game::RoofPurchase>("RoofPanel", "روسقفی", &C::RoofPurchaseScript);
  b.Colour<game::NeonLightColorPurchase>("NeonLightPanel", "رنگ نئون", &C::NeonLightPurchaseScript);
  {
    GameObject& panel = b.Panel("InstallDoodzaPanel", "دودزا");
    auto& item = b.Add<game::InstallDoodzaPurchase>(panel, &C::InstallDoodzaPurchaseScript);
    // There is a single variant and it is free, so the panel has no next and previous buttons and
    // the price list has one entry, matching index 0.
    item.index = 0;
    item.Prices = {"0"};
    item.BuyOption = &b.Buy(panel);
    // The item is given the label's object rather than the label, so the text can be shown or
    // hidden as a whole.
    item.TextInstalled =
        &PlacedLabel(panel, "TextInstalled", "نصب شد", 48, {0.5f, 0.5f}, {0, 0}, {500, 90}).gameObject();
  }
  b.Colour<game::DoodzaColorPurchase>("DoodzaColorPanel", "رنگ دودزا", &C::DoodzaColorPurchaseScript);
  b.Indexed<game::EmojiPurchase>("EmojiDashboardPanel", "ایموجی", &C::EmojiPurchaseScript, 500);
  b.Indexed<game::AvizAynehPurchase>("AvizAynehPanel", "آویز", &C::AvizAynehPurchaseScript, 500);
  return out;
}

}  // namespace velorand::content
