#pragma once
// Recycling scroll views. A view holds cell objects only for the positions in its rectangle and
// reuses them while scrolling: a position coming into view asks the item provider for its cell;
// the provider takes one with newListViewItem("template name") (a reused one when available) and
// fills it. Cells leaving the view are hidden and kept for reuse.
//
// Cells are copies of the templates in `itemPrefabs`, named by the template root's name (or the
// last part of the template path). The vertical list scrolls top to bottom; the grid fills rows
// of `columns` cells.
//
// Touch scrolling: the content follows the finger while dragging; released while moving, it
// keeps going and slows down (its speed falls to `decelerationRate` of itself every second) until
// it stops, reaches either end (where it stops, clamped) or a finger touches the view. A finger
// held still for a moment before it lifts leaves the content where it is. Scrolling
// and refilling cells allocate nothing once every cell in view exists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/ui/pointer.h"

namespace sb {

class ScrollView : public Component, public PointerTarget {
  SB_COMPONENT(ScrollView, Component)
 public:
  std::vector<Prefab> itemPrefabs;
  Vec2 cellSize{200, 200};  // list: x 0 = the view's width
  Vec2 spacing{10, 10};
  float paddingTop = 0, paddingLeft = 0;
  bool clipContent = true;
  bool inertia = true;            // keeps moving after a flick
  float decelerationRate = 0.135f;  // speed left after one second of coasting
  static constexpr double kHoldStill = 0.1;  // seconds without movement that cancel a flick

  // A cell for the position being provided: a reused one of that template, or a new copy.
  GameObject* newListViewItem(std::string_view templateName);
  // Sets the number of positions; resetPosition scrolls back to the first item.
  void setListItemCount(int count, bool resetPosition = true);
  int itemCount() const { return count_; }
  // Asks the provider again for every position in view.
  void refreshAllShownItem();
  // Scrolls so that the item's row is at the top (0: the first item).
  void movePanelToItemByIndex(int index);
  void scrollToFirst() { movePanelToItemByIndex(0); }
  float scrollPosition() const { return scroll_; }
  void setScrollPosition(float y);
  float maxScroll() const;

  // Positions now holding a cell, and the cell of a shown position (nullptr if none).
  int shownCount() const { return static_cast<int>(shown_.size()); }
  GameObject* shownItem(int index) const;
  // Cell objects made so far (shown and kept).
  int createdCount() const { return created_; }

  GameObject* content() const;  // made on first use

  // Coasting speed in reference units a second (positive: towards the end of the list).
  float velocity() const { return velocity_; }
  void setVelocity(float v) { velocity_ = v; }
  void stopMovement() { velocity_ = 0; }
  bool dragging() const { return dragging_; }

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  bool takesDrag() const override { return true; }
  void beginDrag(const PointerEventData&) override;
  void drag(const PointerEventData& e) override;
  void endDrag(const PointerEventData&) override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, ScrollView, itemPrefabs, cellSize, spacing, paddingTop, paddingLeft, clipContent, inertia,
              decelerationRate)
        .op("SetScrollPosition", &ScrollView::setScrollPosition)
        .op("MovePanelToItemByIndex", &ScrollView::movePanelToItemByIndex);
  }

 protected:
  // Number of cells per row (1 for a list).
  virtual int columnsPerRow() const { return 1; }
  virtual GameObject* provide(int index, int row, int column) = 0;
  virtual bool hasProvider() const = 0;
  void updateShown(bool refreshAll);

 private:
  struct Shown {
    int index;
    ObjRef cell;
    int pool;  // -1: not one of ours
  };
  struct Pool {
    std::string name;
    Prefab prefab;
    std::vector<ObjRef> free;  // cells kept for reuse; hidden except during updateShown
  };
  int poolFor(std::string_view name);
  void giveBack(int pool, GameObject* cell);
  void hideFree();
  void recycle(Shown& s);
  bool pointerOverView() const;
  void place(GameObject& cell, int index);
  float rowPitch() const { return cellSize.y + spacing.y; }
  float viewHeight() const;
  float dragScale() const;

  ObjRef content_;
  std::vector<Shown> shown_;
  std::vector<Pool> pools_;
  bool poolsReady_ = false;
  int count_ = 0;
  float scroll_ = 0;
  int created_ = 0;
  int handing_ = -1;  // pool of the cell handed out during the current provider call
  ObjRef handed_;
  float velocity_ = 0;
  float prevScroll_ = 0;
  double lastMove_ = 0;  // unscaled time of the last drag movement
  bool dragging_ = false;
  bool updating_ = false;
};

class ListView : public ScrollView {
  SB_COMPONENT(ListView, ScrollView)
 public:
  using Provider = std::function<GameObject*(ListView&, int index)>;
  // Sets the provider and the number of positions (scrolled to the first).
  void initListView(int count, Provider provider);
  template <class T>
  static void reflect(T&) {}

 protected:
  GameObject* provide(int index, int, int) override { return provider_ ? provider_(*this, index) : nullptr; }
  bool hasProvider() const override { return static_cast<bool>(provider_); }

 private:
  Provider provider_;
};

class GridView : public ScrollView {
  SB_COMPONENT(GridView, ScrollView)
 public:
  int columns = 4;
  using Provider = std::function<GameObject*(GridView&, int index, int row, int column)>;
  void initGridView(int count, Provider provider);
  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, GridView, columns);
  }

 protected:
  int columnsPerRow() const override { return columns > 0 ? columns : 1; }
  GameObject* provide(int index, int row, int column) override {
    return provider_ ? provider_(*this, index, row, column) : nullptr;
  }
  bool hasProvider() const override { return static_cast<bool>(provider_); }

 private:
  Provider provider_;
};

}  // namespace sb
