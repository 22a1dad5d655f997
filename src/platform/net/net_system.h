// The world's HTTP client, polled at the start of every frame so that completion handlers run on the
// main thread before the frame's updates.
#pragma once

#include "platform/engine/world.h"
#include "platform/net/http_client.h"

namespace velorand::net {

class NetSystem : public WorldSystem {
 public:
  explicit NetSystem(World&) {}
  HttpClient& client() { return client_; }
  void BeginFrame(World&) override { client_.Poll(); }

 private:
  HttpClient client_;
};

// The current world's client (made on first use).
inline HttpClient& Web() {
  return World::Current().System<NetSystem>().client();
}

}  // namespace velorand::net
