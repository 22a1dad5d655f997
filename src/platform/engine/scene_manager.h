// Scenes are built by builders registered under their names. Loading is asynchronous in form only:
// progress rises to 0.9 over a few frames in which nothing of the new scene exists yet (a loading
// screen gets frames to show it moving, and whoever asked sees the load under way), then, at the end
// of one frame, the old scene's objects are destroyed (except those marked to survive) and the new
// scene's builder runs to the end and the scene becomes active. That frame takes as long as the
// builder does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace velorand {

class World;

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return scene_; }
  // When false the load holds at 0.9 until it is set again.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;

  explicit SceneManager(World& world) : world_(world) {}

  void RegisterScene(std::string name, Builder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
  std::vector<std::string> SceneNames() const;

  // Starts loading; nullptr (and a log line) for a name no builder is registered under. A second
  // load requested while one is under way replaces it.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Replaces the scene at the end of this frame, skipping the frames of rising progress; false for an
  // unknown name.
  bool LoadScene(const std::string& name);

  const std::string& activeSceneName() const { return active_; }

  // Frames a load's progress takes to reach 0.9 before the scene is built.
  static constexpr int kPreparationFrames = 3;

 private:
  friend class World;
  void Advance();  // once per frame, by the world
  void Activate(const std::string& name);
  // Runs a scene's builder; false (logged) when it throws, with what it had built destroyed.
  bool Build(const std::string& name);

  World& world_;
  std::map<std::string, Builder> builders_;
  std::shared_ptr<AsyncOperation> pending_;
  int pendingFrames_ = 0;
  std::string active_;
};

}  // namespace velorand
