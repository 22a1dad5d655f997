/*
 * Builds the settings window in code and hands its pieces to the Settings component. Small row
 * helpers create the titles, buttons and sliders and store them in the component's fields through
 * member pointers, so the component reaches its controls without searching for them by name.
 * Sliders and key buttons get their listeners here, while the choice and tab buttons are just
 * stored. Listeners hold Refs and test them before use, since the interface objects may be gone by
 * then.
 */
#include "content/scenes/settings_panel.h"

#include <initializer_list>

#include "content/scenes/scene_kit.h"
#include "game/settings/control_remap.h"
#include "game/settings/settings.h"
#include "platform/input/bindings.h"
#include "platform/ui/layout_group.h"

namespace velorand::content {

namespace {

using S = game::Settings;

constexpr Vector2 kWindowSize{1760, 960};
// Rows step down by 96 and their controls are 80 high, which leaves a gap of 16.
constexpr float kRowHeight = 96;

// Describes one button of a row: the Settings field that receives it, its object name and its
// visible text.
struct ChoiceText {
  Ref<ui::Button> S::*field;
  const char* name;
  const char* text;
};

// A setting's row: its title on the right, its buttons to the left of it.
void ChoiceRow(GameObject& panel, S& settings, float y, const char* title,
               std::initializer_list<ChoiceText> choices, float buttonWidth = 230) {
  // The title is named after the first choice, for example "Title_Low", so the list must hold at
  // least one entry.
  PlacedLabel(panel, std::string("Title_") + choices.begin()->name, title, 38, {1, 1}, {-40, y}, {360, 80},
              ui::TextAnchor::kMiddleRight);
  // Buttons are laid out leftwards from the title, stepping by their width plus 20. At the default
  // width of 230 they stand at -430, -680, -930 and -1180.
  float x = -430;
  for (const ChoiceText& c : choices) {
    ui::Button& b = PlacedButton(panel, c.name, c.text, {1, 1}, {x, y}, {buttonWidth, 80});
    // Stores the button in the field named by the choice. No click action is attached in this row.
    settings.*c.field = &b;
    x -= buttonWidth + 20;
  }
}

ui::Slider& SliderRow(GameObject& panel, float y, const char* name, const char* title, float minValue,
                      float maxValue, float width = 600, float xRight = -40) {
  PlacedLabel(panel, std::string("Title_") + name, title, 38, {1, 1}, {xRight, y}, {360, 80},
              ui::TextAnchor::kMiddleRight);
  ui::Slider& s = ui::CreateSlider(panel, name, minValue, maxValue, maxValue);
  // Moves 400 left to clear the 360-wide title, and 20 down to centre the 40-high slider on the
  // 80-high title.
  ui::UiRect(s.gameObject()).Place({1, 1}, {xRight - 400, y - 20}, {width, 40});
  return s;
}

GameObject& TabPanel(GameObject& window, const char* name) {
  GameObject& p = ui::CreateUiObject(window, name);
  // The tab panels share this rectangle, 1720 by 640. It starts 190 below the window's top, under
  // the tabs, and ends at 830 of 960, which leaves 130 for the close button.
  ui::UiRect(p).Place({0.5f, 1}, {0, -190}, {kWindowSize.x - 40, 640});
  return p;
}

// Connects a slider to a member function of Settings that takes the slider itself, so the float
// sent with the event is ignored.
template <typename Handler>
void BindSlider(ui::Slider& slider, S& settings, Handler handler) {
  slider.onValueChanged.AddListener(settings, [s = Ref(settings), handler, sl = Ref(slider)](float) {
    if (s && sl) (s.get()->*handler)(*sl);
  });
}

// The key bindings list: every action with its keyboard and gamepad keys; pressing one waits for the
// new key.
game::ControlRemap& BuildRemapList(GameObject& panel, float xLeft) {
  auto& remap = panel.AddComponent<game::ControlRemap>();
  ui::ScrollRect& scroll = ui::CreateScrollView(panel, "BindingList");
  ui::UiRect(scroll.gameObject()).Place({0, 1}, {xLeft, 0}, {820, 500});
  GameObject& content = scroll.content->gameObject();
  auto& column = content.AddComponent<ui::LinearLayoutGroup>();
  column.spacing = 8;
  // Lets the column grow with its rows. Past the padding and heading, a row takes 78 with its
  // spacing, so row n ends at 52 + 78n: the fifth at 442, the sixth at 520, beyond the 500-high
  // view.
  column.fitHeight = true;
  column.padding = {8, 8, 8, 8};
  GameObject& heads = ui::CreateUiObject(content, "BindingHeads");
  ui::UiRect(heads).SetSize({780, 44});
  // The heading offsets 10 and 230 repeat those of the key buttons below, which keeps the columns
  // aligned.
  PlacedLabel(heads, "Pad", "دسته", 28, {0, 0.5f}, {10, 0}, {210, 44}, ui::TextAnchor::kMiddleCenter);
  PlacedLabel(heads, "Key", "صفحه‌کلید", 28, {0, 0.5f}, {230, 0}, {210, 44},
              ui::TextAnchor::kMiddleCenter);
  // The defaults supply the list of actions and their fixed flags. The key labels start empty, and
  // their Refs go to the remap component.
  for (const input::ActionBinding& a : input::Bindings::Defaults()) {
    GameObject& row = ui::CreateUiObject(content, "Bind_" + a.action);
    ui::UiRect(row).SetSize({780, 70});
    PlacedLabel(row, "Title", game::ActionTitle(a.action), 32, {1, 0.5f}, {-10, 0}, {330, 64},
                ui::TextAnchor::kMiddleRight);
    game::ControlRemap::Row r{a.action, {}, {}};
    auto keyButton = [&](const char* name, input::BindingDevice device, float x) -> ui::Label* {
      // The inner parentheses matter: they make a std::string first, while adding "_" directly to
      // the char pointer would not compile. The listener copies the action name, so it does not
      // depend on the loop variable.
      ui::Button& b = PlacedButton(row, name + ("_" + a.action), "", {0, 0.5f}, {x, 0}, {210, 64},
                                   [m = Ref(remap), action = a.action, device] {
                                     if (m) m->BeginRebind(action, device);
                                   });
      // Relies on the button factory giving the button a child called "Text" that carries the
      // label.
      auto* label = b.gameObject().transform().Find("Text")->gameObject().GetComponent<ui::Label>();
      // Key names are shown in their stored order, not laid out right to left like the rest of the
      // window.
      label->direction = ui::TextDirection::kAsStored;
      label->fontSize = 28;
      // A fixed action still gets its row and key labels, but its buttons cannot be pressed.
      b.SetInteractable(!a.fixed);
      return label;
    };
    r.PadText = keyButton("Pad", input::BindingDevice::kGamepad, 10);
    r.KeyText = keyButton("Key", input::BindingDevice::kKeyboard, 230);
    remap.Rows.push_back(r);
  }
  // Sits just under the 500-high list, with the reset button below it at -570.
  remap.Message = &PlacedLabel(panel, "BindingMessage", "برای عوض کردن یک کلید، روی آن بزن.", 30, {0, 1},
                               {xLeft, -510}, {820, 50});
  PlacedButton(panel, "ResetBindings", "کلیدهای پیش‌فرض", {0, 1}, {xLeft, -570}, {320, 66},
               [m = Ref(remap)] {
                 if (m) m->ResetToDefaults();
               });
  return remap;
}

}  // namespace

game::Settings& BuildSettingsPanel(World& world, GameObject& canvas) {
  GameObject& host = ui::CreateUiObject(canvas, "Settings");
  // The component lives on the host, not on the window, because the window is created inactive and
  // the component must exist beside it.
  auto& settings = host.AddComponent<game::Settings>();
  ui::Image& window = CentredPanel(host, "SettingsWindow", kWindowSize, false);
  GameObject& w = window.gameObject();
  settings.Window = &w;
  PlacedLabel(w, "Title", "تنظیمات", 48, {0.5f, 1}, {0, -18}, {600, 72}).bold = true;

  // Tabs along the top, the first on the right.
  const std::pair<Ref<ui::Button> S::*, const char*> tabs[] = {
      {&S::Graphic, "گرافیک"},   {&S::Traffic, "ترافیک"},          {&S::Sound, "صدا"},
      {&S::Controller, "کنترل"}, {&S::DamageSystem, "آسیب ماشین"}, {&S::About, "درباره"}};
  // Runs parallel to the tabs above: a new tab needs an entry in both arrays and a higher loop
  // count.
  const char* tabNames[] = {"Graphic", "Traffic", "Sound", "Controller", "DamageSystem", "About"};
  for (int k = 0; k < 6; ++k) {
    // Tabs step left by 285 for a width of 270: the first is at -30, the second at -315, the sixth
    // at -1455, which still fits the 1760-wide window.
    ui::Button& b = PlacedButton(w, std::string(tabNames[k]) + "Tab", tabs[k].second, {1, 1},
                                 {-30.0f - k * 285.0f, -100}, {270, 76});
    settings.*tabs[k].first = &b;
  }

  // ---- graphics
  GameObject& graphic = TabPanel(w, "GraphicPanel");
  settings.GraphicPanel = &graphic;
  ChoiceRow(graphic, settings, -20, "کیفیت گرافیک",
            {{&S::Low, "Low", "کم"}, {&S::Medium, "Medium", "متوسط"}, {&S::High, "High", "زیاد"}});
  ChoiceRow(graphic, settings, -20 - kRowHeight, "وضوح تصویر",
            {{&S::b2x, "b2x", "2x"}, {&S::b4x, "b4x", "4x"}, {&S::b6x, "b6x", "6x"}, {&S::b8x, "b8x", "8x"}});
  ChoiceRow(graphic, settings, -20 - 2 * kRowHeight, "فاصلهٔ دید",
            {{&S::C100, "C100", "100 متر"}, {&S::C250, "C250", "250 متر"}, {&S::C500, "C500", "500 متر"}});
  ChoiceRow(
      graphic, settings, -20 - 3 * kRowHeight, "جلوه‌ها",
      {{&S::ParticleEffect, "ParticleEffect", "ذره‌ها"}, {&S::Skidmark, "Skidmark", "رد لاستیک"}});

  // ---- traffic
  GameObject& traffic = TabPanel(w, "TrafficPanel");
  settings.TrafficPanel = &traffic;
  ChoiceRow(traffic, settings, -20, "ترافیک",
            {{&S::OnTraffic, "OnTraffic", "روشن"}, {&S::OffTraffic, "OffTraffic", "خاموش"}});
  ChoiceRow(traffic, settings, -20 - kRowHeight, "تعداد ماشین‌ها",
            {{&S::LowTraffic, "LowTraffic", "کم"},
             {&S::MediumTraffic, "MediumTraffic", "متوسط"},
             {&S::HighTraffic, "HighTraffic", "زیاد"}});
  ChoiceRow(traffic, settings, -20 - 2 * kRowHeight, "فاصلهٔ ترافیک",
            {{&S::Dis100, "Dis100", "100 متر"},
             {&S::Dis200, "Dis200", "200 متر"},
             {&S::Dis300, "Dis300", "300 متر"}});

  // ---- sound
  GameObject& sound = TabPanel(w, "SoundPanel");
  settings.SoundPanel = &sound;
  settings.AllSounds = &SliderRow(sound, -30, "AllSounds", "همهٔ صداها", 0, 1);
  // The extra 0.2 of a row sets the overall volume apart from the single ones: the sliders stand
  // at -30, -145.2, -241.2 and -337.2.
  settings.MenuSound = &SliderRow(sound, -30 - kRowHeight * 1.2f, "MenuSound", "صدای منو", 0, 1);
  settings.EffectSound =
      &SliderRow(sound, -30 - kRowHeight * 2.2f, "EffectSound", "صدای جلوه‌ها", 0, 1);
  settings.MusicPlayer = &SliderRow(sound, -30 - kRowHeight * 3.2f, "MusicPlayer", "موسیقی", 0, 1);
  // Binding dereferences the fields, so it has to come after the four assignments above.
  BindSlider(*settings.AllSounds, settings, &S::ChangeAllSound);
  BindSlider(*settings.MenuSound, settings, &S::ChangeMenuSound);
  BindSlider(*settings.EffectSound, settings, &S::ChangeEffectSound);
  BindSlider(*settings.MusicPlayer, settings, &S::ChangeMusicSound);

  // ---- controls: the driving controls on the right, the key bindings on the left
  GameObject& controller = TabPanel(w, "ControllerPanel");
  settings.ControllerPanel = &controller;
  // Buttons are 120 wide here to stay clear of the key list. The third ends 830 from the right
  // edge, which is 890 from the left on a 1720-wide panel, and the list ends at 840.
  ChoiceRow(
      controller, settings, -20, "فرمان",
      {{&S::Gyro, "Gyro", "شیب"}, {&S::Buttons, "Buttons", "دکمه"}, {&S::Streeing, "Streeing", "فرمان"}},
      120);
  ChoiceRow(controller, settings, -20 - kRowHeight, "دکمهٔ دنده",
            {{&S::Hands, "Hands", "دارد"}, {&S::Auto, "Auto", "ندارد"}}, 180);
  ChoiceRow(controller, settings, -20 - 2 * kRowHeight, "گیربکس",
            {{&S::GearHands, "GearHands", "دستی"}, {&S::GearAuto, "GearAuto", "خودکار"}}, 180);
  ChoiceRow(controller, settings, -20 - 3 * kRowHeight, "پدال گاز",
            {{&S::Drag, "Drag", "تدریجی"}, {&S::Normal, "Normal", "ساده"}}, 180);
  // The slider is 300 wide, half the default, so that it too stays clear of the key list.
  settings.Sensor = &SliderRow(controller, -20 - 4 * kRowHeight, "Sensor", "حساسیت شیب", 0.5f, 5, 300);
  BindSlider(*settings.Sensor, settings, &S::ChangeSensor);
  settings.Remap = &BuildRemapList(controller, 20);

  // ---- damage
  GameObject& damage = TabPanel(w, "DamageSystemPanel");
  settings.DamageSystemPanel = &damage;
  ChoiceRow(damage, settings, -20, "آسیب ماشین",
            {{&S::OnDamage, "OnDamage", "روشن"}, {&S::OffDamage, "OffDamage", "خاموش"}});
  ChoiceRow(damage, settings, -20 - kRowHeight, "شدت آسیب",
            {{&S::LowPower, "LowPower", "کم"},
             {&S::MediumPower, "MediumPower", "متوسط"},
             {&S::HighPower, "HighPower", "زیاد"}});
  ChoiceRow(damage, settings, -20 - 2 * kRowHeight, "گستردگی فرورفتگی",
            {{&S::LowProxy, "LowProxy", "کم"},
             {&S::MediumProxy, "MediumProxy", "متوسط"},
             {&S::HighProxy, "HighProxy", "زیاد"}});
  ChoiceRow(damage, settings, -20 - 3 * kRowHeight, "نرمی فرورفتگی",
            {{&S::LowInterplate, "LowInterplate", "کم"},
             {&S::MediumInterplate, "MediumInterplate", "متوسط"},
             {&S::HightInterplate, "HightInterplate", "زیاد"}});

  // ---- about
  GameObject& about = TabPanel(w, "AboutPanel");
  settings.AboutPanel = &about;
  PlacedLabel(
      about, "Text",
      "ولوراند، بازی رانندگی در شهر. کیفیت کم برای رایانه‌های "
      "کند "
      "است: "
      "بی‌سایه، "
      "دید "
      "کوتاه‌تر "
      "و "
      "تصویر ریزتر. کیفیت زیاد سایهٔ نرم، دید کامل و لبه‌های "
      "صاف "
      "دارد.",
      38, {0.5f, 0.5f}, {0, 60}, {1500, 300});

  // Closes through the component instead of just hiding the window, so whatever Settings does on
  // closing is kept.
  PlacedButton(w, "CloseSettings", "بستن", {0.5f, 0}, {0, 30}, {300, 90}, [s = Ref(settings)] {
    if (s) s->Close();
  });
  (void)world;
  return settings;
}

}  // namespace velorand::content
