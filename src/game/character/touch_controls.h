// The walking character's touch controls: on-screen buttons that report held, pressed this frame and
// released this frame; touch fields that turn drags into look input; and the HUD's stamina and
// health bars.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/ui/event_system.h"

namespace velorand::ui {
class Slider;
}

namespace velorand::game {

class ThirdPersonController;

class ButtonVirtual : public Component,
                      public tps::ButtonSource,
                      public ui::IPointerDownHandler,
                      public ui::IPointerUpHandler {
 public:
  bool IsPressed = false;
  bool IsPressedVisual = false;
  bool IsPressedDown = false;
  bool IsPressedUp = false;

  void OnPointerDown(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;

  bool held() const override { return IsPressed; }
  bool pressedThisFrame() const override { return IsPressedDown; }
  bool releasedThisFrame() const override { return IsPressedUp; }

 private:
  Routine ClearDownAtEndOfFrame();
  Routine ClearUpAtEndOfFrame();
};

class NewTochfield : public Component,
                     public tps::LookSource,
                     public ui::IBeginDragHandler,
                     public ui::IDragHandler,
                     public ui::IEndDragHandler {
 public:
  float verticalInput = 0;
  float horizontal = 0;
  float sensitivity = 3;
  float gravity = 10;  // per second, back towards 0 while a drag rests
  bool pressing = false;

  void OnBeginDrag(ui::PointerEventData& e) override;
  void OnDrag(ui::PointerEventData& e) override;
  void OnEndDrag(ui::PointerEventData& e) override;
  void Update() override;

  float lookHorizontal() const override { return horizontal; }
  float lookVertical() const override { return verticalInput; }
};

class MobileHUDAnimation : public Component {
 public:
  Ref<ThirdPersonController> ThirdPersonCharacter;
  Ref<ui::Slider> RuningStaminaSlider;
  Ref<ui::Slider> HealthPlayer;

  void Update() override;
};

}  // namespace velorand::game
