/*
 * Turns a purchase name into a confirmation question and, on yes, into the call that buys. One
 * constant table ties each name to its word and its shop item. Show looks the name up for the word
 * and keeps it in SN; Confirm looks SN up again to find what to run, so Show has to come first.
 * Confirm and Cancel both end by hiding the dialog.
 */
#include "game/garage/confirm_purchase_item.h"

#include "game/garage/car_selection.h"
#include "game/shell/data.h"

namespace velorand::game {

namespace {

using Target = Ref<Component> ConfirmPurchaseItem::*;

// Purchase names, their category words (pre-shaped, drawn as stored) and the item that buys.
// "Buy_Car" is the car purchase of the catalogue and "Buy_Airport" buys nothing.
struct Purchase {
  std::string_view name;
  const char* word;
  // A pointer to a member, not to an object: the table stays constant, and the item is read from
  // the dialog's own field at the moment of confirming. Null means no ShopItem is called.
  Target target;
};

// Names are matched whole, so "Buy_Decal" and "Buy_DecalColor" cannot be confused and the order of
// the rows is free. A new row needs a matching field in ConfirmPurchaseItem.
const Purchase kPurchases[] = {
    {"Buy_Car", "ﻦﯿﺷﺎﻣ", nullptr},
    {"Buy_BehindWindow", "ﺐﺴﭼﺮﺑ", &ConfirmPurchaseItem::BehindWindowPurchaseScript},
    {"Buy_BodyColor", "ﻪﻧﺪﺑ ﮓﻧﺭ", &ConfirmPurchaseItem::BodyColorPurchaseScript},
    {"Buy_BokselBand", "ﺪﻨﺑ ﻞﺴﮑﺑ", &ConfirmPurchaseItem::BokselBandPurchaseScript},
    {"Buy_DecalColor", "ﺐﺴﭼﺮﺑ ﮓﻧﺭ", &ConfirmPurchaseItem::DecalColorPurchaseScript},
    {"Buy_Decal", "ﻪﻧﺪﺑ ﺐﺴﭼﺮﺑ", &ConfirmPurchaseItem::DecalPurchaseScript},
    {"Buy_DoodzaColor", "ﺍﺯﺩﻭﺩ ﮓﻧﺭ", &ConfirmPurchaseItem::DoodzaColorPurchaseScript},
    {"Buy_Egzoz", "ﺯﻭﺰﮔﺍ", &ConfirmPurchaseItem::EgzozPurchaseScript},
    {"Buy_Emoji", "ﯽﺟﻮﻤﯾﺍ", &ConfirmPurchaseItem::EmojiPurchaseScript},
    {"Buy_AvizAyneh", "ﺰﯾﻭﺁ", &ConfirmPurchaseItem::AvizAynehPurchaseScript},
    {"Buy_FarmoonCover", "ﻥﺎﻣﺮﻓﺭﻭﺩ", &ConfirmPurchaseItem::FarmoonCoverPurchaseScript},
    {"Buy_GhabPelak", "ﮎﻼﭘ", &ConfirmPurchaseItem::GhabPelakPurchaseScript},
    {"Buy_HeadLightColor", "ﺖﯾﻻﺪﻫ ﮓﻧﺭ", &ConfirmPurchaseItem::HeadLightColorPurchaseScript},
    {"Buy_HeadLightTimer", "ﺭﺍﺩ ﺮﻤﯾﺎﺗ", &ConfirmPurchaseItem::HeadLightTimerPurchaseScript},
    {"Buy_Hood", "ﺩﻭﻮﻫ", &ConfirmPurchaseItem::HoodPurchaseScript},
    {"Buy_Horn", "ﻕﻮﺑ", &ConfirmPurchaseItem::HornPurchaseScript},
    {"Buy_Doodza", "ﺍﺯﺩﻭﺩ", &ConfirmPurchaseItem::InstallDoodzaPurchaseScript},
    {"Buy_InteriorColor", "ﯽﻠﺧﺍﺩ ﮓﻧﺭ", &ConfirmPurchaseItem::InteriorColorPurchaseScript},
    {"Buy_NeonColor", "ﻥﻮﺌﻧ ﮓﻧﺭ", &ConfirmPurchaseItem::NeonLightPurchaseScript},
    {"Buy_PelakNumber", "ﮎﻼﭘ ﻩﺭﺎﻤﺷ", &ConfirmPurchaseItem::PelakPurchaseScript},
    {"Buy_PolicyLight", "ﯽﺴﯿﻠﭘ ﻍﺍﺮﭼ", &ConfirmPurchaseItem::PolicyLightPurchaseScript},
    {"Buy_PolicySiren", "ﯽﺴﯿﻠﭘ ﺮﯾﮊﺁ", &ConfirmPurchaseItem::PolicySirenPurchaseScript},
    {"Buy_RimColor", "ﮓﻨﯾﺭ ﮓﻧﺭ", &ConfirmPurchaseItem::RimColorPurchaseScript},
    {"Buy_Ring", "ﮓﻨﯾﺭ", &ConfirmPurchaseItem::RingPurchaseScript},
    {"Buy_Roof", "ﯽﻔﻘﺳﻭﺭ", &ConfirmPurchaseItem::RoofPurchaseScript},
    {"Buy_SpoilerColor", "ﻪﻟﺎﺑ ﮓﻧﺭ", &ConfirmPurchaseItem::SpoilerColorPurchaseScript},
    {"Buy_Spoiler", "ﻪﻟﺎﺑ", &ConfirmPurchaseItem::SpoilerPurchaseScript},
    {"Buy_Suspension", "ﻉﺎﻔﺗﺭﺍ", &ConfirmPurchaseItem::SuspensionPurchaseScript},
    {"Buy_WindowColor", "ﻪﺸﯿﺷ ﮓﻧﺭ", &ConfirmPurchaseItem::WindowColorPurchaseScript},
    {"Buy_Airport", "ﻪﻠﺣﺮﻣ", nullptr},
};

// The result points into the static table, so it stays valid after the call; an unknown name gives
// null.
const Purchase* FindPurchase(std::string_view name) {
  for (const Purchase& p : kPurchases)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace

const char* ConfirmPurchaseItem::CategoryWord(std::string_view scriptName) {
  const Purchase* p = FindPurchase(scriptName);
  return p ? p->word : nullptr;
}

void ConfirmPurchaseItem::Show(std::string_view ScriptName) {
  // Copied into a string because the answer comes later, when the caller's view may no longer be
  // valid.
  SN = ScriptName;
  if (const char* word = CategoryWord(ScriptName)) {
    output = DATA::YouWantThis;
    // The word takes the place of the three characters "(A)" in a copy, so the template can be
    // used again. The template must contain "(A)": without it find returns npos and replace
    // throws.
    output.replace(output.find("(A)"), 3, word);
  }
  if (YouWant) YouWant->text = output;
  if (Dialog) Dialog->SetActive(true);
}

void ConfirmPurchaseItem::Confirm() {
  if (const Purchase* p = FindPurchase(SN)) {
    // Tested by name before the target, because the car row's target is null and its purchase goes
    // through the catalogue.
    if (p->name == "Buy_Car") {
      if (CarSelection) CarSelection->Purchase();
    } else if (p->target) {
      // The fields are typed as plain components, so the cast finds the ShopItem side. An unset
      // field gives null and nothing is bought.
      if (auto* item = dynamic_cast<ShopItem*>((this->*(p->target)).get())) item->BuySelected();
    }
  }
  if (Dialog) Dialog->SetActive(false);
}

void ConfirmPurchaseItem::Cancel() {
  if (Dialog) Dialog->SetActive(false);
}

}  // namespace velorand::game
