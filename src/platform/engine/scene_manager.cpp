/*
 * Keeps scene builders by name and swaps scenes through one pending operation. A load request only
 * sets that operation up; Advance moves its progress and, once activation is allowed, calls
 * Activate, which clears out the old objects and runs the builder through Build. If that fails,
 * the previous scene is rebuilt when it differs and is still registered.
 */
#include "platform/engine/scene_manager.h"

#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace velorand {

void SceneManager::RegisterScene(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

std::vector<std::string> SceneManager::SceneNames() const {
  std::vector<std::string> names;
  for (auto& [name, builder] : builders_)
    names.push_back(name);
  return names;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name");
    return nullptr;
  }
  pending_ = std::make_shared<AsyncOperation>();
  pending_->scene_ = name;
  pendingFrames_ = 0;
  return pending_;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!LoadSceneAsync(name)) return false;
  pendingFrames_ = kPreparationFrames;  // activates at the end of this frame
  pending_->progress_ = 0.9f;
  return true;
}

void SceneManager::Advance() {
  if (!pending_) return;
  if (pendingFrames_ < kPreparationFrames) {
    ++pendingFrames_;
    // With three preparation frames progress reads 0.3, 0.6, 0.9; activation comes on the
    // following call at the earliest.
    pending_->progress_ = 0.9f * static_cast<float>(pendingFrames_) / kPreparationFrames;
    return;
  }
  if (!pending_->allowSceneActivation) return;
  // Taken out of pending_ first, so a load requested by the builder becomes a new pending
  // operation and survives this one.
  auto op = std::move(pending_);
  Activate(op->scene_);
  op->progress_ = 1.0f;
  op->done_ = true;
}

void SceneManager::Activate(const std::string& name) {
  World& w = world_;
  // Destroying can run callbacks that create objects, so the size is read again on each pass; only
  // roots are destroyed here, and their descendants go with them.
  for (size_t i = 0; i < w.objects_.size(); ++i) {
    GameObject& o = *w.objects_[i];
    if (!o.transform().parent() && !o.survivesSceneChange() && !o.destroyed()) w.DestroyNow(o);
  }
  w.ProcessDestroys();
  w.FreeDestroyed(w.unfreed_.size());  // the old scene's memory goes before the new one is built
  w.clock().EndLeases();               // a slow motion of the old scene ends with it
  const std::string previous = active_;
  if (Build(name)) {
    active_ = name;
    log::Info("Scene \"" + name + "\" loaded");
    return;
  }
  // The game goes on in the scene it was in, built afresh (its objects were already gone).
  if (!previous.empty() && previous != name && HasScene(previous) && Build(previous)) {
    log::Info("Scene \"" + previous + "\" loaded again after \"" + name + "\" failed");
    return;
  }
  active_ = name;
}

bool SceneManager::Build(const std::string& name) {
  try {
    BuildScope build(world_);
    builders_.at(name)(world_);
    return true;
  } catch (const std::exception& e) {
    log::Error("Scene \"" + name + "\" failed to build: " + e.what());
  } catch (...) {
    log::Error("Scene \"" + name + "\" failed to build: unknown exception");
  }
  return false;
}

}  // namespace velorand
