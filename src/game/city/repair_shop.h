// The repair shop: its button opens the repair panel and takes the car's control; confirming mends
// every dent the car took in crashes, under a short "repairing" cover, and gives the control back.
#pragma once

#include <cstdint>

#include "game/city/player_car_lookup.h"

namespace velorand::game {

class FixCar : public Component {
 public:
  static constexpr int32_t kRepairPrice = 0;  // repairs are free; the balance check still guards them
  static constexpr float kRepairSeconds = 4;

  Ref<car::CarController> PlayerCar;
  Ref<GameObject> FixCarPanel;
  Ref<GameObject> LoadingPanel;  // shown while the repair runs
  Ref<GameObject> FixButton, OkFixButton, CloseButton;

  void Start() override;
  void OpenFixPanel();
  void CloseFixPanel();
  void OkFix();
  // Pays, mends the car and closes the panel after the repair time. A balance below the price
  // shows the not-enough-money notice and mends nothing.
  void PayForRepair();

 private:
  Routine FinishRepair();
};

}  // namespace velorand::game
