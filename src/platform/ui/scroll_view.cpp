/*
 * Keeps cell objects only for the rows in view and reuses them as the content scrolls. Drags,
 * coasting and jumps go through setScrollPosition, which clamps the offset, moves the content
 * object and runs updateShown. That pass gives back cells out of range, then asks the provider for
 * each missing position. The provider's call to newListViewItem records the cell in handed_ and
 * its pool in handing_, which tells the pass where the cell returns later. LateUpdate repeats the
 * pass, so a changed view size is picked up too.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"

namespace sb {

SB_DEFINE_COMPONENT(ScrollView)
SB_DEFINE_COMPONENT(ListView)
SB_DEFINE_COMPONENT(GridView)

void ScrollView::Awake() { (void)content(); }

GameObject* ScrollView::content() const {
  if (GameObject* c = content_.get()) return c;
  auto* self = const_cast<ScrollView*>(this);
  // A child already named "Content" is adopted with its own layout; one is built only if there is
  // none.
  GameObject* c = gameObject().findChild("Content");
  if (!c) {
    c = engine().createObject("Content", &gameObject());
    auto* rt = c->addComponent<RectTransform>();
    // Anchored and pivoted at the parent's top edge, so a positive anchoredPosition.y moves the
    // content up by the scroll offset.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 0};
  }
  self->content_ = c;
  return c;
}

int ScrollView::poolFor(std::string_view name) {
  // The pools are built once, at the first request, so later changes to itemPrefabs are not seen.
  // Pool indices stay valid after that, which Shown::pool relies on.
  if (!poolsReady_) {
    poolsReady_ = true;
    for (const Prefab& p : itemPrefabs) {
      Pool pool;
      pool.prefab = p;
      size_t slash = p.path.rfind('/');
      pool.name = slash == std::string::npos ? p.path : p.path.substr(slash + 1);
      try {
        const json& j = engine().resources().templateJson(p.path);
        if (j.is_object() && j.contains("name") && j["name"].is_string()) pool.name = j["name"].get<std::string>();
      } catch (const std::exception&) {
        // Reported when the cell is made.
      }
      pools_.push_back(std::move(pool));
    }
  }
  for (size_t i = 0; i < pools_.size(); ++i)
    if (pools_[i].name == name) return static_cast<int>(i);
  // Template names take precedence; the last part of the path is tried only when no name matches.
  for (size_t i = 0; i < pools_.size(); ++i) {
    const std::string& path = pools_[i].prefab.path;
    size_t slash = path.rfind('/');
    if (std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1) == name) return static_cast<int>(i);
  }
  return -1;
}

void ScrollView::giveBack(int pool, GameObject* cell) {
  if (!cell) return;
  // A cell that came from outside the pools is hidden but not kept for reuse.
  if (pool < 0 || static_cast<size_t>(pool) >= pools_.size()) {
    cell->setActive(false);
    return;
  }
  pools_[static_cast<size_t>(pool)].free.push_back(cell);
  // Outside an update the cell hides at once; during one it stays up in case the next position
  // takes it (hideFree hides what is left).
  if (!updating_) cell->setActive(false);
}

void ScrollView::hideFree() {
  for (Pool& p : pools_)
    for (const ObjRef& r : p.free)
      if (GameObject* c = r.get(); c && c->activeSelf()) c->setActive(false);
}

GameObject* ScrollView::newListViewItem(std::string_view templateName) {
  int pi = poolFor(templateName);
  if (pi < 0) {
    log("scroll view " + gameObject().path() + ": no cell template named " + std::string(templateName));
    return nullptr;
  }
  Pool& pool = pools_[static_cast<size_t>(pi)];
  GameObject* cell = nullptr;
  // References whose object is gone come back null and are dropped, until a live cell is found or
  // the pool is empty.
  while (!pool.free.empty() && !cell) {
    cell = pool.free.back().get();
    pool.free.pop_back();
  }
  if (cell) {
    if (!cell->activeSelf()) cell->setActive(true);
  } else {
    cell = engine().instantiateLocal(pool.prefab.path, content());
    if (!cell->activeSelf()) cell->setActive(true);
    ++created_;
  }
  // handing_ still holds the previous cell's pool here, so it must be overwritten only after this
  // step.
  if (GameObject* previous = handed_.get(); previous && previous != cell) {
    // The provider asked twice for one position: keep the first for later.
    giveBack(handing_, previous);
  }
  handed_ = cell;
  handing_ = pi;
  return cell;
}

void ScrollView::recycle(Shown& s) { giveBack(s.pool, s.cell.get()); }

float ScrollView::viewHeight() const { return layoutOf(gameObject()).size().y; }

float ScrollView::dragScale() const {
  float s = layoutOf(gameObject()).scale.y;
  return s != 0 ? s : 1;
}

float ScrollView::maxScroll() const {
  int cols = columnsPerRow();
  // Rounds up to whole rows: 10 items in 4 columns make 3 rows. With cells 200 high, spacing 10
  // and no padding the content is 3 * 210 - 10 = 620, so a view of 500 can scroll 120.
  int rows = (count_ + cols - 1) / cols;
  float contentH = paddingTop + rows * rowPitch() - (rows > 0 ? spacing.y : 0);
  return std::max(0.0f, contentH - viewHeight());
}

void ScrollView::beginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = 0;
  prevScroll_ = scroll_;
  lastMove_ = engine().time().unscaledTime;
}

void ScrollView::drag(const PointerEventData& e) {
  // Only vertical movement counts, so a finger sliding sideways is treated as held still when it
  // lifts.
  if (e.canvasDelta.y != 0) lastMove_ = engine().time().unscaledTime;
  // The delta is in canvas units and the offset in the view's own: at scale 0.5, a move of 10
  // scrolls 20.
  setScrollPosition(scroll_ + e.canvasDelta.y / dragScale());
}

void ScrollView::endDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia || engine().time().unscaledTime - lastMove_ > kHoldStill) velocity_ = 0;
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
}

bool ScrollView::pointerOverView() const {
  const Input* in = Input::of(engine());
  if (!in || !in->pointerHeld()) return false;
  Vec2 lo, hi, p = screenToCanvas(engine(), in->pointerPosition());
  layoutOf(gameObject()).canvasRect(lo, hi);
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

void ScrollView::LateUpdate() {
  float dt = engine().time().unscaledDeltaTime;
  if (dt > 0) {
    if (dragging_) {
      // The speed the finger gave the content, smoothed over the last few frames.
      float now = (scroll_ - prevScroll_) / dt;
      // A frame of 0.02 s blends in 20% of the new speed; the cap stops frames over 0.1 s from
      // overshooting it.
      velocity_ = lerpf(velocity_, now, std::min(1.0f, dt * 10));
    } else if (velocity_ != 0) {
      if (pointerOverView()) {
        velocity_ = 0;  // a finger on the view stops it
      } else {
        // Raising to the power dt makes the slowdown independent of frame rate: two steps of 0.5 s
        // multiply to the same factor as one of 1 s.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_) < 1) velocity_ = 0;
        float target = scroll_ + velocity_ * dt;
        setScrollPosition(target);
        if (scroll_ != target) velocity_ = 0;  // clamped at an end
      }
    }
  }
  prevScroll_ = scroll_;
  updateShown(false);
}

void ScrollView::setScrollPosition(float y) {
  scroll_ = clampf(y, 0, maxScroll());
  if (RectTransform* rt = content()->getComponent<RectTransform>()) rt->anchoredPosition.y = scroll_;
  updateShown(false);
}

void ScrollView::movePanelToItemByIndex(int index) {
  velocity_ = 0;
  int row = std::max(0, index) / columnsPerRow();
  // Row 0 goes to offset 0 so that the top padding shows. Rows near the end may stop below the
  // top, because the offset is clamped to maxScroll.
  setScrollPosition(row == 0 ? 0 : paddingTop + row * rowPitch());
}

// Cells still in range keep their contents; call refreshAllShownItem when the data behind them
// changed. Without a reset the old offset is set again, which clamps it if the list became
// shorter.
void ScrollView::setListItemCount(int count, bool resetPosition) {
  count_ = std::max(0, count);
  (void)content();
  if (resetPosition) {
    velocity_ = 0;
    setScrollPosition(0);
  }
  else setScrollPosition(scroll_);
}

void ScrollView::refreshAllShownItem() { updateShown(true); }

GameObject* ScrollView::shownItem(int index) const {
  for (const Shown& s : shown_)
    if (s.index == index) return s.cell.get();
  return nullptr;
}

void ScrollView::place(GameObject& cell, int index) {
  RectTransform* rt = cell.getComponent<RectTransform>();
  if (!rt) rt = cell.addComponent<RectTransform>();
  int cols = columnsPerRow();
  int row = index / cols, col = index % cols;
  float cellW = cellSize.x > 0 ? cellSize.x : layoutOf(gameObject()).size().x;
  rt->anchorMin = rt->anchorMax = {0, 1};
  // The anchor is the content's top-left corner and the pivot decides which point of the cell is
  // placed. With cells of 200, spacing 10, no padding and a centred pivot, row 1, column 2 lands
  // at x 420 + 100 = 520, y -210 - 100 = -310.
  rt->anchoredPosition = {paddingLeft + col * (cellW + spacing.x) + rt->pivot.x * cellW,
                          -(paddingTop + row * rowPitch()) - (1 - rt->pivot.y) * cellSize.y};
}

void ScrollView::updateShown(bool refreshAll) {
  if (!hasProvider()) return;
  int cols = columnsPerRow();
  float pitch = rowPitch() > 0 ? rowPitch() : 1;
  // At scroll 450 with pitch 210, a view of 500 and no padding, rows 2 to 4 are in view; with 4
  // columns that is positions 8 up to, not including, 20.
  int firstRow = std::max(0, static_cast<int>(std::floor((scroll_ - paddingTop) / pitch)));
  int lastRow = static_cast<int>(std::floor((scroll_ + viewHeight() - paddingTop) / pitch));
  int i0 = std::min(count_, firstRow * cols);
  int i1 = std::min(count_, (lastRow + 1) * cols);
  if (i1 < i0) i1 = i0;

  // Recycle in reverse so that the reuse stack hands cells back in their old order.
  // Cells given back in this pass stay up until the end, so a position taking one over does
  // not hide and show it again; what is left over hides at the end (also when a provider throws).
  struct Pass {
    ScrollView& v;
    explicit Pass(ScrollView& view) : v(view) { v.updating_ = true; }
    ~Pass() {
      v.updating_ = false;
      v.hideFree();
    }
  } pass(*this);
  // The free list is a stack: giving back 5, 4, 3 means 3 is taken first, so a refresh tends to
  // put each cell back at its old position.
  for (size_t k = shown_.size(); k-- > 0;) {
    Shown& s = shown_[k];
    if (refreshAll || s.index < i0 || s.index >= i1 || !s.cell) {
      recycle(s);
      s.index = -1;
    }
  }
  shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [](const Shown& s) { return s.index < 0; }),
               shown_.end());

  for (int index = i0; index < i1; ++index) {
    if (shownItem(index)) continue;
    handed_.reset();
    handing_ = -1;
    GameObject* cell = provide(index, index / cols, index % cols);
    GameObject* handed = handed_.get();
    if (cell) {
      place(*cell, index);
      // New cells are appended, so shown_ is not sorted by index. A cell other than the one last
      // handed out gets pool -1 and is not reused.
      shown_.push_back({index, cell, cell == handed ? handing_ : -1});
    } else if (handed) {
      // The provider took a cell but returned none, so the cell goes back to its pool and the
      // position stays empty until a later pass asks again.
      giveBack(handing_, handed);
    }
    handed_.reset();
  }
}

// The provider must be set before the count, because updateShown does nothing without one.
void ListView::initListView(int count, Provider provider) {
  provider_ = std::move(provider);
  setListItemCount(count, true);
}

void GridView::initGridView(int count, Provider provider) {
  provider_ = std::move(provider);
  setListItemCount(count, true);
}

}  // namespace sb
