/*
 * Checks how a chosen table row becomes scene state, shared materials and listener calls. Tests
 * build a small ThemeData table, give it to a Theme, select a row by index, level record or type,
 * then read the results back. The fixture adds a World with a light, camera and weather, while the
 * plain tests run with no World and look at materials, events and logs. The last two tests cover
 * the shipped table and the JSON form of a table.
 */
#include "level/Theme.h"

#include <gtest/gtest.h>

#include "core/InGameData.h"
#include "level/records/LevelJata.h"
#include "platform/components/ParticleSystem.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/SceneLight.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

// Three rows: beach (flat sky colour, own light), rain (sky ambient, default
// light) and ice_snow, plus their materials.
ThemeData SmallTable() {
  // The default light differs from beach's own light in each of red, green and blue, so one
  // channel is enough to tell which was applied.
  ThemeData d;
  d.defaultLightColor = {0.9f, 0.8f, 0.7f, 1};
  ThemeInfo beach;
  beach.name = "beach";
  beach.type = ThemeType::beach;
  beach.bgColor = {0.1f, 0.2f, 0.3f, 1};
  beach.skyColor = {0.5f, 0.5f, 0.4f, 1};
  beach.lightColor = {1, 0.5f, 0.25f, 1};
  // A layer number indexes these lists, and mats_gpu is the one used when LayerMaterial gets true.
  // Layer 0 differs between the two lists and layer 1 is the same, so both outcomes can be tested.
  beach.mats = {"sand", "grass"};
  beach.mats_gpu = {"sand_full", "grass"};
  beach.fxMat = "dust";
  ThemeInfo rain = beach;
  rain.name = "rain";
  rain.type = ThemeType::rain;
  // All-zero sky and light colours mean the row has none of its own, which selects sky ambient and
  // the table's default light.
  rain.skyColor = {0, 0, 0, 0};
  rain.lightColor = {0, 0, 0, 0};
  rain.bgColor = {0.4f, 0.4f, 0.5f, 1};
  ThemeInfo snow = beach;
  snow.name = "ice_snow";
  snow.type = ThemeType::ice_snow;
  d.infos = {beach, rain, snow};
  d.materials = {{"sand", 0, {1, 0.9f, 0.6f, 1}}, {"grass", 0, {0.3f, 0.7f, 0.2f, 1}},
                 {"sand_full", 0, {1, 0.9f, 0.6f, 1}}, {"dust", 3, {1, 0.9f, 0.6f, 0.8f}}};
  return d;
}

// Theme is given just the table, so its effect on the scene is read through these pointers. They
// stay null until SetUp runs.
struct ThemeScene : ::testing::Test {
  World w;
  GameObject* light = nullptr;
  SceneCamera* cam = nullptr;
  Weather* weather = nullptr;
  void SetUp() override {
    light = w.CreateObject("Directional Light");
    light->AddComponent<SceneLight>();
    cam = w.CreateObject("Main Camera")->AddComponent<SceneCamera>();
    weather = w.CreateObject("Weather")->AddComponent<Weather>();
    // Must run before a test selects a row, as the tests dereference weather->rain and
    // weather->snow without a null check.
    weather->CreateEffects();
  }
};

TEST_F(ThemeScene, RowSetsLightAmbientBackgroundAndWeather) {
  Theme t(SmallTable());
  t.SetThemeIdx(0);
  // Held by reference so that the checks after the second SetThemeIdx see the updated lighting,
  // not a copy of the beach values.
  Lighting& l = w.System<RenderSystem>().GetLighting();
  EXPECT_EQ(l.ambientMode, AmbientMode::flat);
  EXPECT_FLOAT_EQ(l.ambientColor.b, 0.4f);
  EXPECT_FLOAT_EQ(light->GetComponent<SceneLight>()->color.g, 0.5f);
  EXPECT_FLOAT_EQ(cam->camera.backgroundColor.b, 0.3f);
  EXPECT_FALSE(weather->rain->ActiveSelf());
  EXPECT_FALSE(weather->snow->ActiveSelf());

  // Rain row: sky ambient, the table's default light, rain shown.
  t.SetThemeIdx(1);
  EXPECT_EQ(l.ambientMode, AmbientMode::sky);
  EXPECT_FLOAT_EQ(light->GetComponent<SceneLight>()->color.r, 0.9f);
  EXPECT_FLOAT_EQ(cam->camera.backgroundColor.r, 0.4f);
  EXPECT_TRUE(weather->rain->ActiveSelf());
  EXPECT_FALSE(weather->snow->ActiveSelf());
  EXPECT_EQ(weather->Type(), WeatherType::rain);
  EXPECT_NE(weather->rain->GetComponent<ParticleSystem>(), nullptr);
}

TEST_F(ThemeScene, OutOfRangeRowIsLoggedAndRowZeroUsed) {
  // The table has rows 0 to 2, so -1 and 3 are the nearest bad values on either side.
  for (int bad : {-1, 3, 1000}) {
    Theme t(SmallTable());
    // Starting on row 1 proves that the bad index really moves the theme to row 0 instead of
    // leaving it where it was.
    t.SetThemeIdx(1);
    log::Capture cap;
    t.SetThemeIdx(bad);
    EXPECT_TRUE(cap.HasError(Theme::kBadRowError)) << bad;
    EXPECT_EQ(t.index, 0) << bad;
    EXPECT_EQ(t.info.name, "beach") << bad;
  }
  // An empty table never indexes: defaults, one log.
  Theme empty{ThemeData{}};
  log::Capture cap;
  empty.SetThemeIdx(0);
  EXPECT_EQ(cap.CountErrors(Theme::kBadRowError), 1);
  EXPECT_NE(empty.LayerMaterial(0), nullptr);
}

TEST_F(ThemeScene, SnowAnywhereInTheWeatherTextOfAnIceRecordSelectsRowNine) {
  ThemeData d;
  d.infos.resize(10);
  for (int i = 0; i < 10; ++i) d.infos[size_t(i)].type = ThemeType(i);
  struct Case { int theme; const char* weather; int row; WeatherType shown; };
  // The match is case-sensitive: "light snow now" contains "snow" and moves theme 1 to row 9, but
  // "heavySnowfall" has a capital S and stays on row 1. Themes 0 and 8 ignore the text, and row 8
  // shows rain because of its own type.
  const Case cases[] = {
      {1, "snow", 9, WeatherType::snow},       {1, "heavySnowfall", 1, WeatherType::none},
      {1, "light snow now", 9, WeatherType::snow}, {1, "", 1, WeatherType::none},
      {0, "snow", 0, WeatherType::none},       {8, "snow", 8, WeatherType::rain},
  };
  for (const Case& c : cases) {
    // The Weather object is shared by all the cases, so each selection must also undo the one
    // before: the second case has to hide the snow shown by the first.
    Theme t(d);
    LevelJata j;
    j.theme = c.theme;
    j.weather = c.weather;
    t.SetThemeIdx(j.theme, &j);
    EXPECT_EQ(t.index, c.row) << c.weather;
    EXPECT_EQ(weather->Type(), c.shown) << c.weather;
    EXPECT_EQ(weather->snow->ActiveSelf(), c.shown == WeatherType::snow) << c.weather;
    EXPECT_EQ(weather->rain->ActiveSelf(), c.shown == WeatherType::rain) << c.weather;
  }
}

TEST(Theme, LayerMaterialsAreSharedPerNameAndFollowTheRow) {
  Theme t(SmallTable());
  t.SetThemeIdx(0);
  auto top = t.LayerMaterial(0);
  EXPECT_EQ(top->Name(), "sand");
  EXPECT_FLOAT_EQ(top->Color().b, 0.6f);
  EXPECT_EQ(t.LayerMaterial(0, true)->Name(), "sand_full");
  EXPECT_EQ(t.LayerMaterial(1, true), t.LayerMaterial(1, false));  // same name, same object
  EXPECT_EQ(t.PlaneMaterial()->Name(), "grass");  // no planeMat: the base ground's
  EXPECT_EQ(t.DustMaterial()->Kind(), ShaderKind::particles);
  // A layer the row has no entry for gets the grey fallback, never null.
  auto missing = t.LayerMaterial(4);
  // The row lists two materials, so layer 4 is past the end of mats.
  ASSERT_NE(missing, nullptr);
  EXPECT_NE(missing, top);
}

TEST(Theme, UnknownMaterialNameIsLogged) {
  ThemeData d = SmallTable();
  d.infos[0].mats[1] = "nope";
  d.infos[0].planeMat = "nada";
  Theme t(d);
  // Capturing starts after construction, so the errors must come from selecting the row.
  log::Capture cap;
  t.SetThemeIdx(0);
  EXPECT_TRUE(cap.HasError(std::string(Theme::kMissingMaterialError) + "nope"));
  EXPECT_TRUE(cap.HasError(std::string(Theme::kMissingMaterialError) + "nada"));
}

// A row's own plane material sets the long stage's land apart from the strip.
TEST(Theme, PlaneMaterialIsTheRowsOwnWhenItNamesOne) {
  ThemeData d = SmallTable();
  d.infos[0].planeMat = "sand_full";
  Theme t(d);
  t.SetThemeIdx(0);
  EXPECT_EQ(t.PlaneMaterial()->Name(), "sand_full");
  EXPECT_NE(t.PlaneMaterial(), t.LayerMaterial(1));
}

TEST(Theme, ChangeBroadcastReachesListenersInOrder) {
  Theme t(SmallTable());
  std::vector<std::string> heard;
  const int a = t.AddListener([&](const Theme& th, ThemeEvent e) {
    // Each entry joins the listener's letter, the event number and the row name, so "a0ice_snow"
    // is listener a hearing event 0 on the ice_snow row.
    heard.push_back("a" + std::to_string(int(e)) + th.info.name);
  });
  // Declared before the lambda, which captures it by reference and reads the id once AddListener
  // has returned it.
  int b = 0;
  b = t.AddListener([&](const Theme& th, ThemeEvent e) {
    heard.push_back("b" + std::to_string(int(e)) + th.info.name);
    if (e == ThemeEvent::changed) t.RemoveListener(b);  // removing itself mid-broadcast is safe
  });
  // By type: the first row of that type, the row event, then the broadcast.
  t.SetThemeType(ThemeType::ice_snow);
  EXPECT_EQ(t.index, 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a0ice_snow", "b0ice_snow", "a1ice_snow", "b1ice_snow"}));
  // A type with no row keeps the row and still broadcasts.
  heard.clear();
  t.SetThemeType(ThemeType::poison);
  EXPECT_EQ(t.index, 2);
  // Listener b removed itself during the first broadcast, and there is no event 0 because no row
  // was selected.
  EXPECT_EQ(heard, (std::vector<std::string>{"a1ice_snow"}));
  t.RemoveListener(a);
  heard.clear();
  t.ApplyThemeChange();
  EXPECT_TRUE(heard.empty());
}

TEST(Theme, BuiltInTableHasTenDistinctRowsWithEveryMaterial) {
  auto bundle = InGameDataLoad::LoadNow(RI_DEFAULT_DATA_DIR);
  ASSERT_NE(bundle, nullptr);
  log::Capture cap;
  Theme t(bundle->themeData);
  ASSERT_EQ(t.data.infos.size(), 10u);
  std::vector<glm::vec4> roads, grounds, bgs;
  for (int row = 0; row < 10; ++row) {
    t.SetThemeIdx(row);
    // Row number and type value must agree, as level records select by number.
    EXPECT_EQ(int(t.info.type), row);
    ASSERT_EQ(t.info.mats.size(), 5u) << row;
    ASSERT_EQ(t.info.mats_gpu.size(), 5u) << row;
    // The dust is in the road colour.
    EXPECT_EQ(glm::vec3(t.DustMaterial()->Color()), glm::vec3(t.LayerMaterial(0)->Color())) << row;
    // Compare with the earlier rows first and store afterwards; a colour stored first would match
    // itself and fail.
    for (const glm::vec4& c : roads) EXPECT_NE(c, t.LayerMaterial(0)->Color()) << row;
    roads.push_back(t.LayerMaterial(0)->Color());
    for (const glm::vec4& c : grounds) EXPECT_NE(c, t.LayerMaterial(1)->Color()) << row;
    grounds.push_back(t.LayerMaterial(1)->Color());
    for (const glm::vec4& c : bgs) EXPECT_NE(c, t.info.bgColor) << row;
    bgs.push_back(t.info.bgColor);
  }
  EXPECT_TRUE(cap.Errors().empty());
}

TEST(Theme, TableWritesColoursAsFourNumbersAndReadsBackWhatItWrote) {
  ThemeData d;
  d.defaultLightColor = {1, 0.5f, 0.25f, 1};
  ThemeInfo row;
  row.name = "rain";
  row.type = ThemeType::rain;
  row.bgColor = {0.1f, 0.2f, 0.3f, 1};
  row.mats = {"sand"};
  row.fxMat = "dust";
  row.planeMat = "sand";
  d.infos = {row};
  d.materials = {{"sand", 2, {1, 0.9f, 0.6f, 0.5f}}};
  const std::string text = WriteJsonText(d);
  // The comparison is exact, so field order, number format and defaults all count. Fields left
  // unset above are still written, such as the empty mats_gpu and the zero skyColor.
  EXPECT_EQ(text,
            R"({"defaultLightColor":[1.0,0.5,0.25,1.0],"defaultOceanLightColor":[1.0,1.0,1.0,1.0],)"
            R"("infos":[{"name":"rain","type":8,"bgColor":[0.1,0.2,0.3,1.0],"oceanColor":[1.0,1.0,1.0,1.0],)"
            R"("skyColor":[0.0,0.0,0.0,0.0],"lightColor":[0.0,0.0,0.0,0.0],"oceanLightColor":[1.0,1.0,1.0,1.0],)"
            R"("mats":["sand"],"mats_gpu":[],"fxMat":"dust","planeMat":"sand"}],)"
            R"("materials":[{"name":"sand","kind":2,"color":[1.0,0.9,0.6,0.5]}]})");
  ThemeData back;
  log::Capture cap;
  ASSERT_TRUE(ReadJsonText(text, back, "ThemeData"));
  EXPECT_TRUE(cap.Errors().empty());
  // Writing the table again compares all the written fields at once, without needing an equality
  // operator on ThemeData.
  EXPECT_EQ(WriteJsonText(back), text);
  EXPECT_EQ(back.infos.at(0).type, ThemeType::rain);
  EXPECT_EQ(back.materials.at(0).color, glm::vec4(1, 0.9f, 0.6f, 0.5f));
}

}  // namespace
}  // namespace ri
