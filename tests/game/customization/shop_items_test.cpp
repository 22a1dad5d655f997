/*
 * Drives the customization items against a built car and compares three results: what the widgets
 * show, what the car's parts carry and which keys DATA holds. The fixture owns the car, the panel
 * controller and a canvas; its helpers create an item on these and wire its widgets, and a test
 * then presses buttons or calls BuySelected. Widgets have to be wired before the Step that starts
 * an item. Keys are "CAR_", the number of the selected car and the item's suffix, so rim 7 of car
 * 4 is owned under CAR_4_Ring7 and the choice itself is kept under CAR_4_Ring. The plate tests add
 * an editor with eight slots to the same fixture.
 */
#include "game/customization/shop_items.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/customization/look_fixture.h"
#include "game/customization/plate_items.h"
#include "game/shell/data.h"
#include "game/shell/price_text.h"
#include "game/shell/wallet_dialogs.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

using testing::OnlyShown;

// A started car, the panel controller pointing at it, and a canvas for the items' controls.
class ShopItemsTest : public testing::WorldTest {
 protected:
  // The car is built first because the handler points at it, and the Step starts both before a
  // test adds an item that refers to the handler.
  ShopItemsTest() {
    look = &testing::BuildLookCar(world);
    canvas = &ui::CreateCanvas(world, "UI");
    panel = &world.CreateObject("TuningHandler").AddComponent<TuningHandler>();
    panel->CarSelection = look;
    Step(1);
  }

  ui::Button& NewButton(const std::string& name) { return ui::CreateButton(*canvas, name, ""); }

  // An item on its own panel object, with its buttons, started.
  template <class Item>
  Item& Indexed(const std::function<void(Item&)>& before = {}) {
    // Each item gets a panel object of its own, so several items can live in one test and share
    // the car and the canvas.
    Item& item = world.CreateObject("Panel").AddComponent<Item>();
    item.CarSelection = panel;
    item.NextOption = &NewButton("Next");
    item.PrevOption = &NewButton("Prev");
    item.BuyOption = &NewButton("Buy");
    item.IndexState = &ui::CreateLabel(*canvas, "IndexState", "");
    // One price for each variant, stock included: lastVariant() is an index, so an item whose last
    // variant is 32 needs 33 prices.
    item.Prices.assign(item.lastVariant() + 1, "100");
    // Runs after the common wiring and before the Step, so a widget that only one kind of item
    // has, such as ActivePelak, is in place when the item starts.
    if (before) before(item);
    Step(1);
    return item;
  }

  // Unlike Indexed, this takes no Step. The caller first adds the widgets that only some items
  // have, such as WindowFade or SliderReflect, and then steps once for all the items it made.
  template <class Item>
  Item& Colour() {
    Item& item = world.CreateObject("Panel").AddComponent<Item>();
    item.CarSelection = panel;
    item.BuyOption = &NewButton("Buy");
    ui::ColorPicker& picker = ui::CreateColorPicker(*canvas, "Picker");
    item.CUI = &picker;
    // The item shares the picker's own result image, so a test reads the shown colour through
    // Result without reaching into the picker.
    item.Result = picker.result;
    return item;
  }

  // Members are constructed before the constructor's body runs, so the store exists before the car
  // is built and before a test's first DATA call. Each test gets a new fixture, and with it a new
  // store.
  prefs::PreferenceStore store;
  Ref<Customizeation_V3> look;
  Ref<TuningHandler> panel;
  GameObject* canvas = nullptr;
};

// What an indexed item shows and stores, checked the same way for every member of the family.
template <class Item>
void CheckBrowsing(ShopItemsTest& t, Item& item, const std::vector<Ref<GameObject>>* shownList) {
  const std::string key = "CAR_0" + item.suffix();
  const int last = item.lastVariant();
  EXPECT_EQ(item.index, 0) << key;
  EXPECT_TRUE(DATA::GetBool(key + "0")) << key << ": the stock variant is owned";
  EXPECT_TRUE(DATA::Exist(key)) << key << ": the selection is written";
  EXPECT_FALSE(item.BuyOption->gameObject().activeSelf()) << key;
  // One press back from 0 wraps to the end, which tests the wrap and reaches the highest index
  // without walking through the others.
  item.PrevOption->Press();
  EXPECT_EQ(item.index, last) << key;
  EXPECT_EQ(DATA::GetInt(key), last) << key;
  // Showing a variant is enough to mark it owned; this walk makes no call to BuySelected.
  EXPECT_TRUE(DATA::GetBool(key + std::to_string(last))) << key;
  // The label counts from 1 while the index counts from 0: index 32 reads "33".
  EXPECT_EQ(item.IndexState->text, std::to_string(last + 1)) << key;
  if (shownList) {
    EXPECT_EQ(OnlyShown(*shownList), last) << key;
  }
  item.NextOption->Press();
  EXPECT_EQ(item.index, 0) << key << ": next on the last variant wraps";
  EXPECT_EQ(DATA::GetInt(key), 0) << key;
}

// The items share one car and one store without disturbing each other because each writes under
// its own suffix.
TEST_F(ShopItemsTest, IndexedItemsBrowseWrapAndSaveEveryVariantShown) {
  CheckBrowsing(*this, Indexed<RingPurchase>(), &look->FL_RingsArray);
  CheckBrowsing(*this, Indexed<SpoilerPurchase>(), &look->SpoilersArray);
  CheckBrowsing(*this, Indexed<HoodPurchase>(), &look->HoodsArray);
  CheckBrowsing(*this, Indexed<RoofPurchase>(), &look->RoofsArray);
  CheckBrowsing(*this, Indexed<EgzozPurchase>(), &look->EgzozsArray);
  CheckBrowsing(*this, Indexed<BokselBandPurchase>(), &look->BokselBandArray);
  CheckBrowsing(*this, Indexed<FarmoonCoverPurchase>(), &look->CoversArray);
  CheckBrowsing(*this, Indexed<AvizAynehPurchase>(), &look->AvizAynehArray);
  // These four pass no list, so only their index, label and stored keys are checked.
  CheckBrowsing(*this, Indexed<DecalPurchase>(), nullptr);
  CheckBrowsing(*this, Indexed<BehindWindowPurchase>(), nullptr);
  CheckBrowsing(*this, Indexed<EmojiPurchase>(), nullptr);
  CheckBrowsing(*this, Indexed<GhabPelakPurchase>(), nullptr);
  // CheckBrowsing takes the last index from the item itself, so it would accept a changed count.
  // These literals pin the counts: if the rims ended at 31 or 33, the walk would not have set
  // CAR_0_Ring32 and the lookup below would fail.
  const struct {
    const char* suffix;
    int last;
  } lasts[] = {{"_Ring", 32},        {"_Spoiler", 10},
               {"_Hoods", 25},       {"_Roofs", 12},
               {"_Egzoz", 10},       {"_BokselBand", 8},
               {"_FarmoonCover", 6}, {"_AvizAyneh", 15},
               {"_Decals", 23},      {"_BehindWindowSprite", 19},
               {"_EmojiDash", 10},   {"_GhabPelakTXT", 3}};
  for (const auto& l : lasts)
    EXPECT_TRUE(DATA::GetBool("CAR_0" + std::string(l.suffix) + std::to_string(l.last))) << l.suffix;
}

TEST_F(ShopItemsTest, EveryVariantVisitedIsOwnedAndTheLastOneStays) {
  // Set before the item is built, so the item starts on car 4 and its keys begin with CAR_4.
  DATA::SetInt("CAR_Selected", 4);
  auto& rims = Indexed<RingPurchase>();
  // Seven presses from index 0 stop at 7, so eight variants, 0 to 7, have been shown and 8 has
  // not.
  for (int i = 0; i < 7; ++i)
    rims.NextOption->Press();
  for (int k = 0; k <= 7; ++k)
    EXPECT_TRUE(DATA::GetBool("CAR_4_Ring" + std::to_string(k))) << k;
  EXPECT_FALSE(DATA::GetBool("CAR_4_Ring8"));
  EXPECT_EQ(DATA::GetInt("CAR_4_Ring"), 7);
  rims.CurrentItemChosed();
  EXPECT_EQ(rims.index, 7) << "opening the category again shows the saved rim";
  EXPECT_EQ(OnlyShown(look->RR_RingsArray), 7);
  // Recreates a car whose stored choice is the stock rim but whose ownership mark for it is off.
  // Opening the category has to write the mark again.
  DATA::SetInt("CAR_4_Ring", 0);
  DATA::SetBool("CAR_4_Ring0", false);
  rims.CurrentItemChosed();
  EXPECT_TRUE(DATA::GetBool("CAR_4_Ring0")) << "a stored 0 marks the stock rim owned again";
}

TEST_F(ShopItemsTest, BuyingPaysThePriceWithoutItsThousandsSeparators) {
  // "10,000" reads as 10000, so 12000 leaves 2000, while 9999 is one short and stays whole. A
  // price of 0 can be paid from an empty bank, and "1,5x0" is not a number, so nothing is taken.
  const struct {
    const char* price;
    int bank;
    int bankAfter;
  } cases[] = {{"10,000", 12000, 2000}, {"10,000", 9999, 9999}, {"0", 0, 0}, {"1,5x0", 50000, 50000}};
  EXPECT_EQ(ParsePriceText("1,000,000"), 1000000);
  // No value is different from 0: a price of 0 is a valid price that an empty bank can pay.
  EXPECT_EQ(ParsePriceText(""), std::nullopt);
  auto& hoods = Indexed<HoodPurchase>();
  for (const auto& c : cases) {
    DATA::SetInt("Bank", c.bank);
    // The item has not been browsed, so its index is still 0 and this is the price that
    // BuySelected reads.
    hoods.Prices[0] = c.price;
    hoods.BuySelected();
    EXPECT_EQ(DATA::GetInt("Bank"), c.bankAfter) << c.price << " with " << c.bank;
  }
}

TEST_F(ShopItemsTest, OnlyTheBumperPartEndsItsPurchaseWithTheDoneNotice) {
  GameObject& notice = world.CreateObject("PurchasedDialog");
  auto& done = world.CreateObject("Notices").AddComponent<PurchasedDialog>();
  done.Dialog = &notice;
  notice.SetActive(false);
  DATA::SetInt("Bank", 1000);
  // Indexed steps the world, which also starts the PurchasedDialog made above. The roof costs 100
  // and leaves 900, yet brings up no notice.
  Indexed<RoofPurchase>().BuySelected();
  EXPECT_FALSE(notice.activeSelf());
  auto& bumpers = Indexed<BokselBandPurchase>();
  // 5000 is more than the 900 left, so this payment is refused; the price of 100 set further down
  // can be paid.
  bumpers.Prices[0] = "5,000";
  bumpers.BuySelected();
  EXPECT_FALSE(notice.activeSelf()) << "a refused payment is silent";
  bumpers.Prices[0] = "100";
  bumpers.BuySelected();
  EXPECT_TRUE(notice.activeSelf());
}

TEST_F(ShopItemsTest, ColourItemsWithNoStoredColourShowTheirDefault) {
  auto& rim = Colour<RimColorPurchase>();
  auto& interior = Colour<InteriorColorPurchase>();
  auto& neon = Colour<NeonLightColorPurchase>();
  auto& window = Colour<WindowColorPurchase>();
  window.WindowFade = &ui::CreateSlider(*canvas, "Fade", 0, 1, 1);
  auto& body = Colour<BodyColorPurchase>();
  body.SliderReflect = &ui::CreateSlider(*canvas, "Reflect", 0, 1, 1);
  body.Cube0 = &NewButton("Cube0");
  body.Cube1 = &NewButton("Cube1");
  // One Step starts all five items, so their extra sliders and buttons have to be assigned by now.
  Step(1);
  EXPECT_EQ(rim.Result->color, Color::White());
  EXPECT_EQ(interior.Result->color, Color(0.5f, 0.5f, 0.5f, 1));
  // The default reaches the car's material as well as the picker.
  EXPECT_EQ(look->DashboardRendrers[0]->material()->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(neon.Result->color, Color(0, 0, 0, 1));
  EXPECT_EQ(window.Result->color, Color(0, 0, 0, 0.5f));
  // The slider was created at 1, so 0.5 shows that the item moved it to match the alpha of its
  // default colour.
  EXPECT_FLOAT_EQ(window.WindowFade->value(), 0.5f);
  EXPECT_FLOAT_EQ(body.SliderReflect->value(), 0.3f) << "a stored reflection of 0 shows as 0.3";

  // The picker's colour is on the car every frame; only buy stores it.
  body.CUI->SetColor({1, 0, 0, 1});
  body.SliderReflect->SetValue(0.9f);
  body.Cube1->Press();
  // The changes above touch only the widgets; the items copy them to the car during this frame.
  Step(1);
  EXPECT_EQ(look->BodyRendrers[0]->material()->color(), Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(look->BodyRendrers[0]->material()->GetFloat("_ReflectionStrength"), 0.9f);
  EXPECT_EQ(look->BodyRendrers[0]->material()->GetCubeMap("_ReflectionMap"), look->BodyCubeMap[1]);
  EXPECT_FALSE(DATA::GetBool("CAR_0_BodyColored"));
  window.WindowFade->SetValue(0.8f);
  Step(1);
  EXPECT_EQ(look->WindowRendrers[0]->material()->color(), Color(0, 0, 0, 0.8f))
      << "the fade slider is the alpha";
}

// Body colour and suspension cost nothing, so a bank of 0 or 300 stores the choice and keeps its
// amount, while -5 is below the price of 0 and is refused.
TEST_F(ShopItemsTest, FreeBuysStoreTheChoiceWithAnyBalanceButANegativeOne) {
  auto& body = Colour<BodyColorPurchase>();
  body.SliderReflect = &ui::CreateSlider(*canvas, "Reflect", 0, 1, 1);
  body.Cube0 = &NewButton("Cube0");
  body.Cube1 = &NewButton("Cube1");
  auto& suspension = world.CreateObject("Suspension").AddComponent<SuspensionPurchase>();
  suspension.CarSelection = panel;
  suspension.FrontSuspension = &ui::CreateSlider(*canvas, "F", 0.1f, 1, 0.1f);
  suspension.RearSuspension = &ui::CreateSlider(*canvas, "R", 0.1f, 1, 0.1f);
  suspension.FrontCamber = &ui::CreateSlider(*canvas, "FC", -15, 15, 0);
  suspension.RearCamber = &ui::CreateSlider(*canvas, "RC", -15, 15, 0);
  suspension.ResetBtn = &NewButton("Reset");
  Step(1);
  // The slider was created at 0.1; with nothing stored, starting the item moves it to 0.5.
  EXPECT_FLOAT_EQ(suspension.FrontSuspension->value(), 0.5f);
  EXPECT_FLOAT_EQ(suspension.RearCamber->value(), 0);

  // The negative balance has to come first. Nothing clears the stored flags between rounds, so
  // after a successful buy they would still be true and the check for a refusal would fail.
  for (int bank : {-5, 0, 300}) {
    DATA::SetInt("Bank", bank);
    body.CUI->SetColor({0, 0.5f, 1, 1});
    body.SliderReflect->SetValue(0.6f);
    // Picks cube map 1, which BuySelected then stores as BodyCubeValue 1.
    body.Cube1->Press();
    body.BuySelected();
    suspension.FrontSuspension->SetValue(0.2f);
    suspension.RearCamber->SetValue(-4);
    suspension.BuySelected();
    EXPECT_EQ(DATA::GetInt("Bank"), bank);
    EXPECT_EQ(DATA::GetBool("CAR_0_BodyColored"), bank >= 0) << bank;
    EXPECT_EQ(DATA::GetBool("CAR_0_FrontSuspensionChanged"), bank >= 0) << bank;
    if (bank < 0) continue;
    EXPECT_EQ(DATA::GetColor("CAR_0_BodyColor"), Color(0, 0.5f, 1, 1));
    EXPECT_FLOAT_EQ(DATA::GetFloat("CAR_0_BodyReflectValue"), 0.6f);
    EXPECT_EQ(DATA::GetInt("CAR_0_BodyCubeValue"), 1);
    EXPECT_FLOAT_EQ(DATA::GetFloat("CAR_0_FrontSuspension"), 0.2f);
    EXPECT_FLOAT_EQ(DATA::GetFloat("CAR_0_RearCamber"), -4);
    EXPECT_TRUE(DATA::GetBool("CAR_0_RearCamberChanged"));
  }
  // The last round stored 0.2. Reset moves the sliders to 0.5 and 0, but a buy would be needed to
  // store those values.
  suspension.ResetBtn->Press();
  EXPECT_FLOAT_EQ(suspension.FrontSuspension->value(), 0.5f);
  EXPECT_FLOAT_EQ(suspension.RearCamber->value(), 0);
  EXPECT_FLOAT_EQ(DATA::GetFloat("CAR_0_FrontSuspension"), 0.2f) << "reset stores nothing";
}

// Show remembers which purchase was named and opens the dialog; Confirm runs that purchase on the
// matching script and closes the dialog again.
TEST_F(ShopItemsTest, ConfirmationDialogAsksAndRunsTheNamedPurchase) {
  GameObject& dialog = world.CreateObject("Dialog");
  auto& confirm = world.CreateObject("Confirm").AddComponent<ConfirmPurchaseItem>();
  confirm.Dialog = &dialog;
  auto& decals = Indexed<DecalPurchase>();
  auto& neon = Colour<NeonLightColorPurchase>();
  Step(1);
  confirm.DecalPurchaseScript = &decals;
  confirm.NeonLightPurchaseScript = &neon;

  confirm.Show("Buy_Nothing");
  EXPECT_EQ(confirm.output, "") << "an unknown name asks the previous question, empty at first";
  EXPECT_TRUE(dialog.activeSelf());
  // With no known purchase named, Confirm just closes the dialog.
  confirm.Confirm();
  EXPECT_FALSE(dialog.activeSelf());

  // No bank has been set at this point, and the neon colour is stored all the same.
  neon.CUI->SetColor({0.2f, 1, 0.2f, 1});
  confirm.Show("Buy_NeonColor");
  // The search compares bytes, and this literal holds presentation forms of the letters in
  // reversed order. The same words typed in the ordinary way would not match.
  EXPECT_NE(confirm.output.find("ﻥﻮﺌﻧ ﮓﻧﺭ"), std::string::npos);
  confirm.Confirm();
  EXPECT_TRUE(DATA::GetBool("CAR_0_NeonLightColored"));
  EXPECT_EQ(DATA::GetColor("CAR_0_NeonLightColor"), Color(0.2f, 1, 0.2f, 1));

  // The decal item is still at index 0, so its price is 500: after the stage purchase the bank is
  // still 700, and the decal leaves 200.
  DATA::SetInt("Bank", 700);
  decals.Prices[0] = "500";
  confirm.Show("Buy_Airport");
  confirm.Confirm();
  EXPECT_EQ(DATA::GetInt("Bank"), 700) << "the stage purchase changes nothing";
  confirm.Show("Buy_Decal");
  confirm.Confirm();
  EXPECT_EQ(DATA::GetInt("Bank"), 200);
}

TEST_F(ShopItemsTest, TheSmokeKitIsInstalledWhenItsPanelShowsAndTakesItsStoredColour) {
  // The colour is stored before the kit exists, and the car has already started without it, so the
  // tint checked at the end has to be applied by the kit.
  DATA::SetBool("CAR_0_DoodzaPartColored", true);
  DATA::SetColor("CAR_0_DoodzaPartColor", {1, 0, 1, 1});
  GameObject& installed = world.CreateObject("Installed");
  auto& kit = world.CreateObject("Panel").AddComponent<InstallDoodzaPurchase>();
  kit.CarSelection = panel;
  kit.BuyOption = &NewButton("Buy");
  kit.TextInstalled = &installed;
  kit.Prices = {"0"};
  Step(1);
  // Switched off after the kit has started, so finding it active later proves that
  // CurrentItemChosed turned it on.
  installed.SetActive(false);
  kit.CurrentItemChosed();
  EXPECT_TRUE(DATA::GetBool("CAR_0_InstallDoodzaParticle0"));
  EXPECT_EQ(DATA::GetInt("CAR_0_InstallDoodzaParticle"), 0);
  EXPECT_TRUE(installed.activeSelf());
  EXPECT_FALSE(kit.BuyOption->gameObject().activeSelf());
  EXPECT_EQ(look->Doodza->material->GetColor("_TintColor"), Color(1, 0, 1, 1));
}

// ------------------------------------------------------------------------------------------ plates

class PlateEditorTest : public ShopItemsTest {
 protected:
  // Builds the plate editor with its eight slots wired and started. The glyph lists come from the
  // car, so a test can compare an image or a texture with the car's own entry.
  PelakPurchase& Editor() {
    auto& item = world.CreateObject("PelakPanel").AddComponent<PelakPurchase>();
    item.CarSelection = panel;
    item.PelakNumbers = look->PelakNumbers;
    item.PelakAlphabets = look->PelakAlphabets;
    item.BuyOption = &NewButton("Buy");
    // The slots are separate members and not an array. Collecting their addresses lets one loop
    // fill all eight, with array entry i standing for slot i + 1.
    Ref<ui::Image>* images[8] = {&item.img1, &item.img2, &item.img3, &item.img4,
                                 &item.img5, &item.img6, &item.img7, &item.img8};
    Ref<ui::Button>* buttons[8] = {&item.Button1, &item.Button2, &item.Button3, &item.Button4,
                                   &item.Button5, &item.Button6, &item.Button7, &item.Button8};
    for (int i = 0; i < 8; ++i) {
      *images[i] = &ui::CreateImage(*canvas, "img", Color::Black());
      *buttons[i] = &NewButton("Slot" + std::to_string(i + 1));
    }
    Step(1);
    return item;
  }
  // Counts slots from 0 while the buttons count from 1: Button8 is Glyph(7). Only the rear plate
  // is read, and the raw pointer serves to compare identity.
  const render::Texture* Glyph(int slot) {
    return look->PelakRearArray[slot]->material()->GetTexture("_MainTex").get();
  }
};

// Slot 3 holds a letter and slots 1 and 8 hold digits, so the same kind of press wraps after
// fifteen steps in the one and after ten in the others.
TEST_F(PlateEditorTest, SlotsCountForwardAndWrapAsDigitsOrLetters) {
  PelakPurchase& plate = Editor();
  EXPECT_EQ(plate.img1->sprite, look->PelakNumbers[0]);
  EXPECT_EQ(plate.img3->sprite, look->PelakAlphabets[0]);
  plate.Button8->Press();
  plate.Button8->Press();
  EXPECT_EQ(plate.num8, 2);
  EXPECT_EQ(plate.img8->sprite, look->PelakNumbers[2]);
  EXPECT_EQ(Glyph(7), look->PelakNumbers[2].get()) << "the car shows the edit at once";
  // Two presses came before these eight, so the tenth takes the digit from 9 back to 0.
  for (int i = 0; i < 8; ++i)
    plate.Button8->Press();
  EXPECT_EQ(plate.num8, 0) << "ten presses bring a digit round";
  // Fourteen presses from 0 reach the last letter, index 14; the single press that follows wraps.
  for (int i = 0; i < 14; ++i)
    plate.Button3->Press();
  EXPECT_EQ(plate.num3, 14);
  EXPECT_EQ(Glyph(2), look->PelakAlphabets[14].get());
  plate.Button3->Press();
  EXPECT_EQ(plate.num3, 0) << "fifteen presses bring the letter round";
}

TEST_F(PlateEditorTest, OnlyABoughtPlateSurvivesTheNextFullRefresh) {
  PelakPurchase& plate = Editor();
  // Slots 1 and 3 are at 1 for the first buy. Another press on slot 1 makes it 2 for the second
  // buy, which stores slot 3 again as 1.
  plate.Button1->Press();
  plate.Button3->Press();
  plate.BuySelected();
  plate.Button1->Press();
  plate.BuySelected();
  EXPECT_EQ(DATA::GetInt("CAR_0_Pelak1"), 2) << "the second plate replaces the first";
  EXPECT_EQ(DATA::GetInt("CAR_0_Pelak3"), 1);
  // This edit is not bought. UpdateAll rebuilds the car from what is stored, so slot 5 falls back
  // to digit 0 while slots 1 and 3 keep their bought glyphs.
  plate.Button5->Press();
  look->UpdateAll(0);  // what going back to the category list does
  EXPECT_EQ(Glyph(4), look->PelakNumbers[0].get()) << "the unsaved edit is undone";
  EXPECT_EQ(Glyph(0), look->PelakNumbers[2].get());
  EXPECT_EQ(Glyph(2), look->PelakAlphabets[1].get());
}

TEST_F(PlateEditorTest, PlatesSwitchedOffStayOffUntilTheNextPress) {
  auto& frames = Indexed<GhabPelakPurchase>(
      [this](GhabPelakPurchase& item) { item.ActivePelak = &NewButton("ActivePelak"); });
  frames.ActivePelak->Press();
  // The stored value is inverted with respect to its name: 1 means the plates are hidden, 0 that
  // they are shown.
  EXPECT_EQ(DATA::GetInt("CAR_0_ActivatePelak"), 1);
  EXPECT_FALSE(look->PelakFront->gameObject().activeSelf());
  look->UpdateAll(0);
  EXPECT_FALSE(look->PelakRear->gameObject().activeSelf()) << "hidden plates stay hidden";
  frames.ActivePelak->Press();
  EXPECT_EQ(DATA::GetInt("CAR_0_ActivatePelak"), 0);
  EXPECT_TRUE(look->PelakRear->gameObject().activeSelf());
  // Two presses from design 0 store 2 without a buy.
  frames.NextOption->Press();
  frames.NextOption->Press();
  EXPECT_EQ(DATA::GetInt("CAR_0_GhabPelakTXT"), 2) << "a design is saved as it is shown";
  EXPECT_EQ(look->PelakFrontArray[0]->material()->color(), Color::White());
}

}  // namespace
}  // namespace velorand::game
