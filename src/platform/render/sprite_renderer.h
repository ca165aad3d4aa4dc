#pragma once
// World drawing components: sprites and two-point lines, drawn by sorting order (lower first),
// then in object-tree order.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {

class SpriteRenderer : public Component {
  SB_COMPONENT(SpriteRenderer, Component)
 public:
  SpriteRef sprite;
  Color color = Color::white();
  int sortingOrder = 0;
  // Size in world units before the object's scale; (0, 0): the picture's own size at 100 pixels
  // per world unit.
  Vec2 size{0, 0};
  bool flipX = false, flipY = false;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, SpriteRenderer, sprite, color, sortingOrder, size, flipX, flipY);
  }
};

// A flat, unlit straight line between two points, its width and colour interpolated along it.
class LineRenderer : public Component {
  SB_COMPONENT(LineRenderer, Component)
 public:
  Vec3 startPosition;
  Vec3 endPosition;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::white(), endColor = Color::white();
  int sortingOrder = 0;
  // false: the two points are in the object's own space.
  bool useWorldSpace = true;

  void setPosition(int index, Vec3 p) { (index == 0 ? startPosition : endPosition) = p; }
  void setWidth(float w) { startWidth = endWidth = w; }
  void setColor(Color c) { startColor = endColor = c; }
  Vec3 worldStart() const { return useWorldSpace ? startPosition : transform().transformPoint(startPosition); }
  Vec3 worldEnd() const { return useWorldSpace ? endPosition : transform().transformPoint(endPosition); }

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, LineRenderer, startPosition, endPosition, startWidth, endWidth, startColor, endColor, sortingOrder,
              useWorldSpace);
  }
};

}  // namespace sb
