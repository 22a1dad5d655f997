/*
 * Builds the car customization column as a tree of UI objects and wires its widgets into the
 * fields of one TuningHandler, the state that the whole build shares. BuildCustomizePanel makes
 * the column, then the category list, then the category panels through Kit, and last hands the
 * finished item scripts to the purchase dialog, so that last step relies on the earlier ones. The
 * city and the garage each wrap that function: they fill a CustomizePanelSetup first, then attach
 * a camera and add their own wiring to the returned handler. Positions, prices and slider ranges
 * are chosen here; acting on the car is left to the item components.
 */
#include "content/scenes/customize_panel.h"

#include <string>

#include "content/art/car_look_textures.h"
#include "content/art/gadget_sounds.h"
#include "content/scenes/scene_ads.h"
#include "content/scenes/scene_kit.h"
#include "game/city/doodza_button.h"
#include "game/city/horn.h"
#include "game/city/hud.h"
#include "game/city/light_bar.h"
#include "game/customization/light_siren_items.h"
#include "game/customization/plate_items.h"
#include "game/customization/shop_items.h"
#include "game/customization/tuning_camera.h"
#include "game/garage/confirm_purchase_item.h"
#include "game/garage/flame_preview.h"
#include "game/garage/garage_cameras.h"
#include "game/shell/price_text.h"
#include "game/shell/scene_flow.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/car/car_camera.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/ui/layout_group.h"

namespace velorand::content {

namespace {

using game::TuningHandler;

// Variant 0 is the stock part and free; the others rise in price.
std::vector<std::string> PriceList(int variants, int first, int step) {
  // Entry 0 is there before the loop, so the list has at least one price even when variants is 0
  // or 1, and callers may read Prices[0] without a check.
  std::vector<std::string> prices{"0"};
  // The index in the list is the variant number, hence k - 1 steps on top of the first price. With
  // first 1500, step 250 and four variants the amounts are 0, 1500, 1750 and 2000.
  for (int k = 1; k < variants; ++k)
    prices.push_back(game::MoneyText(first + step * (k - 1)));
  return prices;
}

// The panels' shared furniture.
struct Kit {
  World& world;
  GameObject& content;  // where the list and the category panels sit
  // These are references, so a Kit must not outlive the three objects. BuildCustomizePanel keeps
  // it as a local and uses it only while BuildItemPanels runs.
  TuningHandler& tuning;

  // Makes a titled panel that fills the content area and starts hidden, and stores it in the
  // handler through the pointer held by the category of the same name. The names must match letter
  // for letter: with no match the panel is still built and returned, but no category points to it.
  GameObject& Panel(const char* name, const char* title) {
    GameObject& panel = ui::CreateUiObject(content, std::string(name) + "Panel");
    ui::UiRect(panel).Stretch();
    PlacedLabel(panel, "Title", title, 46, {0.5f, 1}, {0, -10}, {640, 70}).bold = true;
    panel.SetActive(false);
    // Both names are C strings, so one side becomes a std::string to compare the text; comparing
    // the pointers would not tell whether the names are equal.
    for (const TuningHandler::Category& c : tuning.Categories())
      if (std::string(c.name) == name) *c.panel = &panel;
    return panel;
  }

  // Puts a label on the right and a slider on the left of one row, y units from the panel's top.
  // The widths fill the row exactly: 20 + 220 for the label and 30 + 400 for the slider make 670,
  // which is the 720 column less the 25 margin on either side. A wider label or slider would make
  // them overlap.
  ui::Slider& LabelledSlider(GameObject& panel, const char* name, const char* text, float y, float lo,
                             float hi) {
    PlacedLabel(panel, std::string(name) + "Label", text, 32, {1, 1}, {-20, y}, {220, 70},
                ui::TextAnchor::kMiddleRight);
    ui::Slider& slider = ui::CreateSlider(panel, name, lo, hi, lo, ui::SliderDirection::kRightToLeft);
    // The slider is 40 high beside a label of 70, so it starts 15 lower, half the difference, to
    // sit level with the middle of the text.
    ui::UiRect(slider.gameObject()).Place({0, 1}, {30, y - 15}, {400, 40});
    return slider;
  }

  // Next and previous, the variant number and the buy button with the price.
  template <class Item>
  Item& Indexed(const char* name, const char* title, int first, int step) {
    // The item component lives on the panel itself, so callers reach the panel again through
    // item.gameObject() to add their extra widgets.
    GameObject& panel = Panel(name, title);
    auto& item = panel.AddComponent<Item>();
    item.CarSelection = &tuning;
    // lastVariant() is the highest index and the stock part is variant 0, so the count is one
    // more: a last variant of 3 gives four variants, four prices and a count label that says 4.
    const int variants = item.lastVariant() + 1;
    item.Prices = PriceList(variants, first, step);
    const std::string n = name;
    item.PrevOption = &PlacedButton(panel, n + "Previous", "▶ قبلی", {1, 1}, {-20, -120}, {200, 100});
    item.NextOption = &PlacedButton(panel, n + "Next", "بعدی ◀", {0, 1}, {20, -120}, {200, 100});
    // The number shown counts from 1 while the variants count from 0, so this starting text stands
    // for variant 0, and the buy button below starts with that variant's price to agree with it.
    item.IndexState = &PlacedLabel(panel, n + "Index", "1", 64, {0.5f, 1}, {0, -115}, {200, 100});
    PlacedLabel(panel, "Count", "از " + std::to_string(variants), 28, {0.5f, 1}, {0, -205}, {200, 50});
    item.BuyOption = &PlacedButton(panel, n + "Buy", item.Prices[0], {0.5f, 1}, {0, -280}, {300, 90});
    // The hint is 60 high and ends at -450. Extra widgets of single panels start at -470, so
    // moving or enlarging this row means moving those too.
    PlacedLabel(panel, "Hint", "هر گزینه‌ای که ببینی روی ماشین می‌ماند.",
                28, {0.5f, 1}, {0, -390}, {640, 60});
    return item;
  }

  // Extends an Indexed panel with a sound source and a play button, so Item needs Horns and
  // PlayHorn besides the fields Indexed fills. Prices are the same for each sound panel: 800 for
  // variant 1, then 400 more per variant.
  template <class Item>
  Item& Sound(const char* name, const char* title, const std::vector<audio::AudioClipPtr>& sounds) {
    Item& item = Indexed<Item>(name, title, 800, 400);
    GameObject& panel = item.gameObject();
    // The source is not handed to the item through a field; it only shares the panel's object with
    // it. Keep both on the same object.
    auto& source = panel.AddComponent<audio::AudioSource>();
    source.playOnAwake = false;
    item.Horns = sounds;
    item.PlayHorn =
        &PlacedButton(panel, std::string(name) + "Play", "پخش صدا", {0.5f, 1}, {0, -470}, {300, 90})
             .gameObject();
    return item;
  }

  // Builds a colour panel around a picker, with no variants and no price list. The picker ends at
  // -420 and the save button hangs from the bottom edge, which leaves the space between them for
  // the extra controls of single panels.
  template <class Item>
  Item& Colour(const char* name, const char* title) {
    GameObject& panel = Panel(name, title);
    auto& item = panel.AddComponent<Item>();
    item.CarSelection = &tuning;
    ui::ColorPicker& picker = ui::CreateColorPicker(panel, std::string(name) + "Picker");
    ui::UiRect(picker.gameObject()).Place({0.5f, 1}, {0, -100}, {560, 320});
    item.CUI = &picker;
    // Taken from the picker, so the picker has to be created before this line; the item then has
    // both the picker and its result.
    item.Result = picker.result;
    item.BuyOption =
        &PlacedButton(panel, std::string(name) + "Buy", "ذخیرهٔ رنگ", {0.5f, 0}, {0, 40}, {320, 90});
    return item;
  }
};

// Looks of one category button. Entries are found by position, not by name: the name here only
// becomes part of the button object's name.
struct CategoryLook {
  const char* name;
  const char* text;
  // Red, green, blue and alpha, each from 0 to 1.
  Color icon;
};

// The list's order and its labels; colour categories show a swatch of their kind.
const CategoryLook kCategoryLooks[TuningHandler::kCategoryCount] = {
    {"BodyColor", "رنگ بدنه", {0.85f, 0.15f, 0.2f, 1}},
    {"Ring", "رینگ", {0.75f, 0.75f, 0.8f, 1}},
    {"Spoiler", "بال عقب", {0.3f, 0.3f, 0.35f, 1}},
    {"FarmoonCover", "روکش فرمان", {0.55f, 0.35f, 0.2f, 1}},
    {"Pelak", "شمارهٔ پلاک", {1, 1, 1, 1}},
    {"Horn", "بوق", {1, 0.8f, 0.2f, 1}},
    {"RimColor", "رنگ رینگ", {0.95f, 0.75f, 0.1f, 1}},
    {"SpoilerColor", "رنگ بال", {0.2f, 0.6f, 0.95f, 1}},
    {"InteriorColor", "رنگ داخلی", {0.5f, 0.5f, 0.5f, 1}},
    {"WindowColor", "رنگ شیشه", {0.1f, 0.15f, 0.2f, 1}},
    {"Suspension", "ارتفاع و کمبر", {0.4f, 0.8f, 0.4f, 1}},
    {"HeadLightColor", "رنگ چراغ جلو", {1, 1, 0.75f, 1}},
    {"HeadLightTimer", "چراغ تایمردار", {0.6f, 1, 1, 1}},
    {"Decal", "برچسب بدنه", {0.9f, 0.4f, 0.9f, 1}},
    {"DecalColor", "رنگ برچسب", {0.6f, 0.2f, 0.8f, 1}},
    {"Egzoz", "اگزوز", {0.45f, 0.45f, 0.5f, 1}},
    {"BehindWindow", "برچسب شیشهٔ عقب", {0.95f, 0.55f, 0.2f, 1}},
    {"BokselBand", "بکسل‌بند", {0.9f, 0.2f, 0.2f, 1}},
    {"Hood", "کاپوت", {0.25f, 0.25f, 0.3f, 1}},
    {"Roof", "روی سقف", {0.35f, 0.5f, 0.6f, 1}},
    {"PolicyLight", "چراغ پلیسی", {0.15f, 0.35f, 1, 1}},
    {"PolicySiren", "آژیر پلیسی", {1, 0.15f, 0.15f, 1}},
    {"NeonLight", "نور نئون", {0.2f, 1, 0.6f, 1}},
    {"GhabPelak", "قاب پلاک", {0.95f, 0.85f, 0.3f, 1}},
    {"InstallDoodza", "دودزا", {0.8f, 0.8f, 0.8f, 1}},
    {"DoodzaColor", "رنگ دود", {0.7f, 0.9f, 1, 1}},
    {"EmojiDashboard", "ایموجی داشبورد", {1, 0.85f, 0.1f, 1}},
    {"AvizAyneh", "آویز آینه", {0.9f, 0.5f, 0.7f, 1}},
};

// Fills the grid with one button per category and stores each button in the handler. Labels come
// from kCategoryLooks at the same index, so a category added, removed or moved in TuningHandler
// needs the same change in that table; otherwise a button would carry another category's label and
// swatch.
void BuildCategoryList(GameObject& content, TuningHandler& tuning) {
  GameObject& list = ui::CreateUiObject(content, "CustomizeButtons");
  ui::UiRect(list).Stretch();
  auto& grid = list.AddComponent<ui::GridLayoutGroup>();
  // Ten rows that fit the panel's height on a 19.5:9 screen too.
  grid.cellSize = {216, 70};
  // Three cells of 216 and two gaps of 8 take 664 of the 670 units available. The 28 categories
  // need ten rows, the last with a single button: 10 * 70 + 9 * 5 = 745 units of height.
  grid.spacing = {8, 5};
  grid.startCorner = ui::Corner::kUpperRight;
  grid.constraint = ui::GridConstraint::kFixedColumnCount;
  grid.constraintCount = 3;
  tuning.CustomizeButtons = &list;
  // The vector is a local, yet the buttons stored through it last: each Category holds a pointer
  // to the handler's own button field, and the loop writes through that pointer.
  std::vector<TuningHandler::Category> categories = tuning.Categories();
  for (size_t i = 0; i < categories.size(); ++i) {
    const CategoryLook& look = kCategoryLooks[i];
    // The swatch on the left, the name right-aligned beside it.
    ui::Button& button = ui::CreateButton(list, std::string("Category") + look.name, "");
    // The name box leaves 216 - 8 - 156 = 52 units on the left, and the swatch ends at 10 + 36 =
    // 46, so the two do not touch. The child names "Name" and "Icon" are looked up again by
    // CategoryButtonParts and must change together with it.
    PlacedLabel(button.gameObject(), "Name", look.text, 25, {1, 0.5f}, {-8, 0}, {156, 66},
                ui::TextAnchor::kMiddleRight)
        .raycastTarget = false;
    ui::Image& icon = ui::CreateImage(button.gameObject(), "Icon", look.icon);
    icon.shape = ui::ImageShape::kRounded;
    // As with the name, the swatch lies on top of the button and must not take the press meant for
    // it.
    icon.raycastTarget = false;
    ui::UiRect(icon.gameObject()).Place({0, 0.5f}, {10, 0}, {36, 36});
    *categories[i].button = &button;
  }
}

// Builds the panel of each category and stores its item script in the handler. The first string
// given to a Kit method is the category's name and ties the panel to its button, while the second
// is only the title shown.
void BuildItemPanels(Kit& kit) {
  TuningHandler& t = kit.tuning;
  const CarLookTextures& textures = LookTextures();

  t.RingPurchaseScript = &kit.Indexed<game::RingPurchase>("Ring", "رینگ", 1500, 250);
  t.SpoilerPurchaseScript = &kit.Indexed<game::SpoilerPurchase>("Spoiler", "بال عقب", 1200, 300);
  t.HoodPurchaseScript = &kit.Indexed<game::HoodPurchase>("Hood", "کاپوت", 1800, 200);
  game::RoofPurchase& roof = kit.Indexed<game::RoofPurchase>("Roof", "روی سقف", 900, 200);
  PlacedButton(roof.gameObject(), "RandomCargoBar", "باربند تصادفی", {0.5f, 1}, {0, -470}, {360, 90},
               [tr = Ref(t)] {
                 // The button holds a Ref, not a plain pointer, and tests it at each press, so a
                 // press with no handler behind it does nothing.
                 if (tr) tr->ActiveRandomBar();
               });
  t.RoofPurchaseScript = &roof;
  t.EgzozPurchaseScript = &kit.Indexed<game::EgzozPurchase>("Egzoz", "اگزوز", 1000, 300);
  t.BokselBandPurchaseScript =
      &kit.Indexed<game::BokselBandPurchase>("BokselBand", "بکسل‌بند", 400, 100);
  t.DecalPurchaseScript = &kit.Indexed<game::DecalPurchase>("Decal", "برچسب بدنه", 700, 150);
  t.BehindWindowPurchaseScript =
      &kit.Indexed<game::BehindWindowPurchase>("BehindWindow", "برچسب شیشهٔ عقب", 300, 50);
  t.FarmoonCoverPurchaseScript =
      &kit.Indexed<game::FarmoonCoverPurchase>("FarmoonCover", "روکش فرمان", 500, 150);
  // The panel goes by the category's name, EmojiDashboard, which differs from the class name.
  // Using the class name here would leave the category without a panel.
  t.EmojiPurchaseScript = &kit.Indexed<game::EmojiPurchase>("EmojiDashboard", "ایموجی داشبورد", 300, 50);
  t.AvizAynehPurchaseScript = &kit.Indexed<game::AvizAynehPurchase>("AvizAyneh", "آویز آینه", 300, 60);
  t.PolicyLightPurchaseScript =
      &kit.Indexed<game::PolicyLightPurchase>("PolicyLight", "چراغ پلیسی", 4000, 1500);

  game::GhabPelakPurchase& frame = kit.Indexed<game::GhabPelakPurchase>("GhabPelak", "قاب پلاک", 600, 400);
  frame.ActivePelak = &PlacedButton(frame.gameObject(), "ActivePelak", "نمایش یا پنهان کردن پلاک", {0.5f, 1},
                                    {0, -470}, {420, 90});
  t.GhabPelakPurchaseScript = &frame;

  game::HornPurchase& horn = kit.Sound<game::HornPurchase>("Horn", "بوق", HornSounds());
  t.HornPurchaseScript = &horn;
  game::PolicySirenPurchase& siren =
      kit.Sound<game::PolicySirenPurchase>("PolicySiren", "آژیر پلیسی", SirenSounds());
  // Sits just below the play button, which ends at -470 - 90 = -560. The field takes the label's
  // object, not the label itself.
  siren.SilentText =
      &PlacedLabel(siren.gameObject(), "SilentText", "بی‌صدا", 40, {0.5f, 1}, {0, -570}, {400, 70})
           .gameObject();
  t.PolicySirenPurchaseScript = &siren;

  // Colours.
  game::BodyColorPurchase& body = kit.Colour<game::BodyColorPurchase>("BodyColor", "رنگ بدنه");
  // Fits under the picker, which ends at -420: this row runs from -450 to -520 and the two
  // reflection buttons follow at -540.
  body.SliderReflect = &kit.LabelledSlider(body.gameObject(), "SliderReflect", "براقی", -450, 0, 1);
  body.Cube0 = &PlacedButton(body.gameObject(), "Cube0", "انعکاس نمایشگاه", {1, 1}, {-40, -540}, {280, 80});
  body.Cube1 = &PlacedButton(body.gameObject(), "Cube1", "انعکاس شهر", {0, 1}, {40, -540}, {280, 80});
  t.BodyColorPurchaseScript = &body;
  t.RimColorPurchaseScript = &kit.Colour<game::RimColorPurchase>("RimColor", "رنگ رینگ");
  t.SpoilerColorPurchaseScript = &kit.Colour<game::SpoilerColorPurchase>("SpoilerColor", "رنگ بال");
  t.InteriorColorPurchaseScript = &kit.Colour<game::InteriorColorPurchase>("InteriorColor", "رنگ داخلی");
  game::WindowColorPurchase& window = kit.Colour<game::WindowColorPurchase>("WindowColor", "رنگ شیشه");
  window.WindowFade = &kit.LabelledSlider(window.gameObject(), "WindowFade", "تیرگی", -450, 0, 1);
  t.WindowColorPurchaseScript = &window;
  t.HeadLightColorPurchaseScript =
      &kit.Colour<game::HeadLightColorPurchase>("HeadLightColor", "رنگ چراغ جلو");
  // The category is called NeonLight, without the Color found in the class name, and the panel has
  // to use the category's spelling.
  t.NeonLightPurchaseScript = &kit.Colour<game::NeonLightColorPurchase>("NeonLight", "نور نئون");
  t.DecalColorPurchaseScript = &kit.Colour<game::DecalColorPurchase>("DecalColor", "رنگ برچسب");
  t.DoodzaColorPurchaseScript = &kit.Colour<game::DoodzaColorPurchase>("DoodzaColor", "رنگ دود");

  // Ride height and camber.
  {
    GameObject& panel = kit.Panel("Suspension", "ارتفاع و کمبر");
    auto& item = panel.AddComponent<game::SuspensionPurchase>();
    item.CarSelection = &t;
    // Rows are 90 apart and 70 high. Both heights run from 0.1 to 1, while both cambers run from
    // -10 to 10, so a camber slider has zero in the middle and not at its end.
    item.FrontSuspension = &kit.LabelledSlider(panel, "FrontSuspension", "ارتفاع جلو", -110, 0.1f, 1.0f);
    item.RearSuspension = &kit.LabelledSlider(panel, "RearSuspension", "ارتفاع عقب", -200, 0.1f, 1.0f);
    item.FrontCamber = &kit.LabelledSlider(panel, "FrontCamber", "کمبر جلو", -290, -10, 10);
    item.RearCamber = &kit.LabelledSlider(panel, "RearCamber", "کمبر عقب", -380, -10, 10);
    item.ResetBtn = &PlacedButton(panel, "SuspensionReset", "پیش‌فرض", {1, 0}, {-40, 40}, {280, 90});
    item.BuyOption = &PlacedButton(panel, "SuspensionBuy", "ذخیره", {0, 0}, {40, 40}, {280, 90});
    t.SuspensionPurchaseScript = &item;
  }
  // The plate number: eight slots, each counting through its glyphs when pressed.
  {
    GameObject& panel = kit.Panel("Pelak", "شمارهٔ پلاک");
    auto& item = panel.AddComponent<game::PelakPurchase>();
    item.CarSelection = &t;
    item.PelakNumbers = textures.plateDigits;
    item.PelakAlphabets = textures.plateLetters;
    ui::Image& plate = ui::CreateImage(panel, "PlateBoard", Color::White());
    plate.shape = ui::ImageShape::kRounded;
    ui::UiRect(plate.gameObject()).Place({0.5f, 1}, {0, -120}, {640, 150});
    // Tables of pointers to the item's numbered fields let one loop fill all sixteen. Both must
    // keep the same order, since entry n of each belongs to the same slot on the plate.
    Ref<ui::Image>* images[8] = {&item.img1, &item.img2, &item.img3, &item.img4,
                                 &item.img5, &item.img6, &item.img7, &item.img8};
    Ref<ui::Button>* buttons[8] = {&item.Button1, &item.Button2, &item.Button3, &item.Button4,
                                   &item.Button5, &item.Button6, &item.Button7, &item.Button8};
    // Slots are 68 wide and 74 apart, and the last two shift by 16 more. Slot 5 starts at 386 and
    // ends at 454, slot 6 starts at 476 rather than 460, and slot 7 ends at 618, inside the
    // board's 640.
    for (int slot = 0; slot < 8; ++slot) {
      // Reading order on the plate is left to right; the last two are the region in their box.
      const float x = 16 + slot * 74.0f + (slot >= 6 ? 16 : 0);
      ui::Button& b = PlacedButton(plate.gameObject(), "PelakSlot" + std::to_string(slot + 1), "", {0, 0.5f},
                                   {x, 0}, {68, 120});
      b.gameObject().GetComponent<ui::Image>()->color = {0.96f, 0.96f, 0.93f, 1};
      ui::Image& glyph = ui::CreateImage(b.gameObject(), "Glyph", Color{0.05f, 0.05f, 0.05f, 1});
      ui::UiRect(glyph.gameObject()).Stretch(6, 10, 6, 10);
      // The glyph covers most of its slot, so it has to let presses through to the button
      // underneath.
      glyph.raycastTarget = false;
      *images[slot] = &glyph;
      *buttons[slot] = &b;
    }
    PlacedLabel(panel, "Hint", "روی هر خانه بزن تا عوض شود.", 30, {0.5f, 1}, {0, -300}, {640, 60});
    item.BuyOption = &PlacedButton(panel, "PelakBuy", "ذخیرهٔ پلاک", {0.5f, 0}, {0, 40}, {320, 90});
    t.PelakPurchaseScript = &item;
  }
  // The smoke kit.
  {
    GameObject& panel = kit.Panel("InstallDoodza", "دودزا");
    auto& item = panel.AddComponent<game::InstallDoodzaPurchase>();
    item.CarSelection = &t;
    // There is a single thing to buy, so the index stays on the only entry of Prices. The same
    // amount is written again as the button's text below; change both together.
    item.index = 0;
    item.Prices = {"5,000"};
    PlacedLabel(panel, "About", "با دکمهٔ دود در خیابان دود بده.", 32, {0.5f, 1}, {0, -120}, {640, 70});
    item.BuyOption = &PlacedButton(panel, "InstallDoodzaBuy", "5,000", {0.5f, 1}, {0, -230}, {300, 90});
    // Takes the same place as the buy button, at -230, so the two must not be shown at once.
    item.TextInstalled =
        &PlacedLabel(panel, "TextInstalled", "نصب شده", 44, {0.5f, 1}, {0, -230}, {400, 90}).gameObject();
    t.InstallDoodzaPurchaseScript = &item;
  }
  // The timed head lights.
  {
    GameObject& panel = kit.Panel("HeadLightTimer", "چراغ تایمردار");
    auto& item = panel.AddComponent<game::HeadLightTimerPurchase>();
    item.CarSelection = &t;
    // The price is only this button's text here; the item gets no Prices list. The on/off button
    // below has the same position and size, so just one of the two should be visible at a time.
    item.BuyOption = &PlacedButton(panel, "HeadLightTimerBuy", "10,000", {0.5f, 1}, {0, -110}, {300, 90});
    ui::Button& onOff = ui::CreateButton(panel, "OnOrOffTimer", "", ui::TextDirection::kAsStored);
    ui::UiRect(onOff.gameObject()).Place({0.5f, 1}, {0, -110}, {300, 90});
    item.OnOrOffTimer = &onOff;
    ui::Toggle& flasher = ui::CreateToggle(panel, "Flasher", "چشمک‌زن", false);
    ui::UiRect(flasher.gameObject()).Place({0.5f, 1}, {0, -220}, {420, 70});
    item.Flasher = &flasher;
    item.TimerSlider = &kit.LabelledSlider(panel, "TimerSlider", "فاصلهٔ تغییر", -320, 0.05f, 3);
    item.OkTimer = &PlacedButton(panel, "OkTimer", "تایید فاصله", {0.5f, 1}, {0, -420}, {300, 90});
    t.HeadLightTimerPurchaseScript = &item;
  }
}

// The panel's camera on the scene's camera: it takes the camera from `looks` while the panel is open.
game::TuningCamera& AttachTuningCamera(TuningHandler& tuning, render::Camera& camera,
                                       std::vector<Ref<Component>> looks) {
  // The component goes on the camera's own object. It is returned so that a caller can change its
  // defaults, as the garage does and the city does not.
  auto& framing = camera.gameObject().AddComponent<game::TuningCamera>();
  framing.Tuning = &tuning;
  framing.Camera = &camera;
  framing.Looks = std::move(looks);
  return framing;
}

}  // namespace

// Builds the whole column, hidden, and returns the handler with its fields filled. Members of the
// setup may be left empty: the garage gives neither driving controls nor a backToGarage action.
game::TuningHandler& BuildCustomizePanel(World& world, GameObject& canvas, const CustomizePanelSetup& setup) {
  auto& tuning = world.CreateObject("TuningHandler").AddComponent<TuningHandler>();
  tuning.CustomizeButton = setup.openButton;
  tuning.DrivingControls = setup.drivingControls;

  // A column on the right: the car stays in view on the left.
  ui::Image& root = ui::CreatePanel(canvas, "CustomizePanel");
  ui::RectTransform& area = ui::UiRect(root.gameObject());  // the right 720 units, top to bottom
  // Both anchors sit on the right edge and span the full height, so sizeDelta gives a real width
  // of 720 but adds 0 to the height. The pivot at x = 1 makes the column grow to the left, into
  // the screen.
  area.anchorMin = {1, 0};
  area.anchorMax = {1, 1};
  area.pivot = {1, 0.5f};
  area.anchoredPosition = {0, 0};
  area.sizeDelta = {720, 0};
  root.color.a = 0.97f;
  root.gameObject().SetActive(false);
  tuning.CustomizePanel = &root.gameObject();
  PlacedLabel(root.gameObject(), "Title", "شخصی‌سازی ماشین", 50, {0.5f, 1}, {0, -14},
              {660, 70})
      .bold = true;
  tuning.BackToButtons =
      &PlacedButton(root.gameObject(), "BackToButtons", "بازگشت", {1, 1}, {-20, -96}, {200, 76});
  // The category list is what shows first, so there is nothing to go back to yet.
  tuning.BackToButtons->gameObject().SetActive(false);
  tuning.CloseCustomizeButton =
      &PlacedButton(root.gameObject(), "CloseCustomizeButton", "بستن", {0, 1}, {20, -96}, {200, 76});
  // The row of buttons ends at 96 + 76 = 172, just above the content area, which starts 180 below
  // the top. Close spans 20 to 220 and this one 240 to 440, clear of the back button that starts
  // at 500.
  tuning.BackToGarage = &PlacedButton(root.gameObject(), "BackToGarage", "گاراژ", {0, 1}, {240, -96},
                                      {200, 76}, setup.backToGarage);

  GameObject& content = ui::CreateUiObject(root.gameObject(), "Content");
  // From below the top row of buttons to the bottom: a 19.5:9 screen gives the panel less height.
  ui::UiRect(content).Stretch(25, 20, 25, 180);
  BuildCategoryList(content, tuning);
  Kit kit{world, content, tuning};
  BuildItemPanels(kit);
  // It receives only the handler, so it comes after the list and the panels have filled that
  // handler.
  AddCustomizeAdButtons(tuning);

  // The purchase dialog, where the scene has one not yet linked to items, asks about these.
  if (auto* confirm = world.FindObjectOfType<game::ConfirmPurchaseItem>();
      confirm && !confirm->RingPurchaseScript) {
    // All 28 scripts are copied together, so the test of this one field tells whether the dialog
    // was linked before, and an earlier link is left alone. A new item needs its own line here.
    // Copying before BuildItemPanels would hand over empty fields.
    confirm->RingPurchaseScript = tuning.RingPurchaseScript.get();
    confirm->SpoilerPurchaseScript = tuning.SpoilerPurchaseScript.get();
    confirm->FarmoonCoverPurchaseScript = tuning.FarmoonCoverPurchaseScript.get();
    confirm->PelakPurchaseScript = tuning.PelakPurchaseScript.get();
    confirm->HornPurchaseScript = tuning.HornPurchaseScript.get();
    confirm->BodyColorPurchaseScript = tuning.BodyColorPurchaseScript.get();
    confirm->RimColorPurchaseScript = tuning.RimColorPurchaseScript.get();
    confirm->SpoilerColorPurchaseScript = tuning.SpoilerColorPurchaseScript.get();
    confirm->InteriorColorPurchaseScript = tuning.InteriorColorPurchaseScript.get();
    confirm->WindowColorPurchaseScript = tuning.WindowColorPurchaseScript.get();
    confirm->SuspensionPurchaseScript = tuning.SuspensionPurchaseScript.get();
    confirm->HeadLightColorPurchaseScript = tuning.HeadLightColorPurchaseScript.get();
    confirm->HeadLightTimerPurchaseScript = tuning.HeadLightTimerPurchaseScript.get();
    confirm->DecalPurchaseScript = tuning.DecalPurchaseScript.get();
    confirm->DecalColorPurchaseScript = tuning.DecalColorPurchaseScript.get();
    confirm->EgzozPurchaseScript = tuning.EgzozPurchaseScript.get();
    confirm->BehindWindowPurchaseScript = tuning.BehindWindowPurchaseScript.get();
    confirm->BokselBandPurchaseScript = tuning.BokselBandPurchaseScript.get();
    confirm->HoodPurchaseScript = tuning.HoodPurchaseScript.get();
    confirm->RoofPurchaseScript = tuning.RoofPurchaseScript.get();
    confirm->PolicyLightPurchaseScript = tuning.PolicyLightPurchaseScript.get();
    confirm->PolicySirenPurchaseScript = tuning.PolicySirenPurchaseScript.get();
    confirm->NeonLightPurchaseScript = tuning.NeonLightPurchaseScript.get();
    confirm->GhabPelakPurchaseScript = tuning.GhabPelakPurchaseScript.get();
    confirm->InstallDoodzaPurchaseScript = tuning.InstallDoodzaPurchaseScript.get();
    confirm->DoodzaColorPurchaseScript = tuning.DoodzaColorPurchaseScript.get();
    confirm->EmojiPurchaseScript = tuning.EmojiPurchaseScript.get();
    confirm->AvizAynehPurchaseScript = tuning.AvizAynehPurchaseScript.get();
  }
  return tuning;
}

// Adds the panel to the driving screen. Objects looked up by name or type are optional: where one
// is not found, the feature tied to it is left out and the rest is still built. The lookups happen
// once, during this call, so those objects must exist by then.
void BuildCityCustomizePanel(World& world, GameObject& hud, game::Horn* secondHorn) {
  CustomizePanelSetup setup;
  setup.openButton =
      &PlacedButton(hud, "CustomizeButton", "شخصی‌سازی", {1, 1}, {-1080, -30}, {240, 90});
  if (auto* controls = hud.GetComponentInChildren<car::CarTouchControls>(true))
    setup.drivingControls = &controls->gameObject();
  if (GameObject* session = world.Find("CitySession"))
    if (auto* toGarage = session->GetComponent<game::GoToGarage>())
      setup.backToGarage = [g = Ref(*toGarage)] {
        // The action outlives this function, so it keeps a Ref to the component and tests it when
        // the button is pressed.
        if (g) g->LoadGarage();
      };
  TuningHandler& tuning = BuildCustomizePanel(world, hud, setup);
  if (auto* chase = world.FindObjectOfType<car::CarCamera>())
    if (auto* camera = chase->gameObject().GetComponent<render::Camera>())
      AttachTuningCamera(tuning, *camera, {Ref<Component>(chase)});
  // The top row would show beside the panel, and the get-out button would leave the car under it.
  tuning.HiddenWhileOpen = {"CustomizeButton", "StopGameButton", "GarageButton", "WhereIsMyCarButton",
                            "GetInOutButton",  "GadgetButtons",  "DoodzaButton"};
  // Escape steps back out of the panel before it pauses the game.
  if (GameObject* session = world.Find("CitySession"))
    if (auto* pause = session->GetComponent<game::PauseShortcut>())
      pause->StepsBack.push_back({tuning.CustomizePanel, [t = Ref(tuning)] {
                                    if (t) t->StepBack();
                                  }});

  // A smoke button on the driving screen for cars with the kit.
  ui::Button& smoke = PlacedButton(hud, "DoodzaButton", "دود", {1, 1}, {-30, -480}, {240, 90});
  // The handler component sits on the button's own object, so hiding "DoodzaButton" by name while
  // the panel is open hides both.
  tuning.Doodzaa = &smoke.gameObject().AddComponent<game::DoodzaButtonPressHandler>();
  if (GameObject* horn = world.Find("HornButton")) tuning.Hornn = horn->GetComponent<game::Horn>();
  tuning.Hornn1 = secondHorn;
  if (GameObject* services = world.Find("CarServices"))
    tuning.PolicyLightmanagerr = services->GetComponent<game::PolicyLightManager>();
}

// Finds the swatch and the name of a category button by the child names that BuildCategoryList
// gives them. An empty button returns empty parts, and a missing child leaves just its own part
// empty.
CategoryLookParts CategoryButtonParts(const Ref<ui::Button>& button) {
  CategoryLookParts parts;
  if (!button) return parts;
  if (Transform* icon = button->transform().Find("Icon"))
    parts.icon = icon->gameObject().GetComponent<ui::Image>();
  if (Transform* name = button->transform().Find("Name"))
    parts.name = name->gameObject().GetComponent<ui::Label>();
  return parts;
}

// Wraps the shared panel for the garage, where CameraSwitch decides between the overview and the
// view around the car. The wiring runs both ways: the cameras get the panel to hide, and the
// panel's buttons send the cameras back.
game::TuningHandler& BuildGarageCustomizePanel(World& world, GameObject& canvas, GameObject& customizeButton,
                                               game::CameraSwitch& cameras) {
  CustomizePanelSetup setup;
  setup.openButton = customizeButton.GetComponent<ui::Button>();
  TuningHandler& tuning = BuildCustomizePanel(world, canvas, setup);
  // The panel goes with the orbit view: the overview hides it again.
  cameras.CustomizationPanel = tuning.CustomizePanel;
  // The orbit keeps the camera on the category list, for the player to turn the car by hand.
  if (cameras.ThisCam) {
    // Both the orbit and the interior view are given as looks, since either may be driving this
    // camera when the panel takes it over.
    game::TuningCamera& framing =
        AttachTuningCamera(tuning, *cameras.ThisCam,
                           {Ref<Component>(cameras.AroundCar.get()), Ref<Component>(cameras.interior.get())});
    framing.Arriving = cameras.RotateAroundPos;
    framing.FrameTheList = false;
    framing.KeepsView = [c = Ref(cameras)] {
      return c && c->cameraState == game::CameraSwitch::CameraState::AroundCar;
    };
  }
  if (cameras.BackToGaragePosButton)
    if (auto* back = cameras.BackToGaragePosButton->GetComponent<ui::Button>())
      back->onClick.AddListener([t = Ref(tuning)] {
        if (t) t->Leave();
      });
  // The exhaust category shows the flame the exhaust gives under nitro.
  if (tuning.EgzozPanel) {
    // The button uses the free place under the hint, at -470, as the extra buttons of the roof and
    // sound panels do.
    auto& flame = tuning.EgzozPanel->AddComponent<game::FlamePreview>();
    flame.CarSelection = &tuning;
    flame.Button =
        &PlacedButton(*tuning.EgzozPanel, "FlamePreview", "شعلهٔ اگزوز", {0.5f, 1}, {0, -470}, {300, 90});
  }
  // The day and night buttons belong to the overview, like the rest of its buttons.
  for (const char* name : {"Select_Day", "Select_Night"})
    if (GameObject* button = world.Find(name)) cameras.IgorneAroundCar.emplace_back(button);
  if (tuning.BackToGarage)
    tuning.BackToGarage->onClick.AddListener([t = Ref(tuning), c = Ref(cameras)] {
      // The panel closes before the cameras are tested, so it goes away even when there is no
      // camera switch left to move.
      if (t) t->Close();
      if (!c) return;
      // Leaving before the camera reached the orbit: a flight to both places at once never arrives,
      // and the overview's buttons would never come back.
      c->SmoothAroundCar = false;
      c->GoToGaragePos();
    });
  return tuning;
}

}  // namespace velorand::content
