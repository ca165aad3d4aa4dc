// Collider shapes: overlap tests of each pair of kinds, and world shapes that follow the object's
// world position, rotation and scale (through its parents) the way Transform computes them.
#include <gtest/gtest.h>

#include <cmath>

#include "support/physics_scene.h"

using sb::Vec2;
using sb::phys::WorldShape;
using testing_support::PhysicsScene;

namespace {

// Tests collider geometry on two levels. Shapes built by hand go straight into the overlap and
// distance functions, with cases placed just inside or just outside a contact. Real components
// under scaled and turned parents are then asked for their world shapes, or stepped to see which
// contacts follow. The helper here takes a full size and degrees, and converts them to the half
// size, cosine and sine that a world box is built from.
WorldShape box(Vec2 c, Vec2 size, float deg) {
  return WorldShape::box(c, size * 0.5f, std::cos(deg * sb::kDeg2Rad), std::sin(deg * sb::kDeg2Rad));
}

// The text names the case in a failure message; the flag is the expected answer for both orders of
// the two shapes.
struct OverlapCase {
  const char* what;
  WorldShape a, b;
  bool overlap;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, AgreesWithTheGeometryBothWaysRound) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(sb::phys::overlap(c.a, c.b), c.overlap) << c.what;
  // Different kinds may reach different code depending on which comes first, so the swapped call
  // must agree.
  EXPECT_EQ(sb::phys::overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  // Overlapping shapes need overlapping bounds, or a search by bounds would lose the pair. The
  // reverse is not required: the parallel beams are apart although their bounds overlap.
  if (c.overlap) {
    EXPECT_TRUE(c.a.bounds().overlaps(c.b.bounds())) << c.what;
  }
}

const float kDiag = std::sqrt(0.5f);  // half diagonal of a unit square

// Distances sit close to the limit. From the box corner (0.5, 0.5), a circle at (0.8, 0.8) is
// about 0.424 away, beyond its radius of 0.4, while one at (0.75, 0.75) is about 0.354 away and
// touches. The diamond tips pass the box edge by 0.05 or miss it by 0.02. For the capsule with its
// round end at the corner, the gap is about 0.141 against a radius of 0.15.
INSTANTIATE_TEST_SUITE_P(Shapes, Overlap, ::testing::Values(
    OverlapCase{"circles apart", WorldShape::circle({0, 0}, 0.5f), WorldShape::circle({1.01f, 0}, 0.5f), false},
    OverlapCase{"circles touching", WorldShape::circle({0, 0}, 0.5f), WorldShape::circle({1.0f, 0}, 0.5f), false},
    OverlapCase{"circles overlapping", WorldShape::circle({0, 0}, 0.5f), WorldShape::circle({0.6f, 0.6f}, 0.5f), true},
    OverlapCase{"circle inside box", WorldShape::circle({0.1f, 0}, 0.05f), box({0, 0}, {1, 1}, 0), true},
    OverlapCase{"circle near box corner", WorldShape::circle({0.8f, 0.8f}, 0.4f), box({0, 0}, {1, 1}, 0), false},
    OverlapCase{"circle on box corner", WorldShape::circle({0.75f, 0.75f}, 0.4f), box({0, 0}, {1, 1}, 0), true},
    // A unit square turned 45 degrees reaches kDiag along x.
    OverlapCase{"circle beyond diamond tip", WorldShape::circle({kDiag + 0.21f, 0}, 0.2f), box({0, 0}, {1, 1}, 45), false},
    OverlapCase{"circle at diamond tip", WorldShape::circle({kDiag + 0.19f, 0}, 0.2f), box({0, 0}, {1, 1}, 45), true},
    OverlapCase{"circle in unturned corner region", WorldShape::circle({0.55f, 0.55f}, 0.1f), box({0, 0}, {1, 1}, 45), false},
    OverlapCase{"boxes side by side", box({0, 0}, {1, 1}, 0), box({1.0f, 0}, {1, 1}, 0), false},
    OverlapCase{"boxes overlapping", box({0, 0}, {1, 1}, 0), box({0.9f, 0.9f}, {1, 1}, 0), true},
    OverlapCase{"diamond tip into box", box({0, 0}, {1, 1}, 45), box({kDiag + 0.45f, 0}, {1, 1}, 0), true},
    OverlapCase{"diamond tip short of box", box({0, 0}, {1, 1}, 45), box({kDiag + 0.52f, 0}, {1, 1}, 0), false},
    // Two thin crossed beams: their bounding boxes overlap everywhere, the shapes only in the middle.
    OverlapCase{"thin beams crossing", box({0, 0}, {4, 0.1f}, 30), box({0, 0}, {4, 0.1f}, -30), true},
    OverlapCase{"thin beams parallel", box({0, 0}, {4, 0.1f}, 30), box({0, 0.3f}, {4, 0.1f}, 30), false},
    OverlapCase{"thin beam passing a corner", box({0, 0}, {4, 0.1f}, 45), box({1.2f, -0.2f}, {0.5f, 0.5f}, 0), false},
    OverlapCase{"capsule and circle", WorldShape::capsule({0, -1}, {0, 1}, 0.25f), WorldShape::circle({0.4f, 1.1f}, 0.2f), true},
    OverlapCase{"capsule cap misses circle", WorldShape::capsule({0, -1}, {0, 1}, 0.25f), WorldShape::circle({0.3f, 1.3f}, 0.1f), false},
    OverlapCase{"capsules crossing", WorldShape::capsule({-1, -1}, {1, 1}, 0.05f), WorldShape::capsule({-1, 1}, {1, -1}, 0.05f), true},
    OverlapCase{"capsules parallel", WorldShape::capsule({-1, 0}, {1, 0}, 0.2f), WorldShape::capsule({-1, 0.5f}, {1, 0.5f}, 0.2f), false},
    OverlapCase{"capsule through box", WorldShape::capsule({-2, 0}, {2, 0}, 0.01f), box({0, 0}, {0.2f, 0.2f}, 0), true},
    OverlapCase{"capsule beside box", WorldShape::capsule({-2, 0.4f}, {2, 0.4f}, 0.25f), box({0, 0}, {1, 0.2f}, 0), false},
    OverlapCase{"capsule round end on box corner", WorldShape::capsule({0.6f, 0.6f}, {2, 2}, 0.15f), box({0, 0}, {1, 1}, 0), true},
    OverlapCase{"capsule end inside turned box", WorldShape::capsule({0.1f, 0.1f}, {3, 3}, 0.01f), box({0, 0}, {0.5f, 0.5f}, 30), true}));

TEST(SegmentDistance, CoversCrossingAndEndpointCases) {
  // Crossing segments have distance 0, although none of their end points touch.
  EXPECT_FLOAT_EQ(sb::phys::sqrDistSegmentSegment({-1, 0}, {1, 0}, {0, -1}, {0, 1}), 0);
  // The nearest points are the ends (1, 0) and (2, 1), and the result is squared: 1 + 1 = 2.
  EXPECT_NEAR(sb::phys::sqrDistSegmentSegment({-1, 0}, {1, 0}, {2, 1}, {3, 1}), 2.0f, 1e-6f);
  // The first segment has no length and must act as a point, here 1 away from the line x = 1.
  EXPECT_NEAR(sb::phys::sqrDistSegmentSegment({0, 0}, {0, 0}, {1, -1}, {1, 1}), 1.0f, 1e-6f);
  // The point projects onto the segment at (0.5, 0), 2 below it, so the squared distance is 4.
  EXPECT_NEAR(sb::phys::sqrDistPointSegment({0.5f, 2}, {0, 0}, {1, 0}), 4.0f, 1e-6f);
}

// ---- World shapes of the components -----------------------------------------------------------

class WorldShapes : public ::testing::Test, public PhysicsScene {};

// Scales multiply axis by axis down the chain: 0.5 x 2 = 1 and 2 x 3 = 6, so the half sizes should
// be 0.5 and 1.5. The box stays a rectangle even though its parent is turned and unevenly scaled.
TEST_F(WorldShapes, BoxFollowsRotationScaleAndOffsetThroughParents) {
  sb::GameObject* parent = engine().createObject("Parent");
  parent->transform().localPosition = {1, 2, 0};
  parent->transform().localRotation = 90;
  parent->transform().localScale = {2, 3, 1};
  sb::GameObject* child = engine().createObject("Child", parent);
  child->transform().localPosition = {0.5f, 0.25f, 0};
  child->transform().localRotation = 30;
  child->transform().localScale = {0.5f, 2, 1};
  auto* b = child->addComponent<sb::BoxCollider2D>();
  b->size = {1, 0.5f};
  b->offset = {0.2f, -0.4f};
  WorldShape s = b->worldShape();
  // The expected center comes from Transform itself, so the collider and the object's other
  // children cannot drift apart.
  sb::Vec3 expected = child->transform().transformPoint({0.2f, -0.4f, 0});
  EXPECT_NEAR(s.center.x, expected.x, 1e-5f);
  EXPECT_NEAR(s.center.y, expected.y, 1e-5f);
  EXPECT_NEAR(s.half.x, 0.5f * 0.5f * 2 * 1, 1e-6f);   // size.x * scale.x (0.5 * 2) / 2
  EXPECT_NEAR(s.half.y, 0.5f * 0.5f * 2 * 3, 1e-6f);   // size.y * scale.y (2 * 3) / 2
  // The box's first axis must be the object's right direction in the world, with unit length and
  // no scale in it.
  sb::Vec3 right = child->transform().right();
  EXPECT_NEAR(s.ax.x, right.x, 1e-5f);
  EXPECT_NEAR(s.ax.y, right.y, 1e-5f);
}

TEST_F(WorldShapes, RotatedAndScaledBoxesTouchWhereTheirWorldShapesDo) {
  // A 2 x 0.2 bar turned 90 degrees stands upright: it reaches y 1 above its center, not x 1.
  box("Bar", {0, 0}, {2, 0.2f}, "PlayerBullet", 90);
  // Reaches back to x 0.7, while the upright bar ends at x 0.1, so there is no contact yet.
  circle("Right", {0.9f, 0}, 0.2f, "Enemy");
  circle("Top", {0, 0.9f}, 0.2f, "Enemy");
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"Bar>Top:Enter", "Top>Bar:Enter"}));
  // The scale applies in the bar's own frame: its own y (the thin side) lies along world x, so
  // scale (1, 8) makes it 1.6 wide and it reaches the right circle.
  engine().find("Bar")->transform().localScale = {1, 8, 1};
  step();
  // The bar is now 0.2 x 8 = 1.6 wide and ends at x 0.8, past 0.7. Top was touching before, so it
  // gets Stay while Right gets Enter.
  EXPECT_EQ(take(), (std::vector<std::string>{"Bar>Right:Enter", "Right>Bar:Enter", "Bar>Top:Stay", "Top>Bar:Stay"}));
}

TEST_F(WorldShapes, CircleRadiusTakesTheLargerScaleAndCapsuleItsDirection) {
  sb::GameObject* o = engine().createObject("O");
  // The sizes are compared without their sign: 3 beats 2, so the radius is 0.5 x 3 = 1.5 and stays
  // positive under a mirrored scale.
  o->transform().localScale = {-3, 2, 1};
  auto* c = o->addComponent<sb::CircleCollider2D>();
  c->radius = 0.5f;
  EXPECT_FLOAT_EQ(c->worldShape().radius, 1.5f);
  auto* k = o->addComponent<sb::CapsuleCollider2D>();
  k->size = {0.5f, 2};
  o->transform().localScale = {1, 1, 1};
  o->transform().localRotation = 90;
  WorldShape v = k->worldShape();
  // Upright, the radius is half the width, 0.25, and the straight core is 2 - 2 x 0.25 = 1.5 long.
  EXPECT_FLOAT_EQ(v.radius, 0.25f);
  EXPECT_NEAR(std::abs(v.p0.x - v.p1.x), 1.5f, 1e-5f);  // vertical capsule turned to lie along x
  EXPECT_NEAR(v.p0.y - v.p1.y, 0, 1e-5f);
  // Set as a plain field; the next worldShape() call has to read it afresh. The radius now comes
  // from the height: 2 / 2 = 1.
  k->direction = "Horizontal";
  WorldShape h = k->worldShape();
  EXPECT_FLOAT_EQ(h.radius, 1.0f);
  EXPECT_NEAR(h.p0.x, h.p1.x, 1e-5f);  // a fat stadium: 0.5 long, radius 1 -> a circle
}

}  // namespace
