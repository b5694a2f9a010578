// Materials' colours: the main colour, kept apart from the named ones, must
// read and write the same through its name as through its own accessors.
#include <gtest/gtest.h>

#include "engine/material.h"

namespace {

TEST(Material, TheMainColourIsTheColourNamedColorAndTheOthersStayApart) {
  const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f}, glow{0.2f, 0.4f, 0.6f, 0.5f}, blue{0.0f, 0.0f, 1.0f, 0.25f};
  engine::Material material;
  // Never set: transparent black, by either name.
  EXPECT_FALSE(material.hasColor("_Color"));
  EXPECT_EQ(material.color(), glm::vec4(0.0f));
  EXPECT_EQ(material.getColor("_Color"), glm::vec4(0.0f));
  material.setColor(red);
  EXPECT_TRUE(material.hasColor("_Color"));
  EXPECT_EQ(material.getColor("_Color"), red);
  material.setColor("_EmissionColor", glow);
  material.setColor("_Color", blue);
  EXPECT_EQ(material.color(), blue);
  EXPECT_EQ(material.getColor("_EmissionColor"), glow);
  EXPECT_FALSE(material.hasColor("_Colour"));
  EXPECT_EQ(material.getColor("_Colour"), glm::vec4(0.0f));
  const std::shared_ptr<engine::Material> copy = material.copy();
  material.setColor(red);
  EXPECT_EQ(copy->color(), blue);
  EXPECT_EQ(copy->getColor("_EmissionColor"), glow);
  EXPECT_EQ(engine::Material::create(red)->getColor("_Color"), red);
}

}  // namespace
