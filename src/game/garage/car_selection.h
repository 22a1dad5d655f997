// The garage's car catalogue: one instance of every car, the one on show on the turntable, browsing,
// the list panel, model restrictions, buying with in-game money and driving in the garage; and the
// city's pause-menu car menu.
#pragma once

#include <string>
#include <vector>

#include "game/city/taq_controller.h"
#include "game/garage/garage_cameras.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/car/car_controller.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

class StopGame;

// The garage's sounds: a click and the new-car fanfare, at the menu volume.
class EffectSounds : public Component {
 public:
  Ref<audio::AudioSource> Source;

  void Start() override;
  void ButtonClickPlay();
  void NewCarPlay();
  // The settings panel passes the menu volume slider on at once.
  void SetVolume(float volume);

 private:
  audio::AudioClipPtr click_, newCar_;
  float volume_ = 1;
};

class CarSelectionV3 : public Component {
 public:
  static constexpr int kRoofBarCar = 13;

  Ref<EffectSounds> Effects;
  Ref<ui::Label> Dollars;
  std::vector<TemplateRef> spawnableVehicles;
  std::vector<Ref<car::CarController>> _spawnedVehicles;
  Ref<Transform> spawnPosition;
  int selectedIndex = 0;
  Ref<velorand::game::CameraSwitch> CameraSwitch;
  Ref<ui::Graphic> SpoilerImage, SpoilerText, SpoilerColorImage, SpoilerColorBrush, SpoilerColorText,
      RoofImage, RoofText, EgzozImage, EgzozText;
  Ref<ui::Button> SpoilerBtn, SpoilerColorBtn, RoofBtn, EgzozBtn;
  Ref<ui::Button> OnOrOffTaq;
  Ref<ui::Image> CompanyLogoIcon;
  Ref<ui::Label> CompanyName;
  Ref<ui::Slider> SpeedPerformance;
  Ref<ui::Label> SpeedKm;
  Ref<GameObject> BuyVehicle, CustomizeVehicle, StartGame;
  Ref<GameObject> DownPanel;
  Ref<ui::Button> CarShop;
  Ref<GameObject> ChangeCarBlur;
  Ref<ui::Image> ImageBlurIcon;
  Ref<ui::Label> TextBlur;
  Ref<GameObject> NotEnough;
  std::vector<render::TexturePtr> CompanyLogos;
  std::vector<std::string> CarNames;
  std::vector<std::string> CarPrices;
  Ref<GameObject> CarBuyHandlingPanel;
  Ref<ui::Button> BackToMainMenu;
  Ref<GameObject> CarListContiner;
  Ref<ui::ScrollRect> ScrolRect;
  std::vector<Ref<ui::Button>> CarButtons;
  bool Taq = false;
  // The list buttons' tint, and the selected car's.
  Color ListButtonColor{0, 0, 0, 1}, ListSelectedColor{0, 0, 1, 1};
  // What a car for sale costs, with the balance beside it, on the info panel; and on the buy button.
  Ref<ui::Label> PriceText, BuyPriceText;

  void Start() override;
  void CreateVehicles();
  void AddButtonListener(ui::Button& button, int index);
  void UpdateUiProperty();
  void NextVehicle();
  void PreviousVehicle();
  void SelectCarFromList(int inx);
  void LastActive(int inx);
  // Buys the car on show (the confirmation dialog's "Buy_Car").
  void Purchase();
  void PurchaseCar() {}
  void SelectVehicle();
  void DeSelectVehicle();
  // Someone at the wheel of the car on show, while the player drives it round the garage from the
  // overview (the interior view sits where the driver's head would be, so it drives without one).
  void ShowDriver(bool shown);
  void ToggleRoofBar();

  Routine ChangeCarBlurActive();
  Routine ChangeCarUpdate();
  Routine ScrollAfterTime();

 private:
  void ShowCar(int index, float height, bool withEffects);
  void ShowPrice(bool forSale);
  car::CarController* Shown() const;
  void ApplyLook();
};

class SelectCarFromGridList : public Component {
 public:
  Ref<ui::GridLayoutGroup> gridLayoutGroup;
  TemplateRef originalButton;  // the menu button every entry is made from
  Ref<StopGame> stopGame;
  std::vector<std::string> carModels;
  std::vector<Ref<ui::Button>> createdButtons;

  SelectCarFromGridList();
  void Start() override;
  void OnButtonClicked(int index);
};

}  // namespace velorand::game

namespace velorand::game {

// The player's money, as the garage shows it.
class BankDisplay : public Component {
 public:
  Ref<ui::Label> Text;
  void Update() override;

 private:
  float nextRead_ = 0;
};

}  // namespace velorand::game
