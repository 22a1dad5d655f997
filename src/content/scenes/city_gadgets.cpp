/*
 * Builds the HUD buttons and panels for the car's gadgets (light bar and siren, horns, air
 * suspension, nitro) and ties each to the component that runs it. BuildCityGadgets makes one
 * GadgetKeys and one button column, and the builders store their handlers in those keys, so keys
 * and buttons refer to the same components. The light bar is added only if "CarServices" already
 * carries its manager, and nitro and the touch horn only if the HUD already has touch controls.
 * The customize panel comes last because it takes the touch horn.
 */
#include "content/scenes/city_gadgets.h"

#include "content/art/gadget_sounds.h"
#include "content/scenes/customize_panel.h"
#include "content/scenes/scene_kit.h"
#include "game/city/gadget_keys.h"
#include "game/city/horn.h"
#include "game/city/light_bar.h"
#include "game/city/nitro.h"
#include "game/city/penomatic.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/car/car_touch_controls.h"

namespace velorand::content {

namespace {

// The price of a full nitro charge, as the refill panel shows it.
constexpr const char* kNitroRefillPrice = "2,500";

// Adds a new source on every call and turns off playOnAwake, so that creating a button or panel
// makes no sound by itself.
audio::AudioSource& QuietSource(GameObject& object, bool loop) {
  auto& source = object.AddComponent<audio::AudioSource>();
  source.playOnAwake = false;
  source.loop = loop;
  return source;
}

// Without the manager the light bar is skipped and its top slot in the column stays empty; the
// horn is built either way.
void BuildLightBarAndHorn(World& world, GameObject& column, game::GadgetKeys& keys) {
  GameObject* services = world.Find("CarServices");
  auto* manager = services ? services->GetComponent<game::PolicyLightManager>() : nullptr;
  if (manager) {
    ui::Button& button = PlacedButton(column, "PolicyLightButton", "چراغ و آژیر", {1, 1}, {0, 0}, {240, 90},
                                      [m = Ref(*manager)] {
                                        // The manager lives on another object than the button, so
                                        // the reference is tested at each press.
                                        if (m) m->PolicyCall();
                                      });
    button.gameObject().SetActive(false);  // shown once the manager knows a bar is owned
    manager->policyButton = &button.gameObject();
    // The looping siren source sits on the services object, not on the button, which has just been
    // switched off.
    manager->AudioSourcePolicey = &QuietSource(*services, true);
    manager->PolicySiren = SirenSounds();
    keys.LightBar = manager;
  }
  ui::Button& hornButton = PlacedButton(column, "HornButton", "بوق", {1, 1}, {0, -110}, {240, 90});
  QuietSource(hornButton.gameObject(), false);
  auto& horn = hornButton.gameObject().AddComponent<game::Horn>();
  horn.Horns = HornSounds();
  keys.HornButton = &horn;
}

// A second horn on the touch driving panel, above the gear buttons, where a thumb is while driving:
// the gadget column's horn is far up the screen from the pedals.
game::Horn& BuildTouchHorn(GameObject& touchPanel) {
  // Offsets run from the panel's bottom right corner. This horn is not stored in the keys; the
  // caller gets it back to pass on.
  ui::Button& button = PlacedButton(touchPanel, "TouchHornButton", "بوق", {1, 0}, {-460, 430}, {150, 90});
  QuietSource(button.gameObject(), false);
  auto& horn = button.gameObject().AddComponent<game::Horn>();
  horn.Horns = HornSounds();
  return horn;
}

// The handler has its own object, apart from the row panel it is given, which starts hidden.
void BuildSuspension(World& world, GameObject& hud, GameObject& column, game::GadgetKeys& keys) {
  auto& handler = world.CreateObject("Penomatic").AddComponent<game::PenomaticHandler>();
  keys.Suspension = &handler;
  ui::Button& open = PlacedButton(column, "OpenAndClosePeno", "جک بادی", {1, 1}, {0, -220}, {240, 90});
  handler.OpenAndClosePeno = &open.gameObject();
  ui::Image& charge = ui::CreateImage(open.gameObject(), "PenoLeftCharge", ui::DefaultTheme().accent);
  ui::UiRect(charge.gameObject()).Place({0.5f, 0}, {0, 6}, {200, 8});
  charge.type = ui::ImageType::kFilled;
  charge.fillOrigin = 1;  // bars fill from the right, as the text reads
  // The bar lies over the open button, so it must not catch presses meant for that button.
  charge.raycastTarget = false;
  handler.PenoLeftCharge = &charge;

  // Three rows, front, rear and both, each with its up and down button.
  ui::Image& group = ui::CreatePanel(column, "PenoHandler");
  // The offset of -260 is the 240 wide column plus a gap of 20, which puts the panel to the left
  // of the buttons.
  ui::UiRect(group.gameObject()).Place({1, 1}, {-260, -150}, {440, 340});
  group.gameObject().SetActive(false);
  handler.PenoHandler = &group.gameObject();
  struct Row {
    const char* name;
    const char* text;
    game::PenoWhatButton up, down;
  };
  const Row rows[] = {{"Front", "جلو", game::PenoWhatButton::FrontUp, game::PenoWhatButton::FrontDown},
                      {"Rear", "عقب", game::PenoWhatButton::RearUp, game::PenoWhatButton::RearDown},
                      {"Both", "هر دو", game::PenoWhatButton::BothUp, game::PenoWhatButton::BothDown}};
  for (int r = 0; r < 3; ++r) {
    // Rows are 90 high at steps of 105, so they start at -20, -125 and -230; the last ends at
    // -320, inside the panel's 340.
    const float y = -20 - 105.0f * r;
    PlacedLabel(group.gameObject(), std::string(rows[r].name) + "Label", rows[r].text, 34, {1, 1}, {-20, y},
                {130, 90});
    // All six buttons share one handler and differ only in the PenoWhat value they carry.
    auto button = [&](const char* suffix, const char* arrow, float x, game::PenoWhatButton what) {
      ui::Button& b = PlacedButton(group.gameObject(), std::string(rows[r].name) + suffix, arrow, {1, 1},
                                   {x, y}, {120, 90});
      auto& press = b.gameObject().AddComponent<game::PenoButtonPressHandler>();
      press.PenoHandler = &handler;
      press.PenoWhat = what;
    };
    button("Up", "▲", -160, rows[r].up);
    button("Down", "▼", -290, rows[r].down);
  }
  ui::Image& empty = CentredPanel(hud, "ChargePenoPanel", {760, 260}, false);
  PlacedLabel(empty.gameObject(), "Text", "شارژ جک بادی تمام شده است", 42, {0.5f, 0.5f}, {0, 40}, {700, 100});
  PlacedButton(empty.gameObject(), "Close", "بستن", {0.5f, 0}, {0, 30}, {240, 80},
               HideAction(empty.gameObject()));
  handler.ChargePenoPanel = &empty.gameObject();
}

void BuildNitro(World& world, GameObject& hud, car::CarTouchControls& controls, game::GadgetKeys& keys) {
  // A full charge is 100 s of boost and comes back only by buying it.
  controls.nitroSeconds = 100;
  controls.rechargeSeconds = 0;

  ui::Image& gaugePanel = ui::CreatePanel(hud, "NitroGauge");
  ui::UiRect(gaugePanel.gameObject()).Place({0, 0}, {30, 270}, {360, 80});
  PlacedLabel(gaugePanel.gameObject(), "Title", "نیترو", 30, {1, 1}, {-16, -4}, {200, 40},
              ui::TextAnchor::kMiddleRight);
  ui::Image& track = ui::CreateImage(gaugePanel.gameObject(), "Track", ui::DefaultTheme().track);
  ui::UiRect(track.gameObject()).Place({0.5f, 0}, {0, 14}, {320, 16});
  // Same place and size as the track and created after it, so the track shows wherever the fill
  // has run down.
  ui::Image& fill = ui::CreateImage(gaugePanel.gameObject(), "NitroCharge", Color{0.2f, 0.75f, 1, 1});
  ui::UiRect(fill.gameObject()).Place({0.5f, 0}, {0, 14}, {320, 16});
  fill.type = ui::ImageType::kFilled;
  fill.fillOrigin = 1;  // from the right
  controls.nitroGauge = &fill;

  ui::Image& panel = CentredPanel(hud, "ChargeNosPanel", {980, 520}, false);
  // The touch controls and the refill component below both point to this one panel, which starts
  // hidden.
  controls.chargePanel = &panel.gameObject();
  PlacedLabel(panel.gameObject(), "Title", "نیتروی ماشین تمام شد", 56, {0.5f, 1}, {0, -60}, {900, 90}).bold =
      true;
  PlacedLabel(panel.gameObject(), "Offer", "یک شارژ کامل نیترو بخر (تومان):", 40, {0.5f, 0.5f}, {120, 30},
              {600, 80});
  ui::Label& price = PlacedLabel(panel.gameObject(), "PriceText", kNitroRefillPrice, 44, {0.5f, 0.5f},
                                 {-280, 30}, {260, 80});
  auto& refill = world.CreateObject("NitroRefill").AddComponent<game::NosChargeRefill>();
  refill.Buttons = &controls;
  refill.ChargePanel = &panel.gameObject();
  refill.PriceText = &price;
  PlacedButton(panel.gameObject(), "BuyNosCharge", "خرید", {0.5f, 0}, {200, 50}, {320, 100},
               [r = Ref(refill)] {
                 if (r) r->BuyNosCharge();
               });
  PlacedButton(panel.gameObject(), "CloseChargeNos", "بستن", {0.5f, 0}, {-200, 50}, {320, 100},
               [r = Ref(refill)] {
                 if (r) r->CloseChargeNos();
               });

  // Without a nitro button the gauge and refill panel still exist, but keys.Nitro is left unset.
  if (controls.nitroButton) {
    auto& store = controls.nitroButton->gameObject().AddComponent<game::NosButtonPressed>();
    store.Buttons = &controls;
    keys.Nitro = &store;
  }
}

}  // namespace

void BuildCityGadgets(World& world, GameObject& hud) {
  auto& keys = world.CreateObject("CarGadgets").AddComponent<game::GadgetKeys>();
  // The gadget buttons sit in a column under the top-right buttons, below every panel of the HUD.
  GameObject& column = ui::CreateUiObject(hud, "GadgetButtons");
  // Three buttons of 90 at steps of 110 end at 310, so a fourth needs a taller column.
  ui::UiRect(column).Place({1, 1}, {-30, -150}, {240, 330});
  // Passing true also finds controls that are inactive at this moment.
  auto* controls = hud.GetComponentInChildren<car::CarTouchControls>(true);
  // Later siblings draw on top: with the controls at index 4 the column goes to 5, just above
  // them, while panels created afterwards land above the column. The index is only meaningful if
  // the controls are a direct child of the HUD.
  column.transform().SetSiblingIndex(controls ? controls->transform().GetSiblingIndex() + 1 : 0);
  BuildLightBarAndHorn(world, column, keys);
  BuildSuspension(world, hud, column, keys);
  if (controls) BuildNitro(world, hud, *controls, keys);
  // Stays null when the controls or their panel are absent, and the customize panel is then given
  // null.
  game::Horn* touchHorn = controls && controls->panel ? &BuildTouchHorn(*controls->panel) : nullptr;
  BuildCityCustomizePanel(world, hud, touchHorn);
}

}  // namespace velorand::content
