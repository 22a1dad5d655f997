// The GPU copy of a mesh or texture belongs to the backend that made it. The resource keeps it in a
// handle whose destructor hands the GPU names back to that backend, so dropping the last reference to
// a mesh frees its buffers without the mesh knowing which backend draws it.
#pragma once

#include <cstdint>
#include <memory>

namespace velorand::render {

class GpuHandle {
 public:
  virtual ~GpuHandle() = default;
};

// Embedded in every drawable resource; only backends read or write it.
struct GpuSlot {
  std::shared_ptr<GpuHandle> handle;
  uint64_t uploadedVersion = 0;
  uint64_t owner = 0;  // the backend the handle belongs to (each backend has its own number)
};

}  // namespace velorand::render
