/*
 * Builds three pieces of interface in code: an intro card, a loading screen, and two wallet
 * notices placed on a canvas that the caller supplies. Each builder makes its objects first and
 * then stores their addresses in the fields of a game script, which drives them from there.
 * Nothing is returned, so the scripts' fields are the only link handed on from here to the
 * finished objects.
 */
#include "content/scenes/game_scenes.h"
#include "content/scenes/scene_kit.h"
#include "game/settings/frame_rate.h"
#include "game/shell/intro.h"
#include "game/shell/scene_flow.h"
#include "game/shell/wallet_dialogs.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"

namespace velorand::content {

void BuildIntroScene(World& world) {
  auto& camera = world.CreateObject("IntroCamera").AddComponent<render::Camera>();
  camera.clearFlags = render::CameraClear::kSolidColor;
  camera.backgroundColor = {0.05f, 0.06f, 0.09f, 1};
  GameObject& canvas = ui::CreateCanvas(world, "IntroCanvas");
  FullScreen(canvas, "Backdrop", {0.05f, 0.06f, 0.09f, 1});
  ui::Image& stripe = ui::CreateImage(canvas, "Stripe", {1.0f, 0.62f, 0.12f, 1});
  ui::UiRect(stripe.gameObject()).Place({0.5f, 0.5f}, {0, -40}, {900, 8});
  ui::Label& title = PlacedLabel(canvas, "Title", "ولوراند", 190, {0.5f, 0.5f}, {0, 120}, {1400, 260});
  title.bold = true;
  ui::Label& subtitle =
      PlacedLabel(canvas, "Subtitle", "شهر، ماشین و جاده مال توست", 56, {0.5f, 0.5f}, {0, -120}, {1400, 100});
  subtitle.color = {0.8f, 0.84f, 0.9f, 1};
  auto& intro = world.CreateObject("Intro").AddComponent<game::IntroAnimation>();
  intro.Title = &title;
  intro.Subtitle = &subtitle;
}

void BuildLoadingScene(World& world) {
  // The loading screen lives on for the rest of the run; its canvas draws above every scene's.
  GameObject& screen = world.CreateObject("LoadingScreen");
  GameObject& canvas = ui::CreateCanvas(world, "LoadingCanvas", 100);
  // The canvas is created in the world on its own, so it is moved under the screen object here.
  // The camera below hangs from the same root, which lets script, canvas and camera live and go
  // together.
  canvas.transform().SetParent(&screen.transform(), false);
  ui::Image& panel = FullScreen(canvas, "LoadingPanel", {0.06f, 0.07f, 0.1f, 1});
  PlacedLabel(panel.gameObject(), "Title", "ولوراند", 120, {0.5f, 0.5f}, {0, 160}, {1200, 180}).bold = true;
  PlacedLabel(panel.gameObject(), "Message", "در حال بارگذاری...", 48, {0.5f, 0.5f}, {0, -10}, {1200, 80});
  // The bar runs from 0 to 1, so progress is written as a fraction: 0.25 is a quarter. The map
  // download bar runs from 0 to 100 instead.
  ui::Slider& bar = ui::CreateSlider(panel.gameObject(), "LoadingBar", 0, 1, 0);
  ui::UiRect(bar.gameObject()).Place({0.5f, 0.5f}, {0, -110}, {1000, 44});
  bar.SetInteractable(false);
  bar.colors.disabled = Color::White();  // a progress bar, not a dimmed control
  auto& loading = screen.AddComponent<game::LoadingScript>();
  screen.AddComponent<game::PixelQualityScale>();
  loading.loadingBar = &bar;
  // The script gets the panel, not the screen root. Switching off the root would also switch off
  // the script and the camera.
  loading.LoadingPanel = &panel.gameObject();
  // The camera of the loading screen shows only its canvas while no scene camera exists.
  auto& camera = world.CreateObject("LoadingCamera", &screen.transform()).AddComponent<render::Camera>();
  camera.clearFlags = render::CameraClear::kSolidColor;
  camera.backgroundColor = {0.06f, 0.07f, 0.1f, 1};
  camera.depth = -100;
  camera.cullingMask = 0;  // clears the screen; draws no scene objects
}

void BuildWalletNotices(World& world, GameObject& canvas) {
  auto notice = [&](const char* name, const char* text, Color color) -> GameObject& {
    ui::Image& panel = NoticePanel(canvas, name, {760, 150}, color);
    PlacedLabel(panel.gameObject(), "Text", text, 46, {0.5f, 0.5f}, {0, 0}, {700, 120});
    return panel.gameObject();
  };
  // The dialog scripts sit on an object outside the panels, so a script does not go inactive along
  // with the panel it has to show again.
  GameObject& services = world.CreateObject("WalletNotices");
  services.AddComponent<game::NotEnoughMoneyDialog>().Dialog =
      &notice("NotEnoughMoney", "پول کافی نداری!", {0.65f, 0.12f, 0.12f, 0.95f});
  services.AddComponent<game::PurchasedDialog>().Dialog =
      &notice("PurchasedDialog", "خرید انجام شد!", {0.1f, 0.5f, 0.2f, 0.95f});
}

}  // namespace velorand::content
