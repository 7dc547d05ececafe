// Physics settings from data and the layer table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace ri {
namespace {

Json Parse(const std::string& text) { return Json::parse(text, nullptr, /*allow_exceptions*/ false); }

TEST(PhysicsSettings, ShippedDataHoldsTheDefaults) {
  std::ifstream file(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json");
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  const Json json = Parse(text.str());
  ASSERT_FALSE(json.is_discarded());
  PhysicsSettings settings;
  settings.fixedStep = 1.0f;
  settings.gravity = glm::vec3(0.0f);
  log::Capture capture;
  EXPECT_TRUE(ReadPhysicsSettings(json, settings));
  EXPECT_TRUE(capture.Errors().empty());
  EXPECT_EQ(settings.gravity, glm::vec3(0.0f, -9.81f, 0.0f));
  EXPECT_EQ(settings.fixedStep, 0.02f);
  EXPECT_TRUE(settings.queriesHitTriggers);
  EXPECT_EQ(settings.contactOffset, 0.01f);
  EXPECT_TRUE(settings.ignoredLayerPairs.empty());
}

struct BadSetting {
  const char* json;
  const char* error;
};

class BadSettings : public ::testing::TestWithParam<BadSetting> {};

TEST_P(BadSettings, AreRejectedAndKeepTheirValue) {
  PhysicsSettings settings;
  settings.ignoredLayerPairs = {{"Default", "Floor"}};
  log::Capture capture;
  EXPECT_FALSE(ReadPhysicsSettings(Parse(GetParam().json), settings));
  EXPECT_TRUE(capture.HasError(GetParam().error)) << GetParam().json;
  const PhysicsSettings defaults;
  EXPECT_EQ(settings.gravity, defaults.gravity);
  EXPECT_EQ(settings.fixedStep, defaults.fixedStep);
  EXPECT_EQ(settings.queriesHitTriggers, defaults.queriesHitTriggers);
  EXPECT_EQ(settings.contactOffset, defaults.contactOffset);
  EXPECT_EQ(settings.ignoredLayerPairs.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSettings,
    ::testing::Values(BadSetting{R"({"gravity": [0, -9.81]})", "\"gravity\" must be an array of 3 numbers"},
                      BadSetting{R"({"gravity": "down"})", "\"gravity\" must be an array of 3 numbers"},
                      BadSetting{R"({"fixedStep": 0})", "\"fixedStep\" must be a number above 0"},
                      BadSetting{R"({"fixedStep": "fast"})", "\"fixedStep\" must be a number above 0"},
                      BadSetting{R"({"queriesHitTriggers": 1})", "\"queriesHitTriggers\" must be true or false"},
                      BadSetting{R"({"contactOffset": 0.5})", "\"contactOffset\" must be a number from 0 to 0.02"},
                      BadSetting{R"({"ignoredLayerPairs": [["Default"]]})",
                                 "\"ignoredLayerPairs\" must be an array of [layer, layer] name pairs"},
                      BadSetting{R"([1, 2])", "the document is not an object"}));

TEST(PhysicsSettings, PresentKeysOverwriteAndIgnoredPairsReachTheWorld) {
  PhysicsSettings settings;
  ASSERT_TRUE(ReadPhysicsSettings(
      Parse(R"({"fixedStep": 0.01, "unknown": 3, "ignoredLayerPairs": [["Floor", "Smoke"]]})"), settings));
  EXPECT_EQ(settings.fixedStep, 0.01f);
  EXPECT_EQ(settings.gravity, glm::vec3(0.0f, -9.81f, 0.0f));
  PhysicsWorld world(settings);
  EXPECT_EQ(world.FixedStep(), 0.01f);
  const int smoke = world.LayerIndex("Smoke");
  ASSERT_EQ(smoke, 4);
  EXPECT_FALSE(world.Layers().Collide(world.LayerIndex("Floor"), smoke));
  EXPECT_FALSE(world.Layers().Collide(smoke, world.LayerIndex("Floor")));
  EXPECT_TRUE(world.Layers().Collide(0, smoke));
}

TEST(PhysicsSettings, WorldMendsBadValuesGivenInCode) {
  log::Capture capture;
  PhysicsSettings settings;
  settings.fixedStep = -1.0f;
  settings.contactOffset = 1.0f;
  PhysicsWorld world(settings);
  EXPECT_EQ(world.FixedStep(), 0.02f);
  EXPECT_EQ(capture.Errors().size(), 2u);
}

TEST(PhysicsLayers, FixedNamesThenRegisteredOnesUpTo32) {
  log::Capture capture;
  PhysicsLayers layers;
  EXPECT_EQ(layers.Find("Default"), 0);
  EXPECT_EQ(layers.Find("Floor"), 1);
  EXPECT_EQ(layers.Find("NoFoamFloor"), 2);
  EXPECT_EQ(layers.Find("Unpaintable"), 3);
  EXPECT_EQ(layers.Register("Floor"), 1);
  for (int i = 4; i < kMaxPhysicsLayers; ++i) EXPECT_EQ(layers.Register("L" + std::to_string(i)), i);
  EXPECT_EQ(layers.Register("OneTooMany"), -1);
  EXPECT_TRUE(capture.HasError("all 32 layers are taken"));
  EXPECT_EQ(layers.Name(31), "L31");
  EXPECT_EQ(layers.Mask({"Floor", "L31"}), (1u << 1) | (1u << 31));
  EXPECT_EQ(layers.Mask({"Nowhere"}), 0u);
  EXPECT_TRUE(capture.HasError("Unknown physics layer \"Nowhere\""));
}

TEST(PhysicsLayers, MatrixIsSymmetric) {
  PhysicsLayers layers;
  EXPECT_TRUE(layers.Collide(1, 2));
  layers.SetCollide(2, 1, false);
  EXPECT_FALSE(layers.Collide(1, 2));
  EXPECT_FALSE(layers.Collide(2, 1));
  EXPECT_TRUE(layers.Collide(1, 1));
  EXPECT_FALSE(layers.MasksCollide(1u << 1, 1u << 2));
  EXPECT_TRUE(layers.MasksCollide((1u << 1) | (1u << 0), 1u << 2));
  EXPECT_FALSE(layers.Collide(1, 9));  // not registered
}

}  // namespace
}  // namespace ri
