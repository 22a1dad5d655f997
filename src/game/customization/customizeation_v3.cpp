/*
 * Dresses one car: turns stored option numbers, colours and tuning values into shown or hidden
 * children, material properties and controller settings. Start fills the child lists from the
 * hierarchy, then UpdateAll reads the DATA keys and passes what it finds to the Change methods; an
 * AI car gets random values through the same methods instead. The Change methods save nothing, so
 * they can preview a choice without storing it. Those that pick a child work on the lists from
 * BuildArrays and find nothing to show before it has run. Update then animates the beams from the
 * timer fields UpdateAll has set.
 */
#include "game/customization/customizeation_v3.h"

#include <algorithm>

#include "game/shell/data.h"
#include "platform/core/random.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/render/material.h"

namespace velorand::game {

namespace {

using render::Material;
using render::MeshRenderer;

constexpr int kPlateLetterSlot = 2;  // slot of plate position 3
// Plate positions 1, 2, 4, 5, 6, 7, 8 hold digits; these are their slot indices.
constexpr int kPlateDigitSlots[7] = {0, 1, 3, 4, 5, 6, 7};

bool InScene(World& world, std::string_view name) {
  return world.scenes().activeSceneName() == name;
}

// Shows child k of a container and hides every other one. An index past the children shows none.
void ShowOnly(const std::vector<Ref<GameObject>>& items, int k) {
  // Hides first and shows last, so a switch does not leave two variants on. Empty entries are
  // skipped. A negative k hides everything: with three children, both -1 and 3 leave none shown.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] && static_cast<int>(i) != k) items[i]->SetActive(false);
  if (k >= 0 && k < static_cast<int>(items.size()) && items[k]) items[k]->SetActive(true);
}

// Keeps the hierarchy's order, so a stored option number is the child's position in its container.
// Reordering the children in the model would change what saved choices show. A missing container
// gives an empty list, on which ShowOnly does nothing.
std::vector<Ref<GameObject>> ChildrenOf(const Ref<GameObject>& container) {
  std::vector<Ref<GameObject>> out;
  if (!container) return out;
  for (Transform* child : container->transform().children())
    out.emplace_back(child->gameObject());
  return out;
}

// Bounds-checked lookup: null for a negative index or one past the end, which callers take as
// "leave things as they are". The pointer leads into the list itself, so it must not be kept
// across a rebuild of that list.
template <class T>
const T* At(const std::vector<T>& list, int k) {
  return k >= 0 && k < static_cast<int>(list.size()) ? &list[k] : nullptr;
}

// Parts a model lacks, or that have no material, are passed over, so callers need no checks of
// their own.
void SetColorOn(const Ref<MeshRenderer>& r, int property, Color c) {
  if (r && r->material()) r->material()->SetColor(property, c);
}

void SetTextureOn(const Ref<MeshRenderer>& r, int property, const render::TexturePtr& t) {
  if (r && r->material()) r->material()->SetTexture(property, t);
}

Color RandomHsv() {
  // Separate draws into locals fix the order hue, saturation, value; as arguments of one call
  // their order would be unspecified.
  float h = Random::Value(), s = Random::Value(), v = Random::Value();
  Color c = Color::HSVToRGB(h, s, v);
  c.a = 1;
  return c;
}

// The parts are joined with no separator, so the suffix has to match the saved key exactly,
// including any position or "0" the caller appends.
std::string Key(const std::string& car, const std::string& suffix) {
  return DATA::CAR + car + suffix;
}

}  // namespace

// Looked up afresh on each call, so the colour, suspension and camber methods do not depend on
// Start having filled controller_.
car::CarController* Customizeation_V3::Car() const {
  return gameObject().GetComponent<car::CarController>();
}

// Stock paint by the exact object name, "(Clone)" included: "8(Clone)" is red, while a plain "8"
// falls through to white. UpdateAll uses it for a car with no stored body colour.
Color Customizeation_V3::DefaultBodyColor(const std::string& objectName) {
  struct Entry {
    const char* name;
    Color color;
  };
  static const Entry kDefaults[] = {
      {"13(Clone)", {0, 0, 1, 1}},
      {"8(Clone)", {1, 0, 0, 1}},
      {"10(Clone)", {0.5f, 0.5f, 0.5f, 1}},
      {"11(Clone)", {0, 0, 0, 1}},
      {"20(Clone)", {0, 1, 1, 1}},
      {"21(Clone)", {1, 235 / 255.0f, 4 / 255.0f, 1}},
      {"23(Clone)", {1, 235 / 255.0f, 4 / 255.0f, 1}},
  };
  for (const Entry& e : kDefaults)
    if (objectName == e.name) return e.color;
  return Color::White();
}

// ------------------------------------------------------------------------------------------- start

void Customizeation_V3::BuildArrays() {
  // The three tables share one wheel order, front-left, front-right, rear-left, rear-right, so
  // index w means the same wheel in each. Keep them in step.
  GameObject* tires[4] = {FL_Tire.get(), FR_Tire.get(), RL_Tire.get(), RR_Tire.get()};
  Ref<GameObject>* rings[4] = {&FL_Rings, &FR_Rings, &RL_Rings, &RR_Rings};
  std::vector<Ref<GameObject>>* arrays[4] = {&FL_RingsArray, &FR_RingsArray, &RL_RingsArray, &RR_RingsArray};
  for (int w = 0; w < 4; ++w) {
    // Written for each wheel even when nothing is found, so a second call cannot keep a reference
    // from an earlier set of tyres.
    Transform* found = tires[w] ? tires[w]->transform().Find("Rings") : nullptr;
    *rings[w] = found ? &found->gameObject() : nullptr;
  }
  // Every wheel's list has the front-left wheel's length.
  const int count = FL_Rings ? FL_Rings->transform().childCount() : 0;
  // Each list is first filled with empty entries and then as far as the wheel has rims. If the
  // front-left wheel has 32 rims and another has 30, that wheel's entries 30 and 31 stay empty and
  // ShowOnly passes over them; rims beyond the front-left count are ignored.
  for (int w = 0; w < 4; ++w) {
    arrays[w]->assign(count, Ref<GameObject>());
    if (!*rings[w]) continue;
    Transform& t = (*rings[w])->transform();
    for (int k = 0; k < count && k < t.childCount(); ++k)
      (*arrays[w])[k] = &t.GetChild(k)->gameObject();
  }
  SpoilersArray = ChildrenOf(Spoilers);
  EgzozsArray = ChildrenOf(Egzozs);
  BokselBandArray = ChildrenOf(BokselBands);
  HoodsArray = ChildrenOf(Hoods);
  RoofsArray = ChildrenOf(Roofs);
  CoversArray = ChildrenOf(Covers);
  AvizAynehArray = ChildrenOf(AvizAyneh);
  CargoBarsArray = ChildrenOf(CargoBars);
  PolicyLightParentArray = ChildrenOf(PolicyLightParent);
  // The front plate decides the number of slots for both plates. A rear plate with fewer children
  // keeps empty entries at the end, so one slot index serves both lists.
  const int slots = PelakFront ? PelakFront->transform().childCount() : 0;
  PelakFrontArray.assign(slots, Ref<MeshRenderer>());
  PelakRearArray.assign(slots, Ref<MeshRenderer>());
  for (int i = 0; i < slots; ++i) {
    PelakFrontArray[i] = PelakFront->transform().GetChild(i)->gameObject().GetComponent<MeshRenderer>();
    if (PelakRear && i < PelakRear->transform().childCount())
      PelakRearArray[i] = PelakRear->transform().GetChild(i)->gameObject().GetComponent<MeshRenderer>();
  }
}

// BuildArrays has to come before UpdateAll: with empty lists the stored items would be dropped
// without a sign. The cargo bars are set here because UpdateAll does not touch them for a player's
// car.
void Customizeation_V3::Start() {
  controller_ = Car();
  if (controller_) GetSteerWheelAngle = controller_->steeringWheelAngleMultiplier;
  BuildArrays();
  UpdateAll(DATA::GetInt("CAR_Selected"));
  // The stored rim stays on show: forcing one rim on every car here would hide the player's choice
  // after every scene start.
  ActiveCargoBars(0);
}

// --------------------------------------------------------------------------------------- UpdateAll

void Customizeation_V3::UpdateAll(int inx) {
  // Applies everything stored for car number `inx`. It can be called again at any time, since
  // options without a stored choice are set back to their stock value rather than skipped.
  inn = inx;
  // The strong night beam, 20 instead of 1, needs both the city scene and the stored night flag;
  // the flag alone changes nothing in other scenes.
  const bool night = InScene(world(), "City_v2") && DATA::GetBool("IsNight");
  for (const Ref<render::Projector>* beam : {&HeadLight1, &HeadLight2})
    if (*beam && (*beam)->material) (*beam)->material->SetFloat(Material::kIntenceVal, night ? 20.0f : 1.0f);
  // Both beams start switched off, whatever they showed before this call.
  for (const Ref<render::Projector>* beam : {&HeadLight1, &HeadLight2})
    if (*beam) (*beam)->gameObject().SetActive(false);

  // An AI car leaves here, so none of the player's stored options reach it and its head light
  // timer is not set up.
  if (isAI) {
    RandomLook();
    return;
  }

  // Two car numbers are in play. `car` is the one passed in and mostly answers whether an option
  // was ever changed; `selected` is the player's current car and mostly supplies the value.
  // Swapping them matters as soon as the two differ.
  const std::string car = std::to_string(inx);
  const std::string selected = DATA::Car_Selected();
  const bool garage = InScene(world(), "Garage");

  // The timer is not started in the garage. The 0.1 floor on the period keeps a zero or tiny
  // stored duration from changing the colour on every frame.
  if (!garage && DATA::GetBool(Key(selected, DATA::Option_HeadLightTimer + "0")) &&
      DATA::GetInt(Key(selected, DATA::Option_HeadLightTimerActive + "0")) != 0) {
    isRandomActive = true;
    isFlasher = DATA::GetBool(Key(selected, DATA::Option_HeadLightFlasher + "0"));
    timersaved = std::max(0.1f, DATA::GetFloat(Key(selected, DATA::Option_HeadLightTimerDuration)));
  }

  // Zero counts as "nothing stored", so a stored zero also becomes 0.3. Both reflection values are
  // read under the car's own number.
  float reflect = DATA::GetFloat(Key(car, DATA::Option_BodyReflectValue));
  if (reflect == 0) reflect = 0.3f;
  ChangeBodyReflect(DATA::GetInt(Key(car, DATA::Option_BodyCubeValue)), reflect);

  // Switching off and on again leaves the neon active whatever its state was; in the garage its
  // state is left alone.
  if (!garage && NeonLight) {
    NeonLight->gameObject().SetActive(false);
    NeonLight->gameObject().SetActive(true);
  }

  // An item the car has a choice for shows the selected car's choice; otherwise the stock item.
  auto item = [&](const std::string& suffix, void (Customizeation_V3::*apply)(int)) {
    // With inx 4 and car 2 selected, a nonzero number under car 4 applies the number stored under
    // car 2, while zero under car 4 applies item 0. Zero therefore cannot be told from "no
    // choice".
    const int k = DATA::GetInt(Key(car, suffix)) != 0 ? DATA::GetInt(Key(selected, suffix)) : 0;
    (this->*apply)(k);
  };
  item(DATA::Option_PolicyLight, &Customizeation_V3::ChangePolicyLight);
  item(DATA::Option_Ring, &Customizeation_V3::ChangeRing);
  item(DATA::Option_GhabPelak, &Customizeation_V3::ChangeGhabPelak);
  item(DATA::Option_Spoiler, &Customizeation_V3::ChangeSpoiler);
  item(DATA::Option_FarmoonCover, &Customizeation_V3::ChangeCovers);
  item(DATA::Option_EmojiDash, &Customizeation_V3::ChangeEmoji);
  item(DATA::Option_AvizAyneh, &Customizeation_V3::ChangeAvizAyneh);

  auto glyph = [&](int position) {
    return DATA::GetInt(Key(car, DATA::Option_Pelak + std::to_string(position)));
  };
  // Position 3 is the letter and goes to ChangePelakAlphabets, so the third argument here is
  // position 4. The glyphs are read under the car's own number, while the flag that hides the
  // plates comes from the selected car.
  ChangePelakNumbers(glyph(1), glyph(2), glyph(4), glyph(5), glyph(6), glyph(7), glyph(8));
  ChangePelakAlphabets(glyph(3));
  ActiveAndDecativePelak(DATA::GetInt(Key(selected, DATA::Option_ActivePelak)));

  // The body is the one colour whose stock value depends on the model; the others fall back to a
  // fixed colour.
  ApplyStoredColor(car, selected, DATA::Option_BodyColor, DATA::Option_BodyColored,
                   DefaultBodyColor(gameObject().name), &Customizeation_V3::ChangeBodyColor);
  ApplyStoredColor(car, selected, DATA::Option_RimColor, DATA::Option_RimColored, Color::White(),
                   &Customizeation_V3::ChangeRimColor);
  ApplyStoredColor(car, selected, DATA::Option_SpoilerColor, DATA::Option_SpoilerColored, Color::White(),
                   &Customizeation_V3::ChangeSpoilerColor);
  ApplyStoredColor(car, selected, DATA::Option_InteriorColor, DATA::Option_InteriorColored,
                   {0.5f, 0.5f, 0.5f, 1}, &Customizeation_V3::ChangeDashboardColor);
  ApplyStoredColor(car, selected, DATA::Option_HeadLightColor, DATA::Option_HeadLightColored, Color::White(),
                   &Customizeation_V3::ChangeHeadLightColor);
  ApplyStoredColor(car, selected, DATA::Option_DoodzaColor, DATA::Option_DoodzaColored, Color::White(),
                   &Customizeation_V3::ChangeDoodzaParticleColor);
  ApplyStoredColor(car, selected, DATA::Option_NeonColor, DATA::Option_NeonColored, {0, 0, 0, 1},
                   &Customizeation_V3::ChangeNeonLightColor);
  ApplyStoredColor(car, selected, DATA::Option_WindowColor, DATA::Option_WindowColored, {0, 0, 0, 0.5f},
                   &Customizeation_V3::ChangeWindowColor);

  // Unlike the items, these have a separate "changed" flag, because 0 is a real setting: a camber
  // the player set back to 0 must not be mistaken for an untouched one.
  auto tuning = [&](const std::string& changed, const std::string& value, float fallback,
                    void (Customizeation_V3::*apply)(float)) {
    (this->*apply)(DATA::GetBool(Key(car, changed)) ? DATA::GetFloat(Key(selected, value)) : fallback);
  };
  tuning(DATA::Option_FrontSuspensionChanged, DATA::Option_FrontSuspension, 0.5f,
         &Customizeation_V3::ChangeFrontSuspension);
  tuning(DATA::Option_RearSuspensionChanged, DATA::Option_RearSuspension, 0.5f,
         &Customizeation_V3::ChangeRearSuspension);
  tuning(DATA::Option_FrontCamberChanged, DATA::Option_FrontCamber, 0, &Customizeation_V3::ChangeFrontCamber);
  tuning(DATA::Option_RearCamberChanged, DATA::Option_RearCamber, 0, &Customizeation_V3::ChangeRearCamber);

  item(DATA::Option_Decals, &Customizeation_V3::ChangeDecal);
  ApplyStoredColor(car, selected, DATA::Option_DecalsColor, DATA::Option_DecalsColored, Color::White(),
                   &Customizeation_V3::ChangeDecalsColor);
  item(DATA::Option_Egzoz, &Customizeation_V3::ChangeEgzoz);
  item(DATA::Option_BokselBand, &Customizeation_V3::ChangeBokselBand);
  item(DATA::Option_Hoods, &Customizeation_V3::ChangeHood);
  item(DATA::Option_Roofs, &Customizeation_V3::ChangeRoof);
  item(DATA::Option_BehindWindowSprite, &Customizeation_V3::ChangeBehindWindowSprite);
}

// The flag is looked up under `inx` and the colour under `selected`. `apply` runs in both cases,
// so the fallback also wipes a colour left from an earlier call.
void Customizeation_V3::ApplyStoredColor(const std::string& inx, const std::string& selected,
                                         const std::string& colorSuffix, const std::string& coloredSuffix,
                                         Color fallback, void (Customizeation_V3::*apply)(Color)) {
  (this->*apply)(DATA::GetBool(Key(inx, coloredSuffix)) ? DATA::GetColor(Key(selected, colorSuffix))
                                                        : fallback);
}

// Neither reads nor writes stored options. The ranges are fixed and include both ends, so a draw
// can pass the end of a model's list: a container then shows no variant, and a texture stays as it
// was.
void Customizeation_V3::RandomLook() {
  ChangeRing(Random::RangeInclusive(0, 31));
  ChangeEgzoz(Random::RangeInclusive(0, 9));
  ChangeSpoiler(Random::RangeInclusive(0, 9));
  ChangeBokselBand(Random::RangeInclusive(0, 7));
  ChangeHood(Random::RangeInclusive(0, 24));
  ChangeRoof(Random::RangeInclusive(0, 11));
  ChangePolicyLight(0);
  ActiveCargoBars(0);
  ChangeCovers(0);
  ChangeEmoji(0);
  ChangeAvizAyneh(0);
  // Glyph 0 in every slot, letter included, gives these cars the same plate text.
  ChangePelakNumbers(0, 0, 0, 0, 0, 0, 0);
  ChangePelakAlphabets(0);
  ChangeFrontSuspension(Random::Range(0.1f, 0.5f));
  ChangeRearSuspension(Random::Range(0.1f, 1.0f));
  ChangeBodyColor(RandomHsv());
  ChangeBodyReflect(0, Random::Range(0.1f, 0.7f));
  ChangeWindowColor(RandomHsv());
  ChangeRimColor(RandomHsv());
  ChangeSpoilerColor(RandomHsv());
  ChangeDecal(Random::RangeInclusive(0, 22));
  ChangeBehindWindowSprite(Random::RangeInclusive(0, 18));
  ChangeDecalsColor(RandomHsv());
  ChangePelakNumbersColor({0, 0, 0, 1});
  // UpdateAll returns right after this, before its own neon step, so the neon stays off.
  if (NeonLight) NeonLight->gameObject().SetActive(false);
}

// ------------------------------------------------------------------------------------- head lights

void Customizeation_V3::Update() {
  // Follows the controller's switch every frame. While the lights are off the elapsed time is
  // kept, not reset, so the period goes on from there when they come back.
  if (controller_) isHeadLightOn = controller_->headLightsOn;
  if (!isRandomActive || !isHeadLightOn) return;
  // While the tuning panel is open its timer item previews the beams; both at once would flip them
  // twice a period.
  if (const car::CharacterUiCanvas* ui = car::CharacterUiCanvas::Instance.get();
      ui && ui->IsReadyToCustomiseation)
    return;
  // The count restarts from zero after a change and the overshoot is dropped, so periods round up
  // to whole frames: with a period of 0.1 and frames of 0.03, the change comes at 0.12.
  timerpass += world().clock().deltaTime;
  if (timerpass < timersaved) return;
  Color c{Random::Value(), Random::Value(), Random::Value(), 1};
  ChangeHeadLightColor(c);
  if (isFlasher) {
    // The first beam flips and the second takes the opposite state. From both off, as UpdateAll
    // leaves them, the first tick lights beam 1 only, the next beam 2 only, and so on in turn.
    const bool first = HeadLight1 && !HeadLight1->gameObject().activeSelf();
    if (HeadLight1) HeadLight1->gameObject().SetActive(first);
    if (HeadLight2) HeadLight2->gameObject().SetActive(!first);
  } else {
    if (HeadLight1) HeadLight1->gameObject().SetActive(true);
    if (HeadLight2) HeadLight2->gameObject().SetActive(true);
  }
  timerpass = 0;
}

// ---------------------------------------------------------------------------------- item options

void Customizeation_V3::ChangeRing(int inx) {
  // Number 0 or below means the stock wheels, any other the tuned tyres with that rim. The rims
  // hang under the tuned tyres, so the early return can leave them as they are: they are hidden
  // with their parent. Number 5 shows child 5 on all four wheels.
  const bool tuned = inx >= 1;
  for (const Ref<GameObject>* stock : {&Default_FL, &Default_FR, &Default_RL, &Default_RR})
    SetActive(*stock, !tuned);
  for (const Ref<GameObject>* tire : {&FL_Tire, &FR_Tire, &RL_Tire, &RR_Tire})
    SetActive(*tire, tuned);
  if (!tuned) return;
  for (const auto* rims : {&FL_RingsArray, &FR_RingsArray, &RL_RingsArray, &RR_RingsArray})
    ShowOnly(*rims, inx);
}

void Customizeation_V3::ChangeSpoiler(int inx) {
  // As with the other plain containers below, 0 shows child 0, the stock entry, and a number past
  // the end leaves nothing showing.
  ShowOnly(SpoilersArray, inx);
}
void Customizeation_V3::ChangeBokselBand(int inx) {
  ShowOnly(BokselBandArray, inx);
}
void Customizeation_V3::ChangeHood(int inx) {
  ShowOnly(HoodsArray, inx);
}
void Customizeation_V3::ChangeRoof(int inx) {
  ShowOnly(RoofsArray, inx);
}
void Customizeation_V3::ChangeCovers(int inx) {
  ShowOnly(CoversArray, inx);
}
void Customizeation_V3::ChangeAvizAyneh(int inx) {
  ShowOnly(AvizAynehArray, inx);
}

void Customizeation_V3::ChangeEgzoz(int inx) {
  // The stock exhaust is an object of its own outside the container, so exactly one of the two is
  // switched on. A negative number counts as stock.
  const bool tuned = inx >= 1;
  SetActive(Egzozs, tuned);
  SetActive(Default_Exhust, !tuned);
  ShowOnly(EgzozsArray, tuned ? inx : 0);
}

void Customizeation_V3::ChangeEmoji(int inx) {
  // A nonzero number without a picture still shows the emoji, with the picture it had before; only
  // 0 hides it.
  if (!Emoji) return;
  if (const render::TexturePtr* picture = At(EmojiTextures, inx))
    SetTextureOn(Emoji, Material::kDiffuseMap, *picture);
  Emoji->gameObject().SetActive(inx != 0);
}

void Customizeation_V3::ChangePolicyLight(int inx) {
  // Numbers 0 to 4 show a single child.
  if (inx < 5) {
    ShowOnly(PolicyLightParentArray, inx);
    return;
  }
  // Past the single bars: bars 1, 2 and 3 together.
  for (int k : {1, 2, 3})
    if (const Ref<GameObject>* bar = At(PolicyLightParentArray, k)) SetActive(*bar, true);
  // Bar 4 may still be on from an earlier choice, and this branch does not go through ShowOnly, so
  // it is switched off by hand. Child 0 keeps its state.
  if (const Ref<GameObject>* bar = At(PolicyLightParentArray, 4)) SetActive(*bar, false);
}

void Customizeation_V3::ChangeGhabPelak(int index) {
  // Frames 0 and 1 get black characters, frames from 2 up white ones. The character colour is set
  // even when the number has no frame texture.
  if (const render::TexturePtr* frame = At(PelakTextures, index)) {
    SetTextureOn(PelakFront, Material::kDiffuseMap, *frame);
    SetTextureOn(PelakRear, Material::kDiffuseMap, *frame);
  }
  ChangePelakNumbersColor(index < 2 ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1});
}

void Customizeation_V3::ChangeDecal(int index) {
  // A number without a decal leaves the body as it is. Number 0 is not special: it writes the
  // first texture of the list like any other.
  const render::TexturePtr* decal = At(CarDecals, index);
  if (!decal) return;
  for (const Ref<MeshRenderer>& r : BodyRendrers)
    SetTextureOn(r, Material::kDiffuseMap, *decal);
}

void Customizeation_V3::ChangeBehindWindowSprite(int index) {
  if (const render::TexturePtr* sticker = At(BehindWindowSprites, index))
    SetTextureOn(BehindWindowSprite, Material::kMainTex, *sticker);
}

void Customizeation_V3::ChangePelakNumbers(int num1, int num2, int num3, int num4, int num5, int num6,
                                           int num7) {
  // num1 to num7 count the digits, not the plate positions. num3 is i = 2, which kPlateDigitSlots
  // sends to slot 3, that is position 4; slot 2 is skipped because it holds the letter.
  const int digits[7] = {num1, num2, num3, num4, num5, num6, num7};
  for (int i = 0; i < 7; ++i) {
    const render::TexturePtr* glyph = At(PelakNumbers, digits[i]);
    // A digit with no glyph keeps what its slot showed, and the remaining digits are still
    // written.
    if (!glyph) continue;
    for (const auto* plate : {&PelakFrontArray, &PelakRearArray})
      if (const Ref<MeshRenderer>* slot = At(*plate, kPlateDigitSlots[i]))
        SetTextureOn(*slot, Material::kMainTex, *glyph);
  }
}

void Customizeation_V3::ChangePelakAlphabets(int num1) {
  const render::TexturePtr* glyph = At(PelakAlphabets, num1);
  if (!glyph) return;
  for (const auto* plate : {&PelakFrontArray, &PelakRearArray})
    if (const Ref<MeshRenderer>* slot = At(*plate, kPlateLetterSlot))
      SetTextureOn(*slot, Material::kMainTex, *glyph);
}

void Customizeation_V3::ChangePelakNumbersColor(Color col) {
  // Colours every slot, the letter's as well as the digits'.
  for (const auto* plate : {&PelakFrontArray, &PelakRearArray})
    for (const Ref<MeshRenderer>& slot : *plate)
      SetColorOn(slot, Material::kBaseColor, col);
}

void Customizeation_V3::ActiveAndDecativePelak(int inx) {
  // The stored value works the other way round from the method's name: 0, also the value for
  // "nothing chosen", shows both plates and anything else hides them.
  for (const Ref<MeshRenderer>* plate : {&PelakFront, &PelakRear})
    if (*plate) (*plate)->gameObject().SetActive(inx == 0);
}

// ------------------------------------------------------------------------------------------ colours

void Customizeation_V3::ChangeBodyColor(Color col) {
  // Paint and decal tint are separate properties of the same body materials (kBaseColor here,
  // kDiffuseColor in ChangeDecalsColor), so neither overwrites the other.
  for (const Ref<MeshRenderer>& r : BodyRendrers)
    SetColorOn(r, Material::kBaseColor, col);
}

void Customizeation_V3::ChangeBodyReflect(int cubeInx, float ReflectValue) {
  // Without a cube map for the number the old map stays, but the strength is still applied.
  const render::CubeMapPtr* cube = At(BodyCubeMap, cubeInx);
  for (const Ref<MeshRenderer>& r : BodyRendrers) {
    if (!r || !r->material()) continue;
    if (cube) r->material()->SetCubeMap(Material::kReflectionMap, *cube);
    r->material()->SetFloat(Material::kReflectionStrength, ReflectValue);
  }
}

void Customizeation_V3::ChangeRimColor(Color col) {
  // The stock wheel's second mesh is its rim (the first is the tyre).
  for (const Ref<GameObject>* stock : {&Default_FL, &Default_FR, &Default_RL, &Default_RR}) {
    if (!*stock) continue;
    // Passing true includes inactive children, so the stock rim is painted even while tuned wheels
    // hide it and has the right colour when the player goes back to it.
    auto meshes = (*stock)->GetComponentsInChildren<MeshRenderer>(true);
    if (meshes.size() > 1 && meshes[1]->material())
      meshes[1]->material()->SetColor(Material::kBaseColor, col);
  }
  // Paints all tuned rims, not just the shown one, so a later ChangeRing needs no repaint. Entry 0
  // is left out because ChangeRing does not show it as a tuned rim.
  for (const auto* rims : {&FL_RingsArray, &FR_RingsArray, &RL_RingsArray, &RR_RingsArray})
    for (size_t k = 1; k < rims->size(); ++k)
      if (const Ref<GameObject>& rim = (*rims)[k])
        if (auto* r = rim->GetComponent<MeshRenderer>(); r && r->material())
          r->material()->SetColor(Material::kBaseColor, col);
}

void Customizeation_V3::ChangeSpoilerColor(Color col) {
  // Starts at 1 to leave the stock entry unpainted. Hidden spoilers are painted too, but only the
  // first mesh found in each.
  for (size_t k = 1; k < SpoilersArray.size(); ++k) {
    if (!SpoilersArray[k]) continue;
    if (auto* r = SpoilersArray[k]->GetComponentInChildren<MeshRenderer>(true); r && r->material())
      r->material()->SetColor(Material::kBaseColor, col);
  }
}

void Customizeation_V3::ChangeDashboardColor(Color col) {
  for (const Ref<MeshRenderer>& r : DashboardRendrers)
    SetColorOn(r, Material::kBaseColor, col);
}

void Customizeation_V3::ChangeWindowColor(Color col) {
  for (const Ref<MeshRenderer>& r : WindowRendrers)
    SetColorOn(r, Material::kBaseColor, col);
}

void Customizeation_V3::ChangeNeonLightColor(Color col) {
  // Changes the colour only; switching the neon on or off is up to UpdateAll and RandomLook.
  if (NeonLight && NeonLight->material) NeonLight->material->SetColor(col);
}

void Customizeation_V3::ChangeDoodzaParticleColor(Color col) {
  if (Doodza) Doodza->SetTint(col);
}

void Customizeation_V3::ChangeDecalsColor(Color col) {
  for (const Ref<MeshRenderer>& r : BodyRendrers)
    SetColorOn(r, Material::kDiffuseColor, col);
}

void Customizeation_V3::ChangeHeadLightColor(Color col) {
  // The controller and the projected beam hold the colour separately, so both are told. Update
  // comes through here on each tick of the timer.
  if (car::CarController* c = Car()) c->SetHeadLightColor(col);
  if (HeadLight1 && HeadLight1->material) HeadLight1->material->SetColor(col);
}

// ------------------------------------------------------------------------------- ride and camber

void Customizeation_V3::ChangeFrontSuspension(float value) {
  // The stored value is a share, not a length: the stock 0.5 becomes half of
  // kSuspensionTravelPerUnit. Camber below is passed on unscaled.
  if (car::CarController* c = Car()) c->SetFrontSuspensionDistance(value * kSuspensionTravelPerUnit);
}
void Customizeation_V3::ChangeRearSuspension(float value) {
  if (car::CarController* c = Car()) c->SetRearSuspensionDistance(value * kSuspensionTravelPerUnit);
}
void Customizeation_V3::ChangeFrontCamber(float value) {
  if (car::CarController* c = Car()) c->SetFrontCamber(value);
}
void Customizeation_V3::ChangeRearCamber(float value) {
  if (car::CarController* c = Car()) c->SetRearCamber(value);
}

// ---------------------------------------------------------------------------------------- the rest

void Customizeation_V3::ActiveCargoBars(int inx) {
  // Numbers 2 and 3 both show child 2; other numbers map straight to the child of that position.
  ShowOnly(CargoBarsArray, inx == 3 ? 2 : inx);
}

// Null when there is no such bar. The bar returned may be hidden, and it still belongs to the
// scene.
GameObject* Customizeation_V3::PolicyChild(int inx) {
  const Ref<GameObject>* bar = At(PolicyLightParentArray, inx);
  return bar ? bar->get() : nullptr;
}

void Customizeation_V3::ActiveDriver(bool VisableOrNot) {
  SetActive(DriverModel, VisableOrNot);
}
void Customizeation_V3::OnOrOffKapotSmoke(bool val) {
  SetActive(KapotSmoke, val);
}
void Customizeation_V3::OnOrOffKapotFire(bool val) {
  SetActive(KapotFire, val);
}
void Customizeation_V3::PreviewFlameOnGarage(bool val) {
  // The flame is run by the controller, so a car without one shows no preview.
  if (car::CarController* c = Car()) c->SetExhaustFlame(val);
}

}  // namespace velorand::game
