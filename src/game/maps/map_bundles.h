// The map panel: the list of downloadable maps from the game's web server, one cell per map, the
// downloader with its progress panel, the open dialog and the clean-up of withdrawn maps.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/maps/map_list.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

// Persistent data folder + "/Maps", where packages live as map name + ".vexel3d".
std::filesystem::path MapsFolder();
std::filesystem::path MapPackageFile(const std::string& mapName);

class MapsCell;

class LoadMapBundles : public Component {
 public:
  // Shows `LoadFromDeveloperMode` while developer mode is active.
  bool DevMode = false;
  Ref<GameObject> LoadFromDeveloperMode;
  TemplateRef MapCell;
  TemplateRef CommingSoonCell;
  Ref<GameObject> MapScroller;
  Ref<GameObject> MapsContainer;
  Ref<GameObject> InternetError;
  Ref<GameObject> LoadingToLoad;
  Ref<GameObject> MapsInBuild;
  Ref<GameObject> VersionNotmatch;

  void OnEnable() override;
  void OnDisable() override;
  void Retry();
  void MapLoadState(const std::string& RESPONSE);

  // The cells built now, in list order (the coming-soon cell last, once every map has its cell).
  std::vector<MapsCell*> cells() const;
  // Maps of the list that have no cell yet: they get theirs as the list scrolls towards them.
  size_t unbuiltCount() const { return records_.size() - built_; }

  // Cells are built a few at a time: this many when the list arrives, then a batch whenever the
  // last built one comes within a view's width of the visible part.
  static constexpr size_t kFirstCells = 8;
  static constexpr size_t kCellBatch = 4;
  // Pictures load only for cells in view, this many at a time.
  static constexpr size_t kMaxPictureRequests = 3;

  void Update() override;

 private:
  Routine LoadMaps();
  void DestroyCells();
  void BuildCells(size_t count);
  bool NearView(MapsCell& cell, float margin) const;
  void RequestPictures();
  net::RequestId request_ = 0;
  std::vector<Ref<MapsCell>> cells_;
  std::vector<MapRecord> records_;  // the list's maps; the first built_ have cells
  size_t built_ = 0;
};

class MapsCell : public Component {
 public:
  bool IsCoomingSoon = false;
  Ref<ui::Label> MapTitle;
  Ref<ui::Label> VersionText;
  Ref<ui::Image> MapImage;
  Ref<GameObject> DownloadMapBtn;
  Ref<ui::Label> DownloadBtnText;
  Ref<GameObject> UpdateMapBtn;
  Ref<ui::Label> UpdateBtnText;
  Ref<GameObject> OpenMapBtn;
  std::string Map_ImageUrl;
  std::string Map_Link;
  std::string Map_Name;
  std::string Map_Version;
  std::string Map_Size;
  std::string Map_Sha256;  // empty when the server gave no hash

  void Start() override;
  void OnDestroy() override;
  void CheckMapBundle();
  // Requests the picture once, decoded down to fit `fitWidth` x `fitHeight` pixels.
  void LoadPicture(int fitWidth, int fitHeight);
  bool pictureRequested() const { return pictureRequested_; }
  bool pictureLoading() const { return pictureRequest_ != 0; }
  void Download_Action();
  void Update_Action();
  void Open_Action();

 private:
  void SetButtonText(ui::Label* label, std::string& original);
  std::string downloadText_, updateText_;  // the texts as the scene gave them, with the word "size"
  net::RequestId pictureRequest_ = 0;
  bool pictureRequested_ = false;
};

class MapPackageDownloader : public Component {
 public:
  static MapPackageDownloader* Instance() { return instance_.get(); }

  std::string PackageFormat = std::string(kMapPackageFormat);
  std::filesystem::path PackagePath;
  bool isDownloading = false;
  Ref<GameObject> DownloadingPanel;
  Ref<ui::Label> DownloadperMB;
  Ref<ui::Label> DownloadPercent;
  Ref<ui::Slider> DownloadProgressbar;
  std::string MapVersion;
  std::string MapName;
  Ref<MapsCell> UpdateCell;
  std::string ErrorCancell;
  std::string ErrorNetwork;
  std::string GetValues;
  // Told the map's name after a package was stored, so its scene can be offered.
  std::function<void(const std::string&)> PackageReady;
  // Checks a downloaded package (under its temporary name) before it replaces the installed one and
  // its version is stored; a non-empty result is why it is refused, and the package is removed.
  std::function<std::string(const std::filesystem::path&)> PackageCheck;

  void Awake() override;
  void OnDestroy() override;
  void Map_Download_Call(const std::string& URL, const std::string& MAP_NAME, const std::string& MAP_VERSION,
                         MapsCell* cell);
  void CancelDownload();

 private:
  void Progress(uint64_t received, uint64_t total);
  void Completed(net::RequestId id, const net::DownloadResult& result);
  std::optional<uint64_t> expectedBytes_;
  static inline Ref<MapPackageDownloader> instance_;
  net::RequestId request_ = 0;
};

class YouWantOpenDownloadyMap : public Component {
 public:
  static YouWantOpenDownloadyMap* Instance() { return instance_.get(); }

  Ref<GameObject> YouWantCountunePanel;
  std::string MapNameForLoad;

  void Awake() override { instance_ = this; }
  void OpenDialogYouWant(const std::string& Bundle_Name);
  void OK();

 private:
  static inline Ref<YouWantOpenDownloadyMap> instance_;
};

// Deletes the packages and version entries of the maps the server has withdrawn, each time its
// object is enabled.
class DeleteOldMaps : public Component {
 public:
  Ref<GameObject> LoadingDelete;
  std::vector<std::string> fileNames;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Request();
  net::RequestId request_ = 0;
  Routine DeleteFiles();
};

}  // namespace velorand::game
