// The kinds table and what is read from it: the template each JSON type and
// each trap text selects, the template slots of PrefabData, and the hazard
// component a template copy carries once the families are registered.
#include <cctype>

#include <gtest/gtest.h>

#include "core/PrefabData.h"
#include "hazards/HazardFamilies.h"
#include "level/records/Gimic.h"
#include "level/LevelMaker.h"
#include "level/Prefabs.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Every path from a kind to its template and back lands on the same row.
TEST(HazardKinds, EveryRowIsReachedFromItsNumberTemplateAndTrapText) {
  PrefabData prefabs;
  for (const HazardKind& k : kHazardKinds) {
    SCOPED_TRACE(std::string(k.Name()));
    EXPECT_EQ(GimicTypeName(k.type), k.Name());
    EXPECT_EQ(TemplateOfGimicType(k.type), k.Name());
    EXPECT_EQ(GimicTypeOfTemplate(k.Name()), k.type);
    ASSERT_NE(prefabs.Find(k.Name()), nullptr);
    EXPECT_EQ(prefabs.Find(k.Name()), prefabs.Find(k.type));
    EXPECT_EQ(prefabs.Find(k.Name())->name, k.Name());
    if (!k.trapType.empty()) {
      EXPECT_EQ(TrapTemplateOf(Upper(k.trapType)), k.Name());
    }
  }
}

TEST(HazardKinds, TextsAndNumbersOutsideTheTableSelectNothing) {
  struct Case {
    std::string_view text;
    std::string_view trapTemplate;  // what a trap record of this type places
    GimicType templateKind;         // what copies of a template of this name write
  };
  const Case cases[] = {
      {"Beast", "beast", GimicType::none},  // trap texts ignore case, template names do not
      {"beast", "beast", GimicType::beast},
      {"rock", "", GimicType::rock},    // picture rocks come from rock lumps only
      {"stone", "", GimicType::rock},   // the picture rock's template
      {"pin", "", GimicType::none},     // a template that is no hazard
      {"beasts", "", GimicType::none},
      {"", "", GimicType::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(TrapTemplateOf(c.text), c.trapTemplate);
    EXPECT_EQ(GimicTypeOfTemplate(c.text), c.templateKind);
  }
  for (int v : {0, -1, int(kHazardKinds.size()) + 1}) {
    EXPECT_EQ(FindHazardKind(GimicType(v)), nullptr) << v;
    EXPECT_EQ(PrefabData().Find(GimicType(v)), nullptr) << v;
    EXPECT_EQ(TemplateOfGimicType(GimicType(v)), "") << v;
  }
}

struct HazardTemplatesTest : ::testing::Test {
  void TearDown() override { RegisterHazardFamilies(); }
  World w;
};

TEST_F(HazardTemplatesTest, CopiesCarryTheirKindsComponentAndTagOnceRegistered) {
  RegisterHazardFamilies();
  for (const HazardKind& k : kHazardKinds) {
    SCOPED_TRACE(std::string(k.Name()));
    GameObject* o = CreateTemplateCopy(w, k.Name());
    ASSERT_NE(o, nullptr);
    const Gimic* g = o->GetComponent<Gimic>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Type(), k.type);
    EXPECT_EQ(o->Tag(), k.standIn.tag);
  }
  EXPECT_EQ(CreateTemplateCopy(w, "stone")->GetComponent<Gimic>()->Type(), GimicType::rock);
  EXPECT_EQ(CreateTemplateCopy(w, "pin")->GetComponent<Gimic>(), nullptr);
}

TEST_F(HazardTemplatesTest, WithoutARegisteredMakerCopiesArePlainObjects) {
  SetHazardComponentMaker({});
  GameObject* o = CreateTemplateCopy(w, "beast");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetComponent<Gimic>(), nullptr);
  EXPECT_EQ(o->Tag(), "Beast");
}

}  // namespace
}  // namespace ri
