// Layer names, masks and the collision matrix.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsLayers.h"

using tk::PhysicsLayers;

TEST(PhysicsLayers, NamesAndMasks) {
  PhysicsLayers layers;
  EXPECT_EQ(layers.Name(0), "Default");
  EXPECT_EQ(layers.IndexOf("Default"), 0);
  ASSERT_TRUE(layers.SetName(8, "Hero"));
  ASSERT_TRUE(layers.SetName(9, "Pin"));
  EXPECT_EQ(layers.IndexOf("Hero"), 8);
  EXPECT_FALSE(layers.IndexOf("Nobody").has_value());
  EXPECT_FALSE(layers.IndexOf("").has_value());  // unnamed layers are not found by ""
  EXPECT_EQ(layers.Mask({"Hero", "Pin"}), (1u << 8) | (1u << 9));
  EXPECT_EQ(layers.Mask({"Hero", "Nobody"}), 1u << 8);  // unknown names are left out

  // Refused: layer 0, out of range, a name another layer has. Renaming the same layer is fine.
  EXPECT_FALSE(layers.SetName(0, "Ground"));
  EXPECT_FALSE(layers.SetName(32, "Ground"));
  EXPECT_FALSE(layers.SetName(-1, "Ground"));
  EXPECT_FALSE(layers.SetName(10, "Hero"));
  EXPECT_TRUE(layers.SetName(8, "Hero"));
  EXPECT_EQ(layers.Name(0), "Default");

  ASSERT_TRUE(layers.SetName(8, ""));  // clearing frees the name
  EXPECT_FALSE(layers.IndexOf("Hero").has_value());
  EXPECT_TRUE(layers.SetName(10, "Hero"));
}

TEST(PhysicsLayers, MatrixIsSymmetricAndAllCollideByDefault) {
  PhysicsLayers layers;
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) ASSERT_TRUE(layers.Collides(a, b));
  layers.SetCollides(3, 7, false);
  EXPECT_FALSE(layers.Collides(3, 7));
  EXPECT_FALSE(layers.Collides(7, 3));
  EXPECT_TRUE(layers.Collides(3, 3));
  EXPECT_EQ(layers.CollisionMask(3), ~(1u << 7));
  EXPECT_EQ(layers.CollisionMask(7), ~(1u << 3));
  layers.SetCollides(7, 3, true);
  EXPECT_TRUE(layers.Collides(3, 7));
  layers.SetCollides(31, 31, false);
  EXPECT_FALSE(layers.Collides(31, 31));

  layers.SetCollides(40, 1, false);  // ignored, no crash
  EXPECT_FALSE(layers.Collides(40, 1));
  EXPECT_EQ(layers.CollisionMask(-1), 0u);
}
