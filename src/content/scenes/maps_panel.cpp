/*
 * Builds the window that lists downloadable maps and returns its modal root. Cells come from two
 * templates that are made once; the list script receives those templates, the scrolling container
 * and a message panel for each state it may need to show. A separate services object carries the
 * downloader and the script that asks before opening a map. The downloader is given two hooks, one
 * that tests a fetched package with the map reader and one that registers it as a scene, so a new
 * map can be loaded in the same run.
 */
#include "content/scenes/maps_panel.h"

#include "content/maps/map_package.h"
#include "content/scenes/map_scene.h"
#include "content/scenes/scene_kit.h"
#include "game/garage/garage_cameras.h"
#include "game/maps/map_bundles.h"
#include "game/shell/scene_flow.h"
#include "platform/ui/layout_group.h"

namespace velorand::content {

namespace {

// The downloader's cap and the reader's limit are one figure: a package the game fetches is never
// one it then refuses to open for its size alone.
static_assert(PackageLimits{}.maxPackageBytes == game::kMaxMapPackageBytes);

// Shared by both templates and the grid, so all cards line up. The height of 560 plus padding has
// to fit the scroller's 620.
constexpr Vector2 kCellSize{330, 560};

// A map's card: picture on top, title and version, and the three buttons in one place (only one
// shows at a time).
TemplateRef MapCellTemplate() {
  // A static local, so the template is made on the first call and every later call gets the same
  // one.
  static TemplateRef t = MakeTemplate("MapCell", [](GameObject& root) {
    ui::UiRect(root).sizeDelta = kCellSize;
    auto& card = root.AddComponent<ui::Image>(Color{0.14f, 0.17f, 0.23f, 1});
    card.shape = ui::ImageShape::kRounded;
    auto& cell = root.AddComponent<game::MapsCell>();
    ui::Image& picture = ui::CreateImage(root, "MapImage", Color{0.22f, 0.25f, 0.32f, 1});
    ui::UiRect(picture.gameObject()).Place({0.5f, 1}, {0, -15}, {300, 225});
    // Fits pictures of other proportions inside the 300 by 225 frame without stretching them.
    picture.preserveAspect = true;
    cell.MapImage = &picture;
    cell.MapTitle = &PlacedLabel(root, "MapTitle", "", 40, {0.5f, 1}, {0, -270}, {310, 70});
    cell.MapTitle->bold = true;
    cell.VersionText = &PlacedLabel(root, "VersionText", "", 30, {0.5f, 1}, {0, -330}, {310, 50});
    // Shows the version's characters in their stored order, not laid out like the right-to-left
    // text around them.
    cell.VersionText->direction = ui::TextDirection::kAsStored;
    cell.VersionText->color = {0.75f, 0.8f, 0.88f, 1};
    // Makes one of the three buttons that share a spot on the card. The action is a pointer to a
    // MapsCell method, called through a Ref, so a press after the cell is gone does nothing.
    auto button = [&](const char* name, const char* text, Color color, auto action) -> ui::Button& {
      ui::Button& b = PlacedButton(root, name, text, {0.5f, 0}, {0, 25}, {300, 110},
                                   [c = Ref<game::MapsCell>(cell), action] {
                                     if (c) (c.get()->*action)();
                                   });
      b.gameObject().GetComponent<ui::Image>()->color = color;
      // All three start hidden, since they would lie on top of each other; the cell is handed
      // their objects and can show the one that fits.
      b.gameObject().SetActive(false);
      return b;
    };
    ui::Button& download = button("DownloadMapBtn", "بارگیری (size)", ui::DefaultTheme().button,
                                  &game::MapsCell::Download_Action);
    cell.DownloadMapBtn = &download.gameObject();
    // Depends on the button's label being a child named "Text". Under another name Find would not
    // give the label, and the chain after it relies on that result.
    cell.DownloadBtnText =
        download.gameObject().transform().Find("Text")->gameObject().GetComponent<ui::Label>();
    ui::Button& update = button("UpdateMapBtn", "به‌روزرسانی (size)", Color::Rgb(200, 120, 20),
                                &game::MapsCell::Update_Action);
    cell.UpdateMapBtn = &update.gameObject();
    cell.UpdateBtnText = update.gameObject().transform().Find("Text")->gameObject().GetComponent<ui::Label>();
    cell.OpenMapBtn =
        &button("OpenMapBtn", "ورود به نقشه", Color::Rgb(30, 140, 70), &game::MapsCell::Open_Action)
             .gameObject();
  });
  return t;
}

TemplateRef ComingSoonTemplate() {
  static TemplateRef t = MakeTemplate("ComingSoonCell", [](GameObject& root) {
    ui::UiRect(root).sizeDelta = kCellSize;
    auto& card = root.AddComponent<ui::Image>(Color{0.12f, 0.14f, 0.19f, 1});
    card.shape = ui::ImageShape::kRounded;
    // Uses the same component as a real card, but no other field is set here, so code that walks
    // the cells must check this flag before using their labels or buttons.
    root.AddComponent<game::MapsCell>().IsCoomingSoon = true;
    PlacedLabel(root, "Text", "نقشه‌های تازه به‌زودی", 40, {0.5f, 0.5f}, {0, 0},
                {300, 200})
        .color = {0.7f, 0.74f, 0.8f, 1};
  });
  return t;
}

// A message filling the list's area, with an optional retry button.
GameObject& StatePanel(GameObject& parent, const char* name, const char* text) {
  GameObject& o = ui::CreateUiObject(parent, name);
  ui::UiRect(o).Place({0.5f, 0.5f}, {0, -30}, {1400, 600});
  PlacedLabel(o, "Text", text, 46, {0.5f, 0.5f}, {0, 60}, {1300, 160});
  // Starts hidden. These panels cover the same area, so the script that receives them has to show
  // one at a time.
  o.SetActive(false);
  return o;
}

}  // namespace

GameObject& BuildMapsPanel(World& world, GameObject& canvas, Vector2 buttonAnchor, Vector2 buttonPosition) {
  ui::ModalPanel& modal = ui::CreateModal(canvas, "MapsPanel", {1560, 960});
  // The modal's root covers the whole window and its "Panel" child is the visible sheet. The list
  // goes on the sheet, while the dialogs further down go on the root.
  GameObject& panel = modal.gameObject().transform().Find("Panel")->gameObject();
  PlacedLabel(panel, "Title", "نقشه‌های بیشتر", 60, {0.5f, 1}, {0, -60}, {1200, 90}).bold =
      true;

  auto& bundles = panel.AddComponent<game::LoadMapBundles>();
  bundles.MapCell = MapCellTemplate();
  bundles.CommingSoonCell = ComingSoonTemplate();

  ui::ScrollRect& scroller = ui::CreateScrollView(panel, "MapScroller", false);
  ui::UiRect(scroller.gameObject()).Place({0.5f, 0.5f}, {0, -10}, {1460, 620});
  GameObject& content = scroller.content->gameObject();
  auto& grid = content.AddComponent<ui::GridLayoutGroup>();
  grid.cellSize = kCellSize;
  grid.spacing = {26, 0};
  grid.padding = {10, 10, 20, 20};
  // Cards start at the right, following the reading direction of the Persian text.
  grid.startCorner = ui::Corner::kUpperRight;
  // With a single row, more maps make the content wider, not taller. Four cards take 1398 with
  // their gaps and fit the 1460 wide scroller; five take 1754 and have to scroll.
  grid.constraint = ui::GridConstraint::kFixedRowCount;
  grid.constraintCount = 1;
  grid.fitWidth = true;
  bundles.MapScroller = &scroller.gameObject();
  bundles.MapsContainer = &content;

  bundles.LoadingToLoad =
      &StatePanel(panel, "LoadingToLoad", "در حال دریافت فهرست نقشه‌ها...");
  bundles.MapsInBuild = &StatePanel(
      panel, "MapsInBuild", "همهٔ نقشه‌های این نسخه همراه بازی هستند.");
  bundles.VersionNotmatch = &StatePanel(
      panel, "VersionNotmatch",
      "این نسخهٔ بازی قدیمی است. برای نقشه‌های تازه بازی را "
      "به‌روز "
      "کن.");
  GameObject& internet =
      StatePanel(panel, "InternetError", "اتصال به سرور بازی برقرار نشد. اینترنت را بررسی کن.");
  // Only the connection message gets a button, as trying again can help there. The Ref turns a
  // press after the list script is gone into nothing.
  PlacedButton(internet, "Retry", "تلاش دوباره", {0.5f, 0.5f}, {0, -100}, {340, 100}, [b = Ref(bundles)] {
    if (b) b->Retry();
  });
  bundles.InternetError = &internet;

  // Developer mode: load any scene or map by its typed name.
  GameObject& dev = ui::CreateUiObject(panel, "LoadFromDeveloperMode");
  ui::UiRect(dev).Place({0, 0}, {40, 30}, {620, 90});
  auto& typed = dev.AddComponent<game::DeveloperPanel>();
  // The typed name is shown exactly as stored, because it has to match a scene's name character
  // for character.
  ui::Label& name =
      ui::CreateLabel(dev, "Name", "", 36, ui::TextDirection::kAsStored, ui::TextAnchor::kMiddleLeft);
  ui::UiRect(name.gameObject()).Place({0, 0.5f}, {0, 0}, {360, 80});
  typed.NameText = &name;
  PlacedButton(dev, "LoadTyped", "بارگذاری نام", {1, 0.5f}, {0, 0}, {240, 80}, [t = Ref(typed)] {
    if (t) t->LoadTyped();
  });
  // Hidden from players by default; the list script holds the object and can switch it on.
  dev.SetActive(false);
  bundles.LoadFromDeveloperMode = &dev;

  auto& cleanUp = panel.AddComponent<game::DeleteOldMaps>();
  GameObject& deleting =
      StatePanel(panel, "LoadingDelete", "در حال پاک کردن نقشه‌های قدیمی...");
  cleanUp.LoadingDelete = &deleting;

  PlacedButton(panel, "CloseMaps", "بستن", {1, 0}, {-40, 30}, {260, 90}, [m = Ref(modal)] {
    if (m) m->Hide();
  });

  // ---- the download panel and the open dialog, over the list
  GameObject& services = world.CreateObject("MapServices");
  auto& downloader = services.AddComponent<game::MapPackageDownloader>();
  downloader.ErrorCancell = "بارگیری نقشه لغو شد";
  downloader.ErrorNetwork = "بارگیری نقشه انجام نشد. اتصال را بررسی کن و دوباره امتحان کن.";
  downloader.GetValues = "در حال اتصال...";
  // Registers the fetched package at once; otherwise its scene would stay unknown until the Maps
  // folder is scanned again. The scene manager is held by reference and must outlive the
  // downloader.
  downloader.PackageReady = [&scenes = world.scenes()](const std::string& mapName) {
    RegisterMapScene(scenes, game::MapPackageFile(mapName));
  };
  // A package is read as the map scene will read it before it replaces the installed one.
  downloader.PackageCheck = [](const std::filesystem::path& file) {
    std::string error;
    PackageLimits limits;
    limits.maxPackageBytes = game::kMaxMapPackageBytes;
    // An empty string means the package is accepted; otherwise the reader's reason comes back. The
    // map read here is thrown away, and the scene reads the file again when it loads.
    return ReadMapPackage(file, error, limits) ? std::string() : error;
  };
  // A child of the modal root made after the sheet, so it lies over the list, not inside it.
  ui::Image& downloading = CentredPanel(modal.gameObject(), "DownloadingPanel", {1000, 420}, false);
  // Fully opaque, so that the cards behind do not show through the progress text.
  downloading.color.a = 1;
  PlacedLabel(downloading.gameObject(), "Title", "در حال بارگیری نقشه", 48, {0.5f, 1}, {0, -55}, {900, 80})
      .bold = true;
  downloader.DownloadperMB =
      &PlacedLabel(downloading.gameObject(), "DownloadperMB", "", 36, {0.5f, 0.5f}, {200, 20}, {500, 60});
  downloader.DownloadperMB->direction = ui::TextDirection::kAsStored;
  downloader.DownloadPercent = &PlacedLabel(downloading.gameObject(), "DownloadPercent", "0%", 40,
                                            {0.5f, 0.5f}, {-300, 20}, {260, 60});
  downloader.DownloadPercent->direction = ui::TextDirection::kAsStored;
  // Counts from 0 to 100, matching the percent label, and fills from the right like the text. A
  // fraction from 0 to 1 would hardly move it.
  ui::Slider& bar = ui::CreateSlider(downloading.gameObject(), "DownloadProgressbar", 0, 100, 0,
                                     ui::SliderDirection::kRightToLeft);
  ui::UiRect(bar.gameObject()).Place({0.5f, 0.5f}, {0, -60}, {880, 44});
  bar.SetInteractable(false);
  bar.colors.disabled = Color::White();
  if (bar.handleRect) bar.handleRect->gameObject().SetActive(false);  // a progress bar, not a control
  downloader.DownloadProgressbar = &bar;
  PlacedButton(downloading.gameObject(), "CancelDownload", "لغو", {0.5f, 0}, {0, 30}, {280, 90},
               [d = Ref(downloader)] {
                 if (d) d->CancelDownload();
               });
  downloader.DownloadingPanel = &downloading.gameObject();

  // Asks before leaving, since opening a map closes the garage. The panel goes into a field, so
  // the script decides when to show it.
  auto& open = services.AddComponent<game::YouWantOpenDownloadyMap>();
  ui::Image& ask = CentredPanel(modal.gameObject(), "YouWantCountunePanel", {900, 360}, false);
  ask.color.a = 1;
  PlacedLabel(ask.gameObject(), "Text", "نقشه باز شود؟ گاراژ بسته می‌شود.", 46,
              {0.5f, 0.5f}, {0, 60}, {840, 120});
  PlacedButton(ask.gameObject(), "OK", "بله، برو", {0.5f, 0}, {170, 40}, {300, 100}, [o = Ref(open)] {
    if (o) o->OK();
  });
  // Only hides the question; the list beneath stays open and no scene is loaded.
  PlacedButton(ask.gameObject(), "Cancel", "نه", {0.5f, 0}, {-170, 40}, {300, 100},
               HideAction(ask.gameObject()));
  open.YouWantCountunePanel = &ask.gameObject();

  // Sits on the caller's canvas and not in the modal, so it can still be pressed while the list is
  // closed.
  ui::Button& button = PlacedButton(canvas, "MapsButton", "نقشه‌ها", buttonAnchor, buttonPosition,
                                    {300, 90}, [m = Ref(modal)] {
                                      if (m) m->Show();
                                    });
  // In the garage the button belongs to the overview: the orbit and interior views hide it with the
  // overview's other buttons, so it never opens the list over the customization panel.
  if (auto* cameras = world.FindObjectOfType<game::CameraSwitch>())
    cameras->IgorneAroundCar.emplace_back(&button.gameObject());
  return modal.gameObject();
}

}  // namespace velorand::content
