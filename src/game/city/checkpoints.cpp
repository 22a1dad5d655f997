/*
 * Runs a chain of trigger volumes with one active at a time. A volume entered by the player raises
 * its event; the controller, listening to the current volume alone, then advances its index and
 * moves the listener, the arrow's target and the active state to the next entry.
 */
#include "game/city/checkpoints.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand::game {

namespace {

bool IsPlayer(Collider& collider) {
  // A car's collider may sit on an untagged child, so the tag of the body it belongs to counts
  // too.
  if (collider.gameObject().CompareTag("Player")) return true;
  Rigidbody* body = collider.attachedRigidbody();
  return body && body->gameObject().CompareTag("Player");
}

}  // namespace

void Checkpoint::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  log::Info("Activate");
  CheckpointActivated.Invoke();
}

void GuideArrow::LateUpdate() {
  if (!follow) return;
  Vector3 p = follow->position() + Vector3{0, height, 0};
  transform().SetPosition(p);
  Vector3 to = target - p;
  to.y = 0;
  // Height is dropped to keep the arrow level. Within 1 cm horizontally it keeps its last
  // rotation, since there is no usable direction.
  if (to.SqrMagnitude() > 1e-4f) transform().SetRotation(Quaternion::LookRotation(to.Normalized()));
}

void CheckpointController::Start() {
  for (auto& c : CheckpointsList)
    if (c) c->gameObject().SetActive(false);
  CheckpointId = 0;
  if (!CheckpointsList.empty() && CheckpointsList[0]) MakeCurrent(*CheckpointsList[0]);
}

void CheckpointController::MakeCurrent(Checkpoint& checkpoint) {
  if (CurrentCheckpoint) {
    CurrentCheckpoint->gameObject().SetActive(false);
    // Must run before listening_ is overwritten below, or the old handle would be lost.
    CurrentCheckpoint->CheckpointActivated.RemoveListener(listening_);
  }
  CurrentCheckpoint = &checkpoint;
  listening_ = checkpoint.CheckpointActivated.AddListener(*this, [this] { Reached(); });
  if (Arrow)
    if (auto* arrow = Arrow->GetComponent<GuideArrow>()) arrow->target = checkpoint.transform().position();
  checkpoint.gameObject().SetActive(true);
}

void CheckpointController::Reached() {
  ++CheckpointId;
  // With three entries the index goes 0, 1, 2, and 3 ends the chain. An empty entry ends it early
  // too.
  if (CheckpointId >= 0 && CheckpointId < static_cast<int32_t>(CheckpointsList.size()) &&
      CheckpointsList[CheckpointId]) {
    MakeCurrent(*CheckpointsList[CheckpointId]);
    return;
  }
  if (CurrentCheckpoint) {
    CurrentCheckpoint->gameObject().SetActive(false);
    CurrentCheckpoint->CheckpointActivated.RemoveListener(listening_);
  }
  SetActive(Arrow, false);
}

}  // namespace velorand::game
