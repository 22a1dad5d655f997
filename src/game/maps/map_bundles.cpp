#include "game/maps/map_bundles.h"

#include <charconv>

#include "game/shell/game_info.h"
#include "game/shell/save_value_text.h"
#include "game/shell/scene_flow.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/net/net_system.h"
#include "platform/net/server_address.h"
#include "platform/net/web_image.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/toast.h"

namespace velorand::game {

namespace {

using prefs::PlayerPrefs;

// The server may give addresses relative to its base address.
std::string Resolve(const std::string& address) {
  if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0) return address;
  return net::ServerUrl(address.size() && address[0] == '/' ? std::string_view(address).substr(1) : address);
}

std::optional<uint64_t> ParseSize(const std::string& text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The version text travels in the query: keep it to characters that need no escaping.
std::string QueryText(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::filesystem::path MapsFolder() {
  return Application::persistentDataPath() / "Maps";
}

std::filesystem::path MapPackageFile(const std::string& mapName) {
  return MapsFolder() / (mapName + std::string(kMapPackageFormat));
}

// ---------------------------------------------------------------------------------- LoadMapBundles

void LoadMapBundles::OnEnable() {
  SetActive(LoadFromDeveloperMode, DevMode || DeveloperMode::active());
  StartRoutine(LoadMaps());
}

void LoadMapBundles::OnDisable() {
  if (request_ && World::HasCurrent()) net::Web().Cancel(request_);
  request_ = 0;
  DestroyCells();
}

void LoadMapBundles::Retry() {
  StopAllRoutines();
  if (request_) net::Web().Cancel(request_);
  request_ = 0;
  StartRoutine(LoadMaps());
}

std::vector<MapsCell*> LoadMapBundles::cells() const {
  std::vector<MapsCell*> out;
  for (auto& c : cells_)
    if (c) out.push_back(c.get());
  return out;
}

void LoadMapBundles::DestroyCells() {
  for (auto& c : cells_)
    if (c) world().Destroy(c->gameObject());
  cells_.clear();
}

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
  auto response = std::make_shared<std::optional<net::Response>>();
  request_ = net::Web().Get(net::ServerUrl("maps/maps.php?Version=" + QueryText(GameVersion())),
                            [response](const net::Response& r) { *response = r; });
  // A named wait: g++ 12 destroys a capturing lambda made inside a co_await expression twice.
  auto arrived = Until([response] { return response->has_value(); });
  co_await arrived;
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
  if (!MapsContainer) co_return;
  Transform* parent = &MapsContainer->transform();
  for (const MapRecord& record : list.maps) {
    if (!MapCell) break;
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
  if (CommingSoonCell) {
    GameObject& object = world().Instantiate(*CommingSoonCell, parent);
    if (MapsCell* cell = object.GetComponent<MapsCell>()) {
      cell->IsCoomingSoon = true;
      cells_.emplace_back(cell);
    }
  }
}

// ---------------------------------------------------------------------------------------- MapsCell

void MapsCell::Start() {
  if (IsCoomingSoon) return;
  CheckMapBundle();
  if (Map_ImageUrl.empty()) return;
  pictureRequest_ = net::Web().Get(Map_ImageUrl, [self = Ref<MapsCell>(this)](const net::Response& r) {
    if (!self) return;
    self->pictureRequest_ = 0;
    if (!r.ok) {
      log::Warning("The picture of map " + self->Map_Name + " could not be loaded: " + r.error);
      return;
    }
    render::TexturePtr texture = net::DecodeTexture(r.body);
    if (!texture) {
      log::Warning("The picture of map " + self->Map_Name + " is no image this game can read");
      return;
    }
    if (self->MapImage) {
      self->MapImage->sprite = texture;
      self->MapImage->uvRect = {0, 0, 1, 1};
      self->MapImage->color = Color::White();
    }
  });
}

void MapsCell::OnDestroy() {
  if (pictureRequest_ && World::HasCurrent()) net::Web().Cancel(pictureRequest_);
}

void MapsCell::SetButtonText(ui::Label* label, std::string& original) {
  if (!label) return;
  if (original.empty()) original = label->text;
  // Left-to-right marks keep "1.5 MB" in reading order inside the right-to-left button text.
  const std::string size = SizeText(static_cast<double>(ParseSize(Map_Size).value_or(0)));
  label->text = ReplaceAll(original, "size", "\u200E" + size + "\u200E");
}

void MapsCell::CheckMapBundle() {
  if (IsCoomingSoon) return;
  std::optional<uint64_t> length;
  std::error_code ec;
  const auto file = MapPackageFile(Map_Name);
  if (IsPlainMapName(Map_Name) && std::filesystem::is_regular_file(file, ec)) {
    uintmax_t n = std::filesystem::file_size(file, ec);
    if (!ec) length = n;
  }
  const std::string stored = PlayerPrefs::GetString(Map_Name, "");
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
  for (auto it = std::filesystem::directory_iterator(PackagePath, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".part") std::filesystem::remove(it->path(), ec);
}

void MapPackageDownloader::OnDestroy() {
  CancelDownload();
}

void MapPackageDownloader::Map_Download_Call(const std::string& URL, const std::string& MAP_NAME,
                                             const std::string& MAP_VERSION, MapsCell* cell) {
  if (isDownloading) return;
  if (!IsPlainMapName(MAP_NAME)) {
    log::Warning("Map download refused: \"" + MAP_NAME + "\" is not a plain file name");
    return;
  }
  const std::filesystem::path file = PackagePath / (MAP_NAME + PackageFormat);
  std::error_code ec;
  std::filesystem::remove(file, ec);

  if (DownloadperMB) DownloadperMB->text = GetValues;
  if (DownloadProgressbar) DownloadProgressbar->SetValue(0);
  if (DownloadPercent) DownloadPercent->text = "0%";

  MapVersion = MAP_VERSION;
  MapName = MAP_NAME;
  UpdateCell = cell;
  isDownloading = true;
  SetActive(DownloadingPanel, true);

  net::DownloadOptions options;
  expectedBytes_ = cell ? ParseSize(cell->Map_Size) : std::nullopt;
  options.expectedBytes = expectedBytes_;
  if (cell) options.sha256 = cell->Map_Sha256;
  Ref<MapPackageDownloader> self(this);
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
      prefs::PlayerPrefs::SetString(MapName, MapVersion);
      log::Info("Map downloaded: " + MapName + " version " + MapVersion);
      if (PackageReady) PackageReady(MapName);
      break;
  }
  if (!current) return;
  SetActive(DownloadingPanel, false);
  if (UpdateCell) UpdateCell->CheckMapBundle();
}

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
  request_ = net::Web().Get(net::ServerUrl("maps/delete_old_maps.php"),
                            [response](const net::Response& r) { *response = r; });
  // A named wait: g++ 12 destroys a capturing lambda made inside a co_await expression twice.
  auto arrived = Until([response] { return response->has_value(); });
  co_await arrived;
  request_ = 0;
  if (!(*response)->ok) co_return;
  std::vector<std::string> skipped;
  auto names = ParseDeleteList((*response)->body, &skipped);
  for (const std::string& why : skipped)
    log::Warning("Delete list: a record was skipped: " + why);
  if (!names) co_return;
  fileNames = std::move(*names);
  co_await DeleteFiles();
}

Routine DeleteOldMaps::DeleteFiles() {
  SetActive(LoadingDelete, true);
  for (const std::string& name : fileNames) {
    std::error_code ec;
    const auto file = MapPackageFile(name);
    if (std::filesystem::exists(file, ec) && std::filesystem::remove(file, ec))
      log::Info("Withdrawn map deleted: " + name);
    if (PlayerPrefs::HasKey(name)) PlayerPrefs::DeleteKey(name);
  }
  SetActive(LoadingDelete, false);
  co_await NextFrame();
}

}  // namespace velorand::game
