// Physics settings from data and the layer table.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/physics/PhysicsWorld.h"

namespace ri {
namespace {

// Physics settings are read from JSON text or files, written back, and handed to a world, and the
// layer table is tested on its own. Most settings checks compare the text of
// WriteJson(settings.Write()), which covers every written field at once. Error messages are
// gathered by a log::Capture, which has to exist before the call that logs them.
Json Parse(const std::string& text) {
  Json j;
  // A function that returns a value cannot use ASSERT_TRUE, so a failed parse is recorded with its
  // text and the test carries on with whatever `j` holds.
  EXPECT_TRUE(ParseJson(text, j)) << text;
  return j;
}

TEST(PhysicsSettings, ShippedDataHoldsTheDefaultsAndTheGround) {
  log::Capture capture;
  const PhysicsSettings settings = LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json");
  EXPECT_TRUE(capture.Errors().empty());
  PhysicsSettings expected;
  expected.groundLayers = {"Floor", "NoFoamFloor"};
  EXPECT_EQ(WriteJson(settings.Write()), WriteJson(expected.Write()));
  // Written out as numbers because the comparison above would still pass if the file and the
  // defaults changed together.
  EXPECT_EQ(settings.gravity, glm::vec3(0.0f, -9.81f, 0.0f));
  EXPECT_EQ(settings.fixedStep, 0.02f);
}

TEST(PhysicsSettings, UnreadableFilesGiveTheDefaults) {
  const std::string dir = testing::TempDir();
  const std::string broken = dir + "/PhysicsBroken.json";
  // The text breaks off after a complete "fixedStep": 0.01. The load must still give 0.02, so
  // nothing is taken from the readable part of a broken file.
  ASSERT_TRUE(WriteFileAtomic(broken, std::string_view(R"({"fixedStep": 0.01,)")));
  log::Capture capture;
  EXPECT_EQ(LoadPhysicsSettings(broken).fixedStep, 0.02f);
  EXPECT_TRUE(capture.HasError("Wrong Format : " + broken));
  EXPECT_EQ(LoadPhysicsSettings(dir + "/NoSuchPhysics.json").fixedStep, 0.02f);
  EXPECT_TRUE(capture.HasError("Can't read physics settings"));
}

TEST(PhysicsSettings, WriteThenReadGivesTheSameValues) {
  PhysicsSettings settings;
  // The values have to pass Read's own checks, such as a contactOffset from 0 to 0.02, or the read
  // below would refuse them.
  settings.gravity = {0.0f, -3.5f, 0.25f};
  settings.fixedStep = 0.0125f;
  settings.queriesHitTriggers = false;
  settings.contactOffset = 0.005f;
  settings.ignoredLayerPairs = {{"Floor", "Smoke"}};
  settings.groundLayers = {"Floor", "Sand"};
  PhysicsSettings back;
  ASSERT_TRUE(back.Read(Parse(WriteJson(settings.Write()))));
  EXPECT_EQ(WriteJson(back.Write()), WriteJson(settings.Write()));
}

// `error` is the message expected in the log for that `json`; `name` ends up in the test name.
struct BadSetting {
  const char* name;
  const char* json;
  const char* error;
};

class BadSettings : public ::testing::TestWithParam<BadSetting> {};

TEST_P(BadSettings, AreRejectedAndKeepTheirValue) {
  PhysicsSettings settings;
  // A pair is set beforehand so that a rejected ignoredLayerPairs which emptied the list would
  // show in the comparison.
  settings.ignoredLayerPairs = {{"Default", "Floor"}};
  const std::string before = WriteJson(settings.Write());
  log::Capture capture;
  EXPECT_FALSE(settings.Read(Parse(GetParam().json)));
  EXPECT_TRUE(capture.HasError(GetParam().error)) << GetParam().json;
  EXPECT_EQ(WriteJson(settings.Write()), before);
}

// Each row breaks one rule. In groundLayerNumber the first entry is a valid name, yet the whole
// list must be refused rather than kept up to the bad entry.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSettings,
    ::testing::Values(
        BadSetting{"gravityOfTwo", R"({"gravity": [0, -9.81]})", "Wrong Format : physics gravity [0,-9.81] (an array of 3 numbers)"},
        BadSetting{"gravityText", R"({"gravity": "down"})", "Wrong Format : physics gravity \"down\""},
        BadSetting{"fixedStepZero", R"({"fixedStep": 0})", "Wrong Format : physics fixedStep 0 (a number of seconds above 0)"},
        BadSetting{"fixedStepText", R"({"fixedStep": "fast"})", "Wrong Format : physics fixedStep"},
        BadSetting{"queriesHitTriggersNumber", R"({"queriesHitTriggers": 1})", "Wrong Format : physics queriesHitTriggers 1 (true or false)"},
        BadSetting{"contactOffsetTooLarge", R"({"contactOffset": 0.5})", "Wrong Format : physics contactOffset 0.5 (a number from 0 to 0.02)"},
        BadSetting{"ignoredPairOfOne", R"({"ignoredLayerPairs": [["Default"]]})", "Wrong Format : physics ignoredLayerPairs"},
        BadSetting{"groundLayerNumber", R"({"groundLayers": ["Floor", 3]})", "Wrong Format : physics groundLayers"},
        BadSetting{"notAnObject", R"([1, 2])", "Wrong Format : physics settings must be an object"}),
    [](const ::testing::TestParamInfo<BadSetting>& p) { return std::string(p.param.name); });

TEST(PhysicsSettings, PresentKeysOverwriteAndIgnoredPairsReachTheWorld) {
  PhysicsSettings settings;
  // The unknown key does not make Read fail, and gravity, which is absent here, keeps its default.
  ASSERT_TRUE(settings.Read(Parse(R"({"fixedStep": 0.01, "unknown": 3, "ignoredLayerPairs": [["Floor", "Smoke"]]})")));
  EXPECT_EQ(settings.fixedStep, 0.01f);
  EXPECT_EQ(settings.gravity, glm::vec3(0.0f, -9.81f, 0.0f));
  PhysicsWorld world(settings);
  EXPECT_EQ(world.FixedStep(), 0.01f);
  const int smoke = world.LayerIndex("Smoke");
  // Indices 0 to 3 belong to the fixed names, so "Smoke" gets the first free one, 4.
  ASSERT_EQ(smoke, 4);
  EXPECT_FALSE(world.Layers().Collide(world.LayerIndex("Floor"), smoke));
  EXPECT_FALSE(world.Layers().Collide(smoke, world.LayerIndex("Floor")));
  EXPECT_TRUE(world.Layers().Collide(0, smoke));
}

// Values assigned directly to the fields bypass the checks in Read, so the world has to check them
// itself. Two bad values give two errors.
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
  // A known name returns its existing index and uses up no slot; the loop below relies on that to
  // get index i for each new name from 4 to 31.
  EXPECT_EQ(layers.Register("Floor"), 1);
  for (int i = 4; i < kMaxPhysicsLayers; ++i) EXPECT_EQ(layers.Register("L" + std::to_string(i)), i);
  EXPECT_EQ(layers.Register("OneTooMany"), -1);
  EXPECT_TRUE(capture.HasError("all 32 layers are taken"));
  EXPECT_EQ(layers.Name(31), "L31");
  // One bit per layer index. The literals are unsigned because layer 31 uses the top bit of a
  // 32-bit value.
  EXPECT_EQ(layers.Mask({"Floor", "L31"}), (1u << 1) | (1u << 31));
  // An unknown name is logged and adds no bit.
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
  // One colliding pair between the two masks is enough: layers 1 and 2 are switched apart, but 0
  // and 2 still collide.
  EXPECT_TRUE(layers.MasksCollide((1u << 1) | (1u << 0), 1u << 2));
  EXPECT_FALSE(layers.Collide(1, 9));  // not registered
}

}  // namespace
}  // namespace ri
