// The engine's own cost per frame: 1000 objects with one component each, against the same number of
// plain virtual calls (the least any component loop can cost).
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_registry.h"
#include "platform/engine/world.h"

namespace velorand::bench {
namespace {

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

void EngineFrame() {
  constexpr int kObjects = 1000;
  World world;
  for (int i = 0; i < kObjects; ++i)
    world.CreateObject("spinner").AddComponent<Spinner>();
  world.Tick(0);
  double frame = MedianMicros([&] { world.Tick(1.0f / 60.0f); }, 21, 200);

  std::vector<std::unique_ptr<PlainBase>> plain;
  for (int i = 0; i < kObjects; ++i)
    plain.push_back(std::make_unique<PlainSpinner>());
  double baseline = MedianMicros(
      [&] {
        for (auto& p : plain)
          p->Update();
      },
      21, 200);
  std::printf("BENCH engine_frame objects=%d frame_median=%.2fus plain_calls_median=%.2fus ratio=%.2f\n",
              kObjects, frame, baseline, frame / baseline);
}

Registrar registrar("engine_frame", EngineFrame);

}  // namespace
}  // namespace velorand::bench
