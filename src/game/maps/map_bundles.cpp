/*
 * Fills the map panel from the server's list and carries a map from its list record to an
 * installed package that can be opened. LoadMaps fetches and filters the records, then cells are
 * built and their pictures fetched frame by frame as the list scrolls. A cell compares the package
 * on disk and the stored version with its record to choose its buttons; those lead to the single
 * downloader or to the open dialog. The downloader stores a version only after the package is in
 * place, then has the cell look again. Separately, withdrawn maps lose their package and their
 * save entry. Web answers arrive later through callbacks, so request ids and Refs decide whether
 * an answer still concerns its object.
 */
#include "game/maps/map_bundles.h"

#include <charconv>
#include <set>

#include "game/maps/map_entries.h"
#include "game/shell/game_info.h"
#include "game/shell/save_value_text.h"
#include "game/shell/scene_flow.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/net/net_system.h"
#include "platform/net/server_address.h"
#include "platform/net/web_image.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toast.h"

namespace velorand::game {

namespace {

using prefs::PlayerPrefs;

// The server may give addresses relative to its base address.
std::string Resolve(const std::string& address) {
  // The scheme test is case-sensitive and looks only at the start of the address; whatever fails
  // it is taken as relative.
  if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0) return address;
  // One leading slash is dropped before joining, so "/maps/a.png" and "maps/a.png" give the same
  // address.
  return net::ServerUrl(address.size() && address[0] == '/' ? std::string_view(address).substr(1) : address);
}

// Accepts plain decimal digits and nothing else: "1048576" gives 1048576, while "", "12MB", "-1"
// and a number too large for 64 bits give nullopt. Callers choose what an unreadable size means,
// so it must stay distinct from 0.
std::optional<uint64_t> ParseSize(const std::string& text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The search resumes after the inserted text, so a replacement that itself contains `what` is not
// replaced again. `what` must not be empty, since an empty text is found at every position.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

std::filesystem::path MapsFolder() {
  return Application::persistentDataPath() / "Maps";
}

// Joins the name as it is, without checking it. Callers must test the name with IsPlainMapName
// before using the path, or take it from names found in the folder.
std::filesystem::path MapPackageFile(const std::string& mapName) {
  return MapsFolder() / (mapName + std::string(kMapPackageFormat));
}

// ---------------------------------------------------------------------------------- LoadMapBundles

void LoadMapBundles::OnEnable() {
  SetActive(LoadFromDeveloperMode, DevMode || DeveloperMode::active());
  StartRoutine(LoadMaps());
}

void LoadMapBundles::OnDisable() {
  // The web system is asked only while a world is current, since an object can also be disabled
  // when there is none.
  if (request_ && World::HasCurrent()) net::Web().Cancel(request_);
  request_ = 0;
  DestroyCells();
}

// The waiting routine is stopped before its request is cancelled, so the old LoadMaps cannot go on
// beside the new one. A late answer to the old request writes only to that run's own shared
// response.
void LoadMapBundles::Retry() {
  StopAllRoutines();
  if (request_) net::Web().Cancel(request_);
  request_ = 0;
  StartRoutine(LoadMaps());
}

// A Ref goes null when its cell is destroyed elsewhere, so the result can be shorter than cells_.
std::vector<MapsCell*> LoadMapBundles::cells() const {
  std::vector<MapsCell*> out;
  for (auto& c : cells_)
    if (c) out.push_back(c.get());
  return out;
}

// Cells, records and built_ are reset together: built_ must never exceed records_.size(), because
// unbuiltCount() subtracts the two as unsigned numbers.
void LoadMapBundles::DestroyCells() {
  for (auto& c : cells_)
    if (c) world().Destroy(c->gameObject());
  cells_.clear();
  records_.clear();
  built_ = 0;
}

// Each call also empties the list, so records may be added only after the "OK" call. The five
// panels exclude each other: a word that is none of the four named results, such as "ToLoad",
// shows the loading panel.
void LoadMapBundles::MapLoadState(const std::string& RESPONSE) {
  DestroyCells();
  SetActive(InternetError, RESPONSE == "ERROR");
  SetActive(VersionNotmatch, RESPONSE == "VersionNotMatch");
  SetActive(MapScroller, RESPONSE == "OK");
  SetActive(MapsInBuild, RESPONSE == "InBuild");
  SetActive(LoadingToLoad, RESPONSE != "OK" && RESPONSE != "ERROR" && RESPONSE != "InBuild" &&
                               RESPONSE != "VersionNotMatch");
}

Routine LoadMapBundles::LoadMaps() {
  MapLoadState("ToLoad");
  // The response lives in shared storage owned by both the callback and the waiting routine, so
  // the callback can still write to it after the routine has been stopped.
  auto response = std::make_shared<std::optional<net::Response>>();
  request_ = net::Web().Get(
      net::ServerUrl("maps/maps.php?Version=" + net::QueryValue(GameVersion())),
      [response](const net::Response& r) { *response = r; }, kMaxMapListBodyBytes);
  // A named wait: g++ 12 destroys a capturing lambda made inside a co_await expression twice.
  auto arrived = Until([response] { return response->has_value(); });
  co_await arrived;
  // Zeroed as soon as the answer is in, so that OnDisable and Retry do not cancel a finished
  // request.
  request_ = 0;
  const net::Response& r = **response;
  if (!r.ok) log::Warning("The map list could not be loaded: " + r.error);
  MapList list = r.ok ? ParseMapList(r.body) : MapList{};
  for (const std::string& why : list.skipped)
    log::Warning("Map list: a record was skipped: " + why);
  switch (list.state) {
    case MapListState::kInBuild:
      MapLoadState("InBuild");
      co_return;
    case MapListState::kVersionNotMatch:
      MapLoadState("VersionNotMatch");
      co_return;
    case MapListState::kError:
      MapLoadState("ERROR");
      co_return;
    case MapListState::kOk:
      break;
  }
  MapLoadState("OK");
  if (list.dropped)
    log::Warning("Map list: " + std::to_string(list.dropped) + " records past the first " +
                 std::to_string(kMaxListedMaps) + " are not shown");
  // A name that could not be stored as a save entry gets no cell at all. The same refusal is
  // tested again when a download starts, when its bytes have arrived and when the version is
  // stored, because the save can change in between.
  for (MapRecord& record : list.maps) {
    const std::string why = MapEntryRefusal(record.name);
    if (!why.empty()) {
      log::Warning("Map list: the map \"" + record.name + "\" was skipped: " + why);
      continue;
    }
    records_.push_back(std::move(record));
  }
  BuildCells(kFirstCells);
}

// Builds up to `count` further cells in list order, then adds the coming-soon cell once no record
// is left. With 10 records, the first call builds 8; a later batch of 4 builds the remaining 2 and
// appends the coming-soon cell. An empty list gets the coming-soon cell alone.
void LoadMapBundles::BuildCells(size_t count) {
  if (!MapsContainer) return;
  Transform* parent = &MapsContainer->transform();
  for (; count > 0 && built_ < records_.size() && MapCell; --count) {
    // The record counts as built before its cell is checked, so a template without a MapsCell
    // skips the record instead of trying it again each frame.
    const MapRecord& record = records_[built_++];
    GameObject& object = world().Instantiate(*MapCell, parent);
    MapsCell* cell = object.GetComponent<MapsCell>();
    if (!cell) continue;
    if (cell->MapTitle) cell->MapTitle->text = record.title;
    if (cell->VersionText) cell->VersionText->text = "v" + record.version;
    cell->Map_Link = Resolve(record.link);
    cell->Map_ImageUrl = Resolve(record.imageUrl);
    cell->Map_Name = record.name;
    cell->Map_Version = record.version;
    cell->Map_Size = std::to_string(record.size);
    cell->Map_Sha256 = record.sha256;
    cells_.emplace_back(cell);
  }
  // While records remain, the coming-soon cell has to wait, or later maps would be placed after
  // it. Without a map template no further cell can come, so it is added at once.
  if (built_ < records_.size() && MapCell) return;
  const bool comingSoonBuilt = !cells_.empty() && cells_.back() && cells_.back()->IsCoomingSoon;
  if (CommingSoonCell && !comingSoonBuilt) {
    GameObject& object = world().Instantiate(*CommingSoonCell, parent);
    if (MapsCell* cell = object.GetComponent<MapsCell>()) {
      cell->IsCoomingSoon = true;
      cells_.emplace_back(cell);
    }
  }
}

// Whether the cell lies within `margin` view widths (and heights) of the list's visible part, as the
// last layout placed both. A cell not laid out yet is not near.
bool LoadMapBundles::NearView(MapsCell& cell, float margin) const {
  if (!MapScroller) return false;
  const auto* view = MapScroller->GetComponent<ui::RectTransform>();
  const auto* rect = cell.gameObject().GetComponent<ui::RectTransform>();
  if (!view || !rect) return false;
  const Rect& v = view->screenRect();
  const Rect& c = rect->screenRect();
  if (v.width <= 0 || v.height <= 0 || c.width <= 0 || c.height <= 0) return false;
  // With a view 400 wide at x = 0 and margin 1, mx is 400: a cell starting at 790 is near, one
  // starting at 800 is not. Margin 0 asks for a real overlap; edges that merely touch do not
  // count.
  const float mx = v.width * margin, my = v.height * margin;
  return c.x < v.x + v.width + mx && c.x + c.width > v.x - mx && c.y < v.y + v.height + my &&
         c.y + c.height > v.y - my;
}

void LoadMapBundles::Update() {
  // At most one batch is built per frame. The new last cell is not near until it has been laid
  // out, so the list does not build itself to the end in a few frames. If the last cell has been
  // destroyed there is nothing to measure, and building goes on.
  if (built_ < records_.size() && !cells_.empty()) {
    MapsCell* last = cells_.back().get();
    if (!last || NearView(*last, 1.0f)) BuildCells(kCellBatch);
  }
  RequestPictures();
}

// Fills the free picture slots in list order. Pictures under way are counted afresh each frame, so
// a finished or failed one frees its slot without any bookkeeping. Cells that scrolled out of view
// while loading still hold theirs.
void LoadMapBundles::RequestPictures() {
  size_t loading = 0;
  for (auto& c : cells_)
    if (c && c->pictureLoading()) ++loading;
  for (auto& c : cells_) {
    if (loading >= kMaxPictureRequests) return;
    if (!c || c->IsCoomingSoon || c->pictureRequested() || !NearView(*c, 0)) continue;
    // The picture is decoded to the pixels its image covers on screen.
    int w = 0, h = 0;
    // A width of 120.4 asks for 121 pixels. Without an image or a laid-out rectangle the size
    // stays 0 and is raised to 1 below, so the decoder gets a positive size.
    if (c->MapImage) {
      if (const auto* rect = c->MapImage->gameObject().GetComponent<ui::RectTransform>()) {
        w = static_cast<int>(std::ceil(rect->screenRect().width));
        h = static_cast<int>(std::ceil(rect->screenRect().height));
      }
    }
    c->LoadPicture(std::max(w, 1), std::max(h, 1));
    // Asked again after the call because a cell without a picture address is marked as requested
    // but starts nothing.
    if (c->pictureLoading()) ++loading;
  }
}

// ---------------------------------------------------------------------------------------- MapsCell

void MapsCell::Start() {
  if (IsCoomingSoon) return;
  CheckMapBundle();
}

void MapsCell::LoadPicture(int fitWidth, int fitHeight) {
  if (pictureRequested_ || IsCoomingSoon) return;
  // Set before the address is checked, so a cell without a picture is not visited again each
  // frame. It is not cleared on failure either: a picture that failed is not retried for this
  // cell.
  pictureRequested_ = true;
  if (Map_ImageUrl.empty()) return;
  // The callback holds a Ref rather than a bare pointer, because the list can destroy the cell
  // before the answer comes.
  auto done = [self = Ref<MapsCell>(this), fitWidth, fitHeight](const net::Response& r) {
    if (!self) return;
    self->pictureRequest_ = 0;
    if (!r.ok) {
      log::Warning("The picture of map " + self->Map_Name + " could not be loaded: " + r.error);
      return;
    }
    render::TexturePtr texture = net::DecodeTexture(r.body, {.fitWidth = fitWidth, .fitHeight = fitHeight});
    if (!texture) {
      log::Warning("The picture of map " + self->Map_Name + " is no image this game can read");
      return;
    }
    if (self->MapImage) {
      self->MapImage->sprite = texture;
      self->MapImage->uvRect = {0, 0, 1, 1};
      self->MapImage->color = Color::White();
    }
  };
  pictureRequest_ = net::Web().Get(Map_ImageUrl, std::move(done), kMaxMapPictureBodyBytes);
}

void MapsCell::OnDestroy() {
  if (pictureRequest_ && World::HasCurrent()) net::Web().Cancel(pictureRequest_);
}

void MapsCell::SetButtonText(ui::Label* label, std::string& original) {
  if (!label) return;
  // The scene's text is kept at the first call. Replacing the word "size" removes it from the
  // label, so later calls must start from the kept text to show a new size.
  if (original.empty()) original = label->text;
  // Left-to-right marks keep "1.5 MB" in reading order inside the right-to-left button text.
  const std::string size = SizeText(static_cast<double>(ParseSize(Map_Size).value_or(0)));
  label->text = ReplaceAll(original, "size", "\u200E" + size + "\u200E");
}

// Chooses the buttons from what is on disk and in the save at this moment. It runs at the start
// and again when a download ends, so it must not rely on earlier results.
void MapsCell::CheckMapBundle() {
  if (IsCoomingSoon) return;
  std::optional<uint64_t> length;
  std::error_code ec;
  const auto file = MapPackageFile(Map_Name);
  // The name is tested first, so one that is not a plain file name never reaches the disk. If the
  // file's size cannot be read, `length` stays empty and the map counts as not installed.
  if (IsPlainMapName(Map_Name) && std::filesystem::is_regular_file(file, ec)) {
    uintmax_t n = std::filesystem::file_size(file, ec);
    if (!ec) length = n;
  }
  // Empty unless the save's record lists this name as a map entry, so an unrelated entry of the
  // same name is not taken for a version.
  const std::string stored = StoredMapVersion(Map_Name);
  // An unreadable size matches no file, so the map offers a fresh download.
  CellButtons b = ChooseCellButtons(length, ParseSize(Map_Size).value_or(UINT64_MAX), stored, Map_Version);
  SetActive(DownloadMapBtn, b.download);
  SetActive(UpdateMapBtn, b.update);
  SetActive(OpenMapBtn, b.open);
  if (b.download) SetButtonText(DownloadBtnText.get(), downloadText_);
  if (b.update) SetButtonText(UpdateBtnText.get(), updateText_);
}

void MapsCell::Download_Action() {
  if (MapPackageDownloader* d = MapPackageDownloader::Instance())
    d->Map_Download_Call(Map_Link, Map_Name, Map_Version, this);
}

// An update is an ordinary download: the finished package takes the place of the installed one.
void MapsCell::Update_Action() {
  Download_Action();
}

void MapsCell::Open_Action() {
  if (YouWantOpenDownloadyMap* dialog = YouWantOpenDownloadyMap::Instance())
    dialog->OpenDialogYouWant(Map_Name);
}

// ---------------------------------------------------------------------------- MapPackageDownloader

void MapPackageDownloader::Awake() {
  instance_ = this;
  if (PackagePath.empty()) PackagePath = MapsFolder();
  // A run that was killed mid-download leaves its temporary file; no download runs yet, so any is stale.
  std::error_code ec;
  // If the folder does not exist yet, the iterator reports it through `ec` and the loop does not
  // run.
  for (auto it = std::filesystem::directory_iterator(PackagePath, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".part") std::filesystem::remove(it->path(), ec);
}

void MapPackageDownloader::OnDestroy() {
  CancelDownload();
}

void MapPackageDownloader::Map_Download_Call(const std::string& URL, const std::string& MAP_NAME,
                                             const std::string& MAP_VERSION, MapsCell* cell) {
  // One download at a time: a second request is dropped without a message. This and the name check
  // come before the panel and the fields are touched, so a refused call leaves the running
  // download's state alone.
  if (isDownloading) return;
  if (const std::string why = MapEntryRefusal(MAP_NAME); !why.empty()) {
    log::Warning("Map download refused: \"" + MAP_NAME + "\": " + why);
    return;
  }
  // The installed package stays until the new one is complete and checked, then the new one
  // replaces it: an update that fails keeps the map that works.
  const std::filesystem::path file = PackagePath / (MAP_NAME + PackageFormat);

  if (DownloadperMB) DownloadperMB->text = GetValues;
  if (DownloadProgressbar) DownloadProgressbar->SetValue(0);
  if (DownloadPercent) DownloadPercent->text = "0%";

  MapVersion = MAP_VERSION;
  MapName = MAP_NAME;
  UpdateCell = cell;
  isDownloading = true;
  SetActive(DownloadingPanel, true);

  net::DownloadOptions options;
  // Kept in a member as well, because Progress falls back on it when the server does not announce
  // a total. Without a cell, neither size nor hash is known in advance.
  expectedBytes_ = cell ? ParseSize(cell->Map_Size) : std::nullopt;
  options.expectedBytes = expectedBytes_;
  options.maxBytes = kMaxMapPackageBytes;
  if (cell) options.sha256 = cell->Map_Sha256;
  // The name and the package check are copied into the callback, so it does not depend on this
  // component still existing or on MapName staying the same.
  options.check = [name = MAP_NAME, check = PackageCheck](const std::filesystem::path& part) -> std::string {
    // The save may have changed while the bytes came.
    if (std::string why = MapEntryRefusal(name); !why.empty()) return "its entry is refused: " + why;
    if (!check) return {};
    std::string why = check(part);
    return why.empty() ? why : "the package is refused: " + why;
  };
  Ref<MapPackageDownloader> self(this);
  // The completion callback is made before Download returns the request's id, so the id reaches it
  // through shared storage that is filled right afterwards.
  auto id = std::make_shared<net::RequestId>(0);
  request_ = net::Web().Download(
      URL, file, options,
      [self](uint64_t received, uint64_t total) {
        if (self) self->Progress(received, total);
      },
      [self, id](const net::DownloadResult& result) {
        if (self) self->Completed(*id, result);
      });
  *id = request_;
  log::Info("Downloading map " + MAP_NAME + " from " + URL);
}

// A total of 0 means unknown; the listed size then stands in, and if that is missing too the
// percentage stays 0. With 1500000 of 4000000 bytes the percentage is 37.5: the slider is set to
// 37, while the label is made from the unrounded value.
void MapPackageDownloader::Progress(uint64_t received, uint64_t total) {
  if (total == 0) total = expectedBytes_.value_or(0);
  const float percent =
      total ? static_cast<float>(static_cast<double>(received) * 100.0 / static_cast<double>(total)) : 0;
  if (DownloadperMB)
    DownloadperMB->text =
        "(" + SizeText(static_cast<double>(received)) + " / " + SizeText(static_cast<double>(total)) + ")";
  if (DownloadProgressbar) DownloadProgressbar->SetValue(static_cast<float>(static_cast<int>(percent)));
  if (DownloadPercent) DownloadPercent->text = FormatSaveFloat(percent, '.') + "%";
}

void MapPackageDownloader::Completed(net::RequestId id, const net::DownloadResult& result) {
  // A cancelled download reports after the player may already have started the next one: its
  // toast still shows, but the panel and the flag now belong to the new download.
  const bool current = id == request_;
  if (current) {
    isDownloading = false;
    request_ = 0;
  }
  switch (result.outcome) {
    case net::DownloadOutcome::kCancelled:
      log::Info("Map download cancelled: " + MapName);
      ui::Toast::Show(ErrorCancell);
      break;
    case net::DownloadOutcome::kFailed:
      log::Warning("Map download failed: " + MapName + ": " + result.error);
      ui::Toast::Show(ErrorNetwork);
      break;
    case net::DownloadOutcome::kSucceeded:
      // The package is already in its final place here, so the version entry comes last.
      // PackageReady is told only once both exist.
      if (!StoreMapVersion(MapName, MapVersion)) {
        // Refused since the check ran: without its entry the package is never offered to open.
        std::error_code ec;
        std::filesystem::remove(PackagePath / (MapName + PackageFormat), ec);
        ui::Toast::Show(ErrorNetwork);
        break;
      }
      log::Info("Map downloaded: " + MapName + " version " + MapVersion);
      if (PackageReady) PackageReady(MapName);
      break;
  }
  // The cell looks again after a failure or a cancellation too, not only after success. Its Ref
  // may be null by then if the list was rebuilt meanwhile.
  if (!current) return;
  SetActive(DownloadingPanel, false);
  if (UpdateCell) UpdateCell->CheckMapBundle();
}

// request_ is deliberately left set: Completed compares it with its own id, and only a match
// closes the panel and refreshes the cell. Clearing it here would leave the panel open.
void MapPackageDownloader::CancelDownload() {
  if (!isDownloading) return;
  if (request_ && World::HasCurrent()) net::Web().Cancel(request_);
  isDownloading = false;
  // The completion still reports the cancellation; a download started before then is a new one.
}

// ------------------------------------------------------------------------- YouWantOpenDownloadyMap

void YouWantOpenDownloadyMap::OpenDialogYouWant(const std::string& Bundle_Name) {
  MapNameForLoad = Bundle_Name;
  SetActive(YouWantCountunePanel, true);
}

// Prefers the loading screen that GoToCity refers to and otherwise takes whichever one the scene
// holds. The level name passed on is the map name with the package format appended, so "desert"
// becomes "desert.vexel3d".
void YouWantOpenDownloadyMap::OK() {
  LoadingScript* loading = nullptr;
  if (GoToCity* toCity = FindObjectOfType<GoToCity>()) loading = toCity->LoadingScript.get();
  if (!loading) loading = FindObjectOfType<LoadingScript>();
  SetActive(YouWantCountunePanel, false);
  if (loading) loading->LoadLevel(MapNameForLoad + std::string(kMapPackageFormat));
}

// ----------------------------------------------------------------------------------- DeleteOldMaps

void DeleteOldMaps::OnEnable() {
  StartRoutine(Request());
}

void DeleteOldMaps::OnDisable() {
  if (request_ && World::HasCurrent()) net::Web().Cancel(request_);
  request_ = 0;
}

Routine DeleteOldMaps::Request() {
  auto response = std::make_shared<std::optional<net::Response>>();
  request_ = net::Web().Get(
      net::ServerUrl("maps/delete_old_maps.php"), [response](const net::Response& r) { *response = r; },
      kMaxMapListBodyBytes);
  // A named wait: g++ 12 destroys a capturing lambda made inside a co_await expression twice.
  auto arrived = Until([response] { return response->has_value(); });
  co_await arrived;
  request_ = 0;
  // A failed request or an unreadable list ends here or at the check below, so nothing is deleted
  // without a list that could be parsed.
  if (!(*response)->ok) co_return;
  std::vector<std::string> skipped;
  auto names = ParseDeleteList((*response)->body, &skipped);
  for (const std::string& why : skipped)
    log::Warning("Delete list: a record was skipped: " + why);
  if (!names) co_return;
  fileNames = std::move(*names);
  co_await DeleteFiles();
}

// Walks the withdrawn names once, removing the package and the version entry independently: a map
// may have only one of the two left.
Routine DeleteOldMaps::DeleteFiles() {
  SetActive(LoadingDelete, true);
  // What the device holds, read once: a list of a million names then costs a million look-ups, not
  // a million visits to the disk. Reading the record first also lets a save from before it adopt its
  // map entries while their packages are still there.
  const std::vector<std::string> recordedList = RecordedMapEntries();
  const std::set<std::string> recorded(recordedList.begin(), recordedList.end());
  std::set<std::string> installed;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(MapsFolder(), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == kMapPackageFormat) installed.insert(it->path().stem().string());
  std::set<std::string> refused;
  for (const std::string& name : fileNames) {
    // erase() succeeds only for a name found in the folder, and only the first time. A duplicate
    // in the list causes no second removal, and a name with a path in it matches no file.
    if (installed.erase(name)) {
      std::error_code removeError;
      if (std::filesystem::remove(MapPackageFile(name), removeError))
        log::Info("Withdrawn map deleted: " + name);
    }
    // Only entries recorded as maps are deleted, so a listed name that equals another entry of the
    // save leaves that entry alone. `refused` limits the warning to one per name.
    if (recorded.count(name)) {
      DeleteMapVersion(name);
    } else if (PlayerPrefs::HasKey(name) && refused.insert(name).second) {
      log::Warning("Delete list: the entry \"" + name + "\" is kept: the game did not write it for a map");
    }
  }
  SetActive(LoadingDelete, false);
  // This wait also makes the function a coroutine; the body has no other co_await or co_return.
  co_await NextFrame();
}

}  // namespace velorand::game
