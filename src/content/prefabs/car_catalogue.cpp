/*
 * Keeps the car data in two constant tables and serves it as read-only spans. The menu table is
 * derived at compile time from rows of the garage table, so a change to a garage row's shape or
 * handling also reaches the menu cars based on it. A third list, built on first use, joins the
 * menu table to the garage cars that have no menu model. A small index table ties garage numbers
 * to menu positions, and the lookup at the end relies on the same split point as the joined list.
 * Rows are referred to by position throughout, so inserting or reordering one means updating the
 * indices that point at it.
 */
#include "content/prefabs/car_catalogue.h"

#include <iterator>
#include <vector>

namespace velorand::content {

namespace {

// Car 13 is the roof-bar off-roader; 21 is the pickup and 24 the supercar, which take no spoiler or
// roof item; 23 is electric and has no exhaust. The top speed is the garage's figure and the one the
// car reaches; the handling (mass, 0-100 km/h, brakes, grip) is each car's road-test figures: the
// stock economy cars brake and hold the road a little less than the sports models. One car a line
// or two, as the columns of a table.
// clang-format off
constexpr CarModel kGarage[] = {
    {"پراید 131", "SAIPA", "0", 155, BodyKind::kSedan, 3.9f, 1.6f, 1.1f, 0.29f, Color::Rgb(235, 235, 230),
     Color::Rgb(0, 90, 170), {900, 14.5f, 0.87f, 0.95f}, {BodyStyle::kSedan, 0.52f, 0.20f, 0.22f}},
    {"پراید 111", "SAIPA", "15,000", 160, BodyKind::kHatchback, 3.7f, 1.6f, 1.1f, 0.29f,
     Color::Rgb(200, 30, 35), Color::Rgb(0, 90, 170), {880, 14.0f, 0.87f, 0.95f}, {BodyStyle::kHatchback, 0.52f, 0.18f, 0.40f}},
    {"پژو روآ", "IKCO", "22,000", 165, BodyKind::kSedan, 4.3f, 1.65f, 1.05f, 0.3f, Color::Rgb(120, 125, 130),
     Color::Rgb(0, 70, 140), {1100, 14.5f, 0.87f, 0.95f}, {BodyStyle::kSedan, 0.53f, 0.20f, 0.24f}},
    {"پژو 405 جی ال ایکس", "PEUGEOT", "30,000", 180, BodyKind::kSedan, 4.4f, 1.7f, 1.05f, 0.31f,
     Color::Rgb(25, 25, 30), Color::Rgb(30, 60, 150), {1150, 12.5f, 0.88f, 1.0f}, {BodyStyle::kSedan, 0.50f, 0.20f, 0.25f}},
    {"پژو 405 اس ال ایکس", "PEUGEOT", "35,000", 190, BodyKind::kSedan, 4.4f, 1.7f, 1.05f, 0.31f,
     Color::Rgb(160, 165, 175), Color::Rgb(30, 60, 150), {1150, 11.5f, 0.88f, 1.0f}, {BodyStyle::kSedan, 0.50f, 0.20f, 0.25f}},
    {"پژو 206", "PEUGEOT", "40,000", 185, BodyKind::kHatchback, 3.8f, 1.65f, 1.1f, 0.3f,
     Color::Rgb(240, 200, 20), Color::Rgb(30, 60, 150), {1050, 11.5f, 0.9f, 1.0f}, {BodyStyle::kHatchback, 0.50f, 0.22f, 0.36f}},
    {"پژو 206 آر سی", "PEUGEOT", "55,000", 210, BodyKind::kHatchback, 3.8f, 1.7f, 1.05f, 0.32f,
     Color::Rgb(220, 90, 20), Color::Rgb(30, 60, 150), {1100, 8.0f, 0.95f, 1.1f}, {BodyStyle::kHatchback, 0.50f, 0.24f, 0.34f}},
    {"پژو 207", "PEUGEOT", "60,000", 195, BodyKind::kHatchback, 4.0f, 1.7f, 1.15f, 0.31f,
     Color::Rgb(30, 110, 200), Color::Rgb(30, 60, 150), {1150, 10.5f, 0.9f, 1.0f}, {BodyStyle::kHatchback, 0.50f, 0.24f, 0.36f}},
    {"پژو پارس", "IKCO", "65,000", 190, BodyKind::kSedan, 4.5f, 1.72f, 1.1f, 0.31f, Color::Rgb(245, 245, 245),
     Color::Rgb(0, 70, 140), {1200, 11.5f, 0.88f, 1.0f}, {BodyStyle::kSedan, 0.50f, 0.22f, 0.25f}},
    {"سمند ال ایکس", "IKCO", "70,000", 185, BodyKind::kSedan, 4.5f, 1.75f, 1.1f, 0.31f,
     Color::Rgb(90, 20, 30), Color::Rgb(0, 70, 140), {1250, 12.5f, 0.88f, 1.0f}, {BodyStyle::kSedan, 0.50f, 0.22f, 0.26f}},
    {"رنو ال 90", "RENAULT", "75,000", 175, BodyKind::kSedan, 4.3f, 1.75f, 1.15f, 0.31f,
     Color::Rgb(70, 120, 60), Color::Rgb(240, 200, 0), {1100, 13.0f, 0.88f, 1.0f}, {BodyStyle::kSedan, 0.52f, 0.20f, 0.26f}},
    {"ایران خودرو دنا", "IKCO", "85,000", 200, BodyKind::kSedan, 4.6f, 1.75f, 1.1f, 0.32f,
     Color::Rgb(40, 45, 70), Color::Rgb(0, 70, 140), {1300, 10.5f, 0.9f, 1.0f}, {BodyStyle::kSedan, 0.50f, 0.23f, 0.25f}},
    {"سیتروئن زانتیا", "CITROEN", "90,000", 205, BodyKind::kSedan, 4.5f, 1.75f, 1.1f, 0.32f,
     Color::Rgb(170, 140, 100), Color::Rgb(200, 30, 40), {1350, 10.5f, 0.9f, 1.0f}, {BodyStyle::kEstate, 0.50f, 0.22f, 0.44f}},
    {"نیسان پاترول", "NISSAN", "120,000", 170, BodyKind::kSuv, 4.8f, 1.9f, 1.55f, 0.4f,
     Color::Rgb(220, 220, 215), Color::Rgb(190, 20, 30), {2500, 11.5f, 0.8f, 0.9f}, {BodyStyle::kSuv, 0.50f, 0.12f, 0.55f}, /*roofBar=*/true},
    {"تویوتا لندکروزر", "TOYOTA", "150,000", 180, BodyKind::kSuv, 4.9f, 1.95f, 1.6f, 0.41f,
     Color::Rgb(60, 60, 65), Color::Rgb(200, 20, 30), {2600, 10.0f, 0.8f, 0.9f}, {BodyStyle::kSuv, 0.50f, 0.14f, 0.54f}},
    {"هیوندای سوناتا", "HYUNDAI", "160,000", 215, BodyKind::kSedan, 4.8f, 1.85f, 1.15f, 0.33f,
     Color::Rgb(20, 60, 110), Color::Rgb(0, 45, 110), {1500, 9.0f, 0.92f, 1.05f}, {BodyStyle::kSedan, 0.50f, 0.25f, 0.25f}},
    {"کیا اپتیما", "KIA", "170,000", 220, BodyKind::kSedan, 4.8f, 1.85f, 1.15f, 0.33f,
     Color::Rgb(150, 20, 25), Color::Rgb(190, 20, 30), {1500, 8.5f, 0.92f, 1.05f}, {BodyStyle::kSedan, 0.50f, 0.25f, 0.25f}},
    {"بی ام و سری 3", "BMW", "250,000", 240, BodyKind::kSedan, 4.6f, 1.8f, 1.1f, 0.33f,
     Color::Rgb(10, 40, 120), Color::Rgb(0, 110, 200), {1550, 6.5f, 1.0f, 1.1f}, {BodyStyle::kSedan, 0.50f, 0.23f, 0.25f}},
    {"مرسدس بنز کلاس ای", "MERCEDES", "300,000", 245, BodyKind::kSedan, 4.9f, 1.85f, 1.15f, 0.33f,
     Color::Rgb(190, 195, 200), Color::Rgb(120, 120, 130), {1750, 6.5f, 1.0f, 1.1f}, {BodyStyle::kSedan, 0.50f, 0.24f, 0.26f}},
    {"پورشه 911", "PORSCHE", "450,000", 290, BodyKind::kCoupe, 4.5f, 1.85f, 0.95f, 0.34f,
     Color::Rgb(250, 180, 0), Color::Rgb(180, 140, 40), {1450, 4.2f, 1.1f, 1.2f}, {BodyStyle::kCoupe, 0.48f, 0.28f, 0.16f}},
    {"نیسان جی تی آر", "NISSAN", "500,000", 315, BodyKind::kCoupe, 4.7f, 1.9f, 1.0f, 0.35f,
     Color::Rgb(230, 230, 235), Color::Rgb(190, 20, 30), {1750, 3.5f, 1.1f, 1.2f}, {BodyStyle::kCoupe, 0.50f, 0.26f, 0.18f}},
    {"پیکان وانت", "IKCO", "25,000", 140, BodyKind::kPickup, 4.6f, 1.7f, 1.2f, 0.32f,
     Color::Rgb(80, 140, 190), Color::Rgb(0, 70, 140), {1100, 17.0f, 0.75f, 0.9f}, {BodyStyle::kPickup, 0.52f, 0.16f, 0.18f}},
    {"فورد موستانگ", "FORD", "400,000", 270, BodyKind::kCoupe, 4.8f, 1.9f, 1.0f, 0.35f,
     Color::Rgb(20, 20, 25), Color::Rgb(30, 60, 150), {1700, 4.8f, 1.0f, 1.1f}, {BodyStyle::kCoupe, 0.50f, 0.30f, 0.16f}},
    {"تسلا مدل اس", "TESLA", "600,000", 250, BodyKind::kSedan, 5.0f, 1.95f, 1.1f, 0.35f,
     Color::Rgb(200, 20, 40), Color::Rgb(200, 20, 40), {2100, 3.8f, 1.0f, 1.1f}, {BodyStyle::kSedan, 0.48f, 0.28f, 0.28f}},
    {"لامبورگینی اونتادور", "LAMBO", "1,000,000", 350, BodyKind::kSupercar, 4.8f, 2.0f, 0.85f, 0.36f,
     Color::Rgb(120, 200, 30), Color::Rgb(200, 170, 40), {1600, 2.9f, 1.15f, 1.25f}, {BodyStyle::kSports, 0.52f, 0.30f, 0.12f}},
};
// clang-format on

// A catalogue car under another name and paint: the city's models are mostly the garage's cars.
constexpr CarModel Variant(const CarModel& base, std::string_view name, Color paint) {
  // Starts from the whole row, so whatever is not overwritten below (maker, logo colour, size, top
  // speed, handling, body lines, roof bar) stays that of the base car.
  CarModel m = base;
  // The name is a view, not a copy of the text, so the characters must outlive the model; the
  // string literals passed in the menu table do.
  m.name = name;
  // The garage price does not carry over: a variant of the car priced "15,000" shows "0", while
  // garage rows appended to the joined list keep their own prices.
  m.price = "0";
  m.paint = paint;
  return m;
}

// Keeps the base car's paint, for menu entries that differ from the garage car in name and price
// alone.
constexpr CarModel Variant(const CarModel& base, std::string_view name) {
  return Variant(base, name, base.paint);
}

// The city menu lists these names in this order; the city places the model of the chosen index.
constexpr CarModel kCity[] = {
    Variant(kGarage[0], "پراید 131 اس ای", Color::Rgb(245, 245, 240)),
    Variant(kGarage[1], "پراید 111"),
    Variant(kGarage[2], "پژو روا"),
    Variant(kGarage[3], "پژو 405 جی ال ایکس"),
    Variant(kGarage[4], "پژو 405 اس ال ایکس"),
    Variant(kGarage[5], "پژو 206"),
    Variant(kGarage[6], "پژو 206 آرسی"),
    Variant(kGarage[7], "پژو 207"),
    Variant(kGarage[8], "پژو پارس"),
    Variant(kGarage[8], "پژو پارس ای ال ایکس", Color::Rgb(40, 40, 45)),
    Variant(kGarage[10], "رنو ال 90"),
    Variant(kGarage[11], "ایران خودرو دنا"),
    Variant(kGarage[12], "سیتروئن زانتیا"),
    Variant(kGarage[9], "سمند ال ایکس"),
    Variant(kGarage[9], "سمند سورن", Color::Rgb(200, 200, 205)),
    Variant(kGarage[9], "سمند سورن ال ایکس", Color::Rgb(110, 30, 120)),
    Variant(kGarage[1], "سایپا تیبا", Color::Rgb(230, 120, 150)),
    Variant(kGarage[5], "سایپا تیبا 2", Color::Rgb(60, 170, 160)),
    Variant(kGarage[15], "نیسان ماکسیما", Color::Rgb(100, 20, 20)),
};

// The menu model of each garage car that has one (the same car under its menu name), by car number.
constexpr int kMenuModelOfGarageCar[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 10, 11, 12};
// 25 cars, so valid car numbers run from 0 to 24.
constexpr int kGarageCount = sizeof(kGarage) / sizeof(kGarage[0]);
// 19 menu models, which is also the index in the joined list where the garage-only cars begin.
constexpr int kMenuCount = sizeof(kCity) / sizeof(kCity[0]);
// 13, counting garage cars 0 to 12. Cars with a menu model must be an unbroken run at the front of
// the garage table, because this one number serves as the split point. Car 15 lends its row to the
// last menu entry, but under another name, so it counts as having no menu model.
constexpr int kWithMenuModel = sizeof(kMenuModelOfGarageCar) / sizeof(int);

}  // namespace

// The list has 31 entries: 19 menu models at 0 to 18, then garage cars 13 to 24 at 19 to 30.
std::span<const CarModel> CityCars() {
  // Built once, on the first call, and never changed afterwards, so spans handed out earlier keep
  // pointing at valid elements.
  static const std::vector<CarModel> cars = [] {
    std::vector<CarModel> list(std::begin(kCity), std::end(kCity));
    // Skips the first 13 garage cars, which the menu part already covers; without the offset they
    // would appear twice and the index arithmetic in CityCarOfGarageCar would be off.
    list.insert(list.end(), std::begin(kGarage) + kWithMenuModel, std::end(kGarage));
    return list;
  }();
  return cars;
}

// Does not build the joined list; it computes the position from the table sizes, so it must change
// together with the order in which CityCars appends.
int CityCarOfGarageCar(int carNumber) {
  // -1 and 25 both become car 0, whose menu model is at index 0. The check must come first, since
  // the number then indexes an array directly.
  if (carNumber < 0 || carNumber >= kGarageCount) carNumber = 0;
  // Car 9 is below 13 and maps through the table to 13, because the menu places it after cars 10
  // to 12. Car 13 gives 19 + 13 - 13 = 19, the first entry after the menu, and car 24 gives 19 +
  // 24 - 13 = 30, the last.
  return carNumber < kWithMenuModel ? kMenuModelOfGarageCar[carNumber]
                                    : kMenuCount + carNumber - kWithMenuModel;
}

// The span views the constant table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const CarModel> GarageCatalogue() {
  return kGarage;
}
// Matches the first 19 entries of CityCars, so an index into this span picks the same model there.
std::span<const CarModel> CityModels() {
  return kCity;
}

}  // namespace velorand::content
