#include "platform/physics/grid.h"

#include <algorithm>
#include <stdexcept>

namespace sb::phys {

void UniformGrid::configure(const GridSettings& s) {
  if (!(s.cellSize > 0) || !(s.max.x > s.min.x) || !(s.max.y > s.min.y))
    throw std::runtime_error("physics grid: bounds must be non-empty and the cell size positive");
  settings_ = s;
  inv_ = 1.0f / s.cellSize;
  cols_ = std::max(1, static_cast<int>(std::ceil((s.max.x - s.min.x) * inv_)));
  rows_ = std::max(1, static_cast<int>(std::ceil((s.max.y - s.min.y) * inv_)));
  if (static_cast<long long>(cols_) * rows_ > 1 << 20) throw std::runtime_error("physics grid: too many cells");
  start_.assign(static_cast<size_t>(cols_ * rows_) + 1, 0);
  cursor_.assign(static_cast<size_t>(cols_ * rows_), 0);
}

void UniformGrid::build(const std::vector<uint32_t>& items, const std::vector<Aabb>& boxes,
                        const std::vector<CellRange>& ranges) {
  std::fill(start_.begin(), start_.end(), 0u);
  uint32_t* count = start_.data() + 1;
  for (uint32_t it : items) {
    const CellRange& r = ranges[it];
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) ++count[y * cols_ + x];
  }
  const size_t cells = cursor_.size();
  for (size_t c = 0; c < cells; ++c) {
    start_[c + 1] += start_[c];
    cursor_[c] = start_[c];
  }
  if (items_.size() < start_[cells]) items_.resize(start_[cells]);
  for (uint32_t it : items) {
    const Aabb& b = boxes[it];
    const CellRange& r = ranges[it];
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) items_[cursor_[static_cast<size_t>(y * cols_ + x)]++] = {b, it};
  }
}

}  // namespace sb::phys
