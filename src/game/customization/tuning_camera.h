// The tuning panel's camera: while the panel is open it takes the camera from the scene's own looks
// (the chase camera on the road, the orbit in the garage) and shows the part the open category
// changes, by that category's framing, beside the panel. It moves there over about half a second,
// eased, round the car rather than through it and short of any wall; when the panel closes it goes
// back to the view it took and gives the camera back to the looks that had it. The light categories
// switch their lights on and darken the scene round the car while they are open, and put both back
// exactly as they found them.
//
// It follows the panel by what it shows (which category panel is open), so every way in and out (the
// buttons, Escape, the garage's back button) moves the camera. Put it on the camera's object.
#pragma once

#include <functional>
#include <vector>

#include "game/customization/category_framing.h"
#include "game/customization/tuning_handler.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"

namespace velorand::game {

class TuningCamera : public Component {
 public:
  Ref<TuningHandler> Tuning;
  Ref<render::Camera> Camera;
  // The camera's own looks, held off while the framing has the camera and given back as they were.
  std::vector<Ref<Component>> Looks;
  // Where the scene's camera is flying to when the framing takes it with none of its looks on (the
  // garage's orbit viewpoint, the panel opened as the camera sets off): the framing goes back there
  // rather than to the middle of that flight. Unset: back to where it took the camera.
  Ref<Transform> Arriving;
  // Whether the category list gets a view of its own (the whole car beside the panel). Off: the
  // scene's looks keep the camera on the list (the garage's orbit, which the player turns by hand)
  // and the framing has it only inside a category.
  bool FrameTheList = true;
  // Whether the scene still wants the view the framing took once the panel closes. False (the
  // garage's back button flies the camera to the overview as it closes the panel): the framing lets
  // go at once, leaving the looks to the scene. Unset: always.
  std::function<bool()> KeepsView;
  float MoveSeconds = 0.5f;
  float FollowRate = 8;     // per second: how quickly an arrived view follows a change of the part
  float Darkening = 0.25f;  // share of the scene's light left while a light category is open
  // The strength the head-light beams and the underglow are given then: their night strength, so
  // they show against the dark as on a night drive.
  float BeamStrength = 20, UnderglowStrength = 6;
  float WallRadius = 0.3f;  // how close the camera comes to a wall
  // The strip along the bottom of the screen the part keeps out of: the driving screen's gauges, the
  // garage's view buttons.
  float BottomStrip = 0.22f;

  void LateUpdate() override;
  void OnDisable() override;

  // The framing the camera is at or on its way to; null while it is not holding the camera or is on
  // its way back.
  const CategoryFraming* framing() const { return current_; }
  bool holding() const { return holding_; }
  // The move has reached its framing (or, on the way back, the view it took).
  bool arrived() const { return holding_ && elapsed_ >= MoveSeconds; }
  bool darkened() const { return darkened_; }
  // The screen as the framing sees it: the camera's aspect and what the panel leaves free.
  FreeView View() const;
  // Where the current framing puts the camera now.
  CameraPose FramedPose() const;

 private:
  Customizeation_V3* Car() const;
  void Take();
  // Gives the camera back; with `looks`, to the looks that had it.
  void Release(bool looks = true);
  void HoldLooks();
  void StartMove(const CategoryFraming* to);
  CameraPose PathPose(const CameraPose& to, bool toInside, float e) const;
  bool InsideCar(Vector3 world) const;
  void SetLights(bool on);
  void SetDarkened(bool on);

  bool holding_ = false;
  const CategoryFraming* current_ = nullptr;
  float elapsed_ = 0;
  CameraPose from_, home_;
  float homeNear_ = 0.3f;
  std::vector<Ref<Component>> given_;  // looks that were on when the framing took the camera

  bool lightsOn_ = false, neonWasShown_ = false;
  struct SavedBeam {
    render::MaterialPtr material;
    float strength;
  };
  std::vector<SavedBeam> savedBeams_;
  bool darkened_ = false;
  render::Environment savedEnvironment_;
  struct SavedLight {
    Ref<render::Light> light;
    Color color;
    float intensity;
  };
  std::vector<SavedLight> savedLights_;
};

}  // namespace velorand::game
