#pragma once
// A loose uniform grid over the playfield, rebuilt every step by counting sort (no allocation
// once the arrays have grown). Each box is filed once, under the cell holding its center; boxes
// wider than a cell go to a short list that every look-up scans. A look-up widens its box by
// the reach of the filed boxes, so no pair is missed and none is found twice. Boxes beyond the
// grid's edge fall into the border cells: the grid only decides speed, never which pairs are
// found.
#include <cstdint>
#include <vector>

#include "platform/physics/shapes.h"

namespace sb::phys {

struct GridSettings {
  Vec2 min{-3.5f, -5.5f};
  Vec2 max{3.5f, 5.5f};
  float cellSize = 0.5f;
};

struct CellRange {
  int x0, y0, x1, y1;
};

class UniformGrid {
 public:
  // A filed box, with a copy of the box so that a cell reads as one run of memory.
  struct Entry {
    Aabb box;
    uint32_t id;
  };

  void configure(const GridSettings& s);
  const GridSettings& settings() const { return settings_; }
  int columns() const { return cols_; }
  int rows() const { return rows_; }

  int column(float x) const { return cell((x - settings_.min.x) * inv_, cols_); }
  int row(float y) const { return cell((y - settings_.min.y) * inv_, rows_); }

  // Files the items; boxes are indexed by item.
  void build(const std::vector<uint32_t>& items, const std::vector<Aabb>& boxes);
  // Cells whose filed boxes may overlap b.
  CellRange range(const Aabb& b) const {
    return {column(b.min.x - reach_.x), row(b.min.y - reach_.y), column(b.max.x + reach_.x), row(b.max.y + reach_.y)};
  }
  const Entry* begin(int x, int y) const { return items_.data() + start_[static_cast<size_t>(y * cols_ + x)]; }
  const Entry* end(int x, int y) const { return items_.data() + start_[static_cast<size_t>(y * cols_ + x) + 1]; }
  // Boxes wider than a cell.
  const std::vector<Entry>& wide() const { return wide_; }

 private:
  // Clamped in floating point first, so far-off (or non-finite) values land in a border cell.
  static int cell(float f, int n) { return f >= 0 ? (f < static_cast<float>(n) ? static_cast<int>(f) : n - 1) : 0; }
  GridSettings settings_;
  float inv_ = 2;
  int cols_ = 1, rows_ = 1;
  Vec2 reach_;                    // largest half extent of the filed boxes, per axis
  std::vector<uint32_t> start_;   // cols*rows + 1 offsets into items_
  std::vector<uint32_t> cell_;    // cell of each item being filed (scratch)
  std::vector<Entry> items_;
  std::vector<Entry> wide_;
};

}  // namespace sb::phys
