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

  // The cells shown now, in list order (the coming-soon cell last).
  std::vector<MapsCell*> cells() const;

 private:
  Routine LoadMaps();
  void DestroyCells();
  net::RequestId request_ = 0;
  std::vector<Ref<MapsCell>> cells_;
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
  void Download_Action();
  void Update_Action();
  void Open_Action();

 private:
  void SetButtonText(ui::Label* label, std::string& original);
  std::string downloadText_, updateText_;  // the texts as the scene gave them, with the word "size"
  net::RequestId pictureRequest_ = 0;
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
