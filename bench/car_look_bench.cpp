// The cost of dressing a car: a full UpdateAll of a garage car with every option stored (the store
// on disk), the random look a traffic car gets when it is reused, and the same number of plain store
// reads as UpdateAll makes, to show how much of its time the reads take.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_registry.h"
#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_prefab.h"
#include "game/customization/customizeation_v3.h"
#include "game/shell/data.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/prefs/preference_store.h"

namespace velorand::bench {
namespace {

using game::DATA;

// Every option of car 0 chosen, as after a long visit to the tuning panel.
void CustomiseFully() {
  // Keys are this prefix followed by the option's name, and the 0 matches the index that CarLook
  // passes to UpdateAll.
  const std::string car = "CAR_0";
  DATA::SetInt("CAR_Selected", 0);
  const std::pair<const std::string*, int> items[] = {
      {&DATA::Option_PolicyLight, 2},       {&DATA::Option_Ring, 14},        {&DATA::Option_GhabPelak, 2},
      {&DATA::Option_Spoiler, 6},           {&DATA::Option_FarmoonCover, 3}, {&DATA::Option_EmojiDash, 5},
      {&DATA::Option_AvizAyneh, 9},         {&DATA::Option_Decals, 11},      {&DATA::Option_Egzoz, 4},
      {&DATA::Option_BokselBand, 2},        {&DATA::Option_Hoods, 17},       {&DATA::Option_Roofs, 8},
      {&DATA::Option_BehindWindowSprite, 7}};
  for (auto [suffix, k] : items)
    DATA::SetInt(car + *suffix, k);
  // One key per slot, the slot number ending the key; slots 1 to 8 store the digits 1 to 8, as the
  // remainder changes nothing below 10.
  for (int slot = 1; slot <= 8; ++slot)
    DATA::SetInt(car + DATA::Option_Pelak + std::to_string(slot), slot % 10);
  const std::pair<const std::string*, const std::string*> colours[] = {
      {&DATA::Option_BodyColor, &DATA::Option_BodyColored},
      {&DATA::Option_RimColor, &DATA::Option_RimColored},
      {&DATA::Option_SpoilerColor, &DATA::Option_SpoilerColored},
      {&DATA::Option_InteriorColor, &DATA::Option_InteriorColored},
      {&DATA::Option_HeadLightColor, &DATA::Option_HeadLightColored},
      {&DATA::Option_DoodzaColor, &DATA::Option_DoodzaColored},
      {&DATA::Option_NeonColor, &DATA::Option_NeonColored},
      {&DATA::Option_WindowColor, &DATA::Option_WindowColored},
      {&DATA::Option_DecalsColor, &DATA::Option_DecalsColored}};
  // Each colour is stored together with its flag, so the choice and the mark that it was made
  // agree.
  for (auto [colour, flag] : colours) {
    DATA::SetBool(car + *flag, true);
    DATA::SetColor(car + *colour, {0.3f, 0.6f, 0.9f, 1});
  }
  const std::pair<const std::string*, const std::string*> tuning[] = {
      {&DATA::Option_FrontSuspension, &DATA::Option_FrontSuspensionChanged},
      {&DATA::Option_RearSuspension, &DATA::Option_RearSuspensionChanged},
      {&DATA::Option_FrontCamber, &DATA::Option_FrontCamberChanged},
      {&DATA::Option_RearCamber, &DATA::Option_RearCamberChanged}};
  for (auto [value, flag] : tuning) {
    DATA::SetBool(car + *flag, true);
    DATA::SetFloat(car + *value, 0.35f);
  }
  DATA::SetFloat(car + DATA::Option_BodyReflectValue, 0.6f);
  DATA::SetInt(car + DATA::Option_BodyCubeValue, 1);
  DATA::SetInt(car + DATA::Option_ActivePelak, 0);
}

// Takes its figures in a fixed order on one car: the read count of a single UpdateAll, its median
// time, the same count of bare reads, then the random look. The inner block ends the world first
// and the store after it, before the directory is removed.
void CarLook() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velorand-car-look-bench";
  // Starts from an empty directory, so options left by an interrupted run cannot change the read
  // count.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // Must exist before CustomiseFully: DATA is not handed a store, yet its reads show up in this
    // one's lookup counter.
    prefs::PreferenceStore store(dir / "prefs.sqlite3");
    CustomiseFully();
    store.Commit();

    World world;
    TemplateRef prefab =
        content::MakeCarPrefab(content::GarageCatalogue()[0], "0", content::CarRole::kShowroom);
    car::CarController* car = car::SpawnCar(*prefab, {}, Quaternion::Identity());
    // Two frames pass before anything is counted, which keeps the work the car does in them out of
    // the figures.
    world.Tick(1.0f / 60.0f);
    world.Tick(1.0f / 60.0f);
    auto& look = *car->gameObject().GetComponent<game::Customizeation_V3>();

    // The counter is cumulative, so the difference around one call gives that call's reads. It is
    // taken before the timed loops, which add lookups of their own.
    const uint64_t before = store.lookups();
    look.UpdateAll(0);
    const uint64_t reads = store.lookups() - before;
    double full = MedianMicros([&] { look.UpdateAll(0); }, 31, 50);

    // The same number of reads of stored floats, nothing applied.
    const std::string key = "CAR_0" + DATA::Option_BodyColor + "R";
    // The volatile write makes the sum count as used, so the compiler cannot drop the additions as
    // dead code.
    volatile float sink = 0;
    double readsOnly = MedianMicros(
        [&] {
          float sum = 0;
          for (uint64_t i = 0; i < reads; ++i)
            sum += DATA::GetFloat(key);
          sink = sink + sum;
        },
        31, 50);

    // Set only after the stored look has been timed: the same component is reused and the flag is
    // never cleared, so later UpdateAll calls see it.
    look.isAI = true;
    double random = MedianMicros([&] { look.UpdateAll(0); }, 31, 50);
    // The share divides the two medians: 40 us of reads in a 200 us update would print 0.20.
    std::printf(
        "BENCH car_look update_all_median=%.1fus random_look_median=%.1fus reads=%llu "
        "reads_only_median=%.1fus "
        "reads_share=%.2f\n",
        full, random, static_cast<unsigned long long>(reads), readsOnly, readsOnly / full);
  }
  std::filesystem::remove_all(dir);
}

Registrar registrar("car_look", CarLook);

}  // namespace
}  // namespace velorand::bench
