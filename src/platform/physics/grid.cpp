/*
 * Sizes a grid from its settings and files boxes into its cells by counting sort. configure has to
 * come before build, because it sizes start_. build measures and counts the boxes, turns the
 * counts into offsets, then places the entries so that each cell is one run in items_.
 */
#include "platform/physics/grid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sb::phys {

void UniformGrid::configure(const GridSettings& s) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(s.cellSize > 0) || !(s.max.x > s.min.x) || !(s.max.y > s.min.y))
    throw std::runtime_error("physics grid: bounds must be non-empty and the cell size positive");
  // Worked out in double so that a huge grid is refused before the casts to int. Bounds 7 by 11
  // with cells of 0.5 give 14 columns and 22 rows. Nothing is stored until the checks pass.
  const double cols = std::ceil((static_cast<double>(s.max.x) - s.min.x) / s.cellSize);
  const double rows = std::ceil((static_cast<double>(s.max.y) - s.min.y) / s.cellSize);
  if (cols * rows > (1 << 20)) throw std::runtime_error("physics grid: too many cells");
  settings_ = s;
  inv_ = 1.0f / s.cellSize;
  cols_ = std::max(1, static_cast<int>(cols));
  rows_ = std::max(1, static_cast<int>(rows));
  start_.assign(static_cast<size_t>(cols_ * rows_) + 1, 0);
}

void UniformGrid::build(const std::vector<uint32_t>& items, const std::vector<Aabb>& boxes) {
  std::fill(start_.begin(), start_.end(), 0u);
  wide_.clear();
  if (cell_.size() < items.size()) cell_.resize(items.size());
  const float limit = settings_.cellSize * 0.5f;
  Vec2 reach{0, 0};
  // Shifted by one, so the count of cell c lands in start_[c + 1].
  uint32_t* count = start_.data() + 1;
  size_t filed = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    const Aabb& b = boxes[items[k]];
    const float hx = (b.max.x - b.min.x) * 0.5f, hy = (b.max.y - b.min.y) * 0.5f;
    if (!(hx <= limit && hy <= limit)) {  // wide (or not finite): on the short list
      wide_.push_back({b, items[k]});
      cell_[k] = UINT32_MAX;
      continue;
    }
    reach.x = std::max(reach.x, hx);
    reach.y = std::max(reach.y, hy);
    const uint32_t c = static_cast<uint32_t>(row(b.min.y + hy) * cols_ + column(b.min.x + hx));
    cell_[k] = c;
    ++count[c];
    ++filed;
  }
  reach_ = reach;
  const size_t cells = start_.size() - 1;
  // Running sums turn counts into cell ends: counts 2, 0, 1 make start_ 0, 2, 2, 3.
  for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  // The array never shrinks; entries past filed are left over, and the offsets keep look-ups off
  // them.
  if (items_.size() < filed) items_.resize(filed);
  // Filing from the back keeps each cell in item order and leaves start_ as the cell starts.
  for (size_t k = items.size(); k-- > 0;) {
    const uint32_t c = cell_[k];
    if (c == UINT32_MAX) continue;
    items_[--start_[c + 1]] = {boxes[items[k]], items[k]};
  }
  // start_[c + 1] now holds the start of cell c: move the starts down by one.
  for (size_t c = 0; c < cells; ++c) start_[c] = start_[c + 1];
  // After the shift the last offset still repeats the last cell's start, so the total is written
  // as its end.
  start_[cells] = static_cast<uint32_t>(filed);
}

}  // namespace sb::phys
