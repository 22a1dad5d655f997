// Things on the ground sorted into square cells, so that a question about what is near a place looks
// at the few cells round it instead of at everything. Built from scratch from the things' positions
// (a counting sort: two passes, no allocation once the storage has grown), asked by rectangle. The
// answer is every thing whose cell touches the rectangle: a superset, which the caller narrows with
// its own exact test, so it gives the same result as a scan of everything would.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/math.h"

namespace velorand::traffic {

template <class T>
class CellGrid {
 public:
  static constexpr int kMaxCellsPerSide = 128;

  // `position(item)` gives each item's place; the grid spans exactly the items given, so a far-off
  // item widens the cells rather than being lost.
  template <class PositionOf>
  void Build(const std::vector<T*>& items, float cellSize, PositionOf position) {
    places_.clear();
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      Vector3 p = position(*items[i]);
      // A position that is not finite goes to the first cell: it is still asked about, never lost.
      if (!std::isfinite(p.x) || !std::isfinite(p.z)) p = {minX, 0, minZ};
      places_.push_back({p.x, p.z});
      if (i == 0) {
        minX = maxX = p.x;
        minZ = maxZ = p.z;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z);
      maxZ = std::max(maxZ, p.z);
    }
    float widest = std::max(maxX - minX, maxZ - minZ);
    cell_ = std::max(cellSize, widest / (kMaxCellsPerSide - 1));
    originX_ = minX;
    originZ_ = minZ;
    nx_ = std::clamp(static_cast<int>((maxX - minX) / cell_) + 1, 1, kMaxCellsPerSide);
    nz_ = std::clamp(static_cast<int>((maxZ - minZ) / cell_) + 1, 1, kMaxCellsPerSide);
    start_.assign(static_cast<size_t>(nx_) * nz_ + 1, 0);
    cellOf_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      cellOf_[i] = Cell(CellX(places_[i].x), CellZ(places_[i].y));
      ++start_[cellOf_[i] + 1];
    }
    for (size_t c = 1; c < start_.size(); ++c)
      start_[c] += start_[c - 1];
    items_.resize(items.size());
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < items.size(); ++i)
      items_[fill_[cellOf_[i]]++] = items[i];
  }

  // Calls `f(item)` for every item in a cell that the rectangle [minX, maxX] x [minZ, maxZ] touches.
  template <class F>
  void ForEachIn(float minX, float minZ, float maxX, float maxZ, F&& f) const {
    if (items_.empty() || !(minX <= maxX) || !(minZ <= maxZ)) return;
    const int x0 = CellX(minX), x1 = CellX(maxX), z0 = CellZ(minZ), z1 = CellZ(maxZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const int c = Cell(x, z);
        for (int i = start_[c]; i < start_[c + 1]; ++i)
          f(items_[i]);
      }
  }

  size_t size() const { return items_.size(); }

 private:
  // Outside the span clamps to the border cells, which then hold everything beyond: a rectangle
  // reaching past the edge still meets what lies there.
  int CellX(float x) const {
    float c = (x - originX_) / cell_;
    return c <= 0 ? 0 : c >= nx_ - 1 ? nx_ - 1 : static_cast<int>(c);
  }
  int CellZ(float z) const {
    float c = (z - originZ_) / cell_;
    return c <= 0 ? 0 : c >= nz_ - 1 ? nz_ - 1 : static_cast<int>(c);
  }
  int Cell(int x, int z) const { return x + nx_ * z; }

  float cell_ = 1, originX_ = 0, originZ_ = 0;
  int nx_ = 1, nz_ = 1;
  std::vector<Vector2> places_;
  std::vector<int> cellOf_, start_, fill_;
  std::vector<T*> items_;
};

}  // namespace velorand::traffic
