// The car's appearance applier: turns a car's stored options into its look. It knows the car's
// exchangeable parts (wheels and rims, spoilers, exhausts, hoods, roof items, bumper parts, wheel
// covers, mirror ornament, dashboard emoji, police light bars, cargo bars, licence plates, rear-window
// sticker, underglow, smoke kit, head-light beams) and the materials that take colours and decals.
//
// It is the only reader of the per-car option keys: UpdateAll applies all of them, the Change...
// operations one at a time (the shops call those for live previews). A container object holds one
// child per item in a fixed order, item 0 being the stock one; showing an item hides its siblings.
// Cars flagged isAI (traffic, opponents) get a random look instead of the stored one.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"

namespace velorand::car {
class CarController;
}

namespace velorand::game {

class Customizeation_V3 : public Component {
 public:
  // Random look instead of the stored options.
  bool isAI = false;
  Ref<GameObject> DriverModel;
  // Head-light beams; their shared material carries "_IntenceVal" and the beam colour.
  Ref<render::Projector> HeadLight1, HeadLight2;
  Ref<GameObject> Default_FL, Default_FR, Default_RL, Default_RR;
  // Tuned wheels; each has a child "Rings" whose children are the rims.
  Ref<GameObject> FL_Tire, FR_Tire, RL_Tire, RR_Tire;
  // Built at start.
  Ref<GameObject> FL_Rings, FR_Rings, RL_Rings, RR_Rings;
  std::vector<Ref<GameObject>> FL_RingsArray, FR_RingsArray, RL_RingsArray, RR_RingsArray;
  std::vector<Ref<render::MeshRenderer>> BodyRendrers;       // paint: colour, decal, reflection
  std::vector<Ref<render::MeshRenderer>> WindowRendrers;     // tint
  std::vector<Ref<render::MeshRenderer>> DashboardRendrers;  // interior colour
  Ref<GameObject> Default_Exhust;
  Ref<render::MeshRenderer> BehindWindowSprite;  // the rear-window sticker slot
  Ref<GameObject> Egzozs;
  std::vector<Ref<GameObject>> EgzozsArray;
  Ref<GameObject> BokselBands;
  std::vector<Ref<GameObject>> BokselBandArray;
  Ref<GameObject> Hoods;
  std::vector<Ref<GameObject>> HoodsArray;
  Ref<GameObject> Roofs;
  std::vector<Ref<GameObject>> RoofsArray;
  Ref<GameObject> Spoilers;
  std::vector<Ref<GameObject>> SpoilersArray;
  Ref<GameObject> Covers;
  std::vector<Ref<GameObject>> CoversArray;
  Ref<render::MeshRenderer> Emoji;  // the dashboard emoji plate
  Ref<GameObject> AvizAyneh;
  std::vector<Ref<GameObject>> AvizAynehArray;
  Ref<GameObject> PolicyLightParent;
  std::vector<Ref<GameObject>> PolicyLightParentArray;
  Ref<render::Projector> NeonLight;
  Ref<render::ParticleSystem> Doodza;
  // The plates carry the frame picture; their children are the eight character slots.
  Ref<render::MeshRenderer> PelakFront, PelakRear;
  std::vector<Ref<render::MeshRenderer>> PelakFrontArray, PelakRearArray;
  std::vector<render::TexturePtr> PelakNumbers;    // 10 digit glyphs
  std::vector<render::TexturePtr> PelakAlphabets;  // 15 letter glyphs
  std::vector<render::TexturePtr> PelakTextures;   // plate designs
  std::vector<render::TexturePtr> CarDecals;
  std::vector<render::TexturePtr> EmojiTextures;
  std::vector<render::TexturePtr> BehindWindowSprites;
  std::vector<render::CubeMapPtr> BodyCubeMap;
  Ref<GameObject> CargoBars;
  std::vector<Ref<GameObject>> CargoBarsArray;
  Ref<GameObject> KapotSmoke, KapotFire;
  float timerpass = 0;     // seconds since the last head-light change
  bool isFlasher = false;  // the timer alternates the two beams
  bool isRandomActive = false;
  // The timer runs only while set. On a car with a controller it is the controller's head-light
  // switch (the L key, the tuning panel), read every frame: the car has one head-light state.
  bool isHeadLightOn = false;
  float timersaved = 0;  // timer period, seconds
  float GetSteerWheelAngle = 0;
  int inn = 0;  // car number of the last UpdateAll

  void Start() override;
  void Update() override;

  void UpdateAll(int inx);
  // The look of a traffic or opponent car: random parts, colours and decal (what UpdateAll applies
  // to a car flagged isAI).
  void RandomLook();

  void ChangeRing(int inx);
  void ChangeSpoiler(int inx);
  void ChangeEgzoz(int inx);
  void ChangeBokselBand(int inx);
  void ChangeHood(int inx);
  void ChangeRoof(int inx);
  void ChangeCovers(int inx);
  void ChangeAvizAyneh(int inx);
  void ChangeEmoji(int inx);
  void ChangePolicyLight(int inx);
  void ChangeGhabPelak(int index);
  void ChangeDecal(int index);
  void ChangeBehindWindowSprite(int index);
  // Digit glyphs of plate positions 1, 2, 4, 5, 6, 7, 8, in that order, on both plates.
  void ChangePelakNumbers(int num1, int num2, int num3, int num4, int num5, int num6, int num7);
  // Letter glyph of plate position 3 on both plates.
  void ChangePelakAlphabets(int num1);
  void ChangePelakNumbersColor(Color col);
  // Hides both plates when inx != 0, shows them when 0.
  void ActiveAndDecativePelak(int inx);

  void ChangeBodyColor(Color col);
  void ChangeRimColor(Color col);
  void ChangeSpoilerColor(Color col);
  void ChangeDashboardColor(Color col);
  void ChangeWindowColor(Color col);
  void ChangeNeonLightColor(Color col);
  void ChangeDoodzaParticleColor(Color col);
  void ChangeDecalsColor(Color col);
  void ChangeHeadLightColor(Color col);
  void ChangeBodyReflect(int cubeInx, float ReflectValue);

  void ChangeFrontSuspension(float value);
  void ChangeRearSuspension(float value);
  void ChangeFrontCamber(float value);
  void ChangeRearCamber(float value);

  // Only cargo bar inx active; 3 is treated as 2.
  void ActiveCargoBars(int inx);
  // Light bar inx (its lights are animated by the city's light-bar manager); null when there is none.
  GameObject* PolicyChild(int inx);
  void ActiveDriver(bool VisableOrNot);
  void OnOrOffKapotSmoke(bool val);
  void OnOrOffKapotFire(bool val);
  void PreviewFlameOnGarage(bool val);

  // The body colour a car shows when none was chosen, by the name of the car object.
  static Color DefaultBodyColor(const std::string& objectName);
  // Ride height: the stored 0..1 values are shares of the longest travel.
  static constexpr float kSuspensionTravelPerUnit = 0.6f;

 private:
  car::CarController* Car() const;
  void BuildArrays();
  Ref<car::CarController> controller_;  // taken at start: read every frame for the head lights
  // Applies the colour stored for the selected car when the Colored flag of car `inx` is set,
  // otherwise `fallback`.
  void ApplyStoredColor(const std::string& inx, const std::string& selected, const std::string& colorSuffix,
                        const std::string& coloredSuffix, Color fallback,
                        void (Customizeation_V3::*apply)(Color));
};

}  // namespace velorand::game
