/*
 * Checks the JSON parser and writers on their own, without records. Parsing has to refuse bad or
 * too deeply nested text without touching the output, and writing has to keep key order, print
 * floats briefly and cope with bytes that are not UTF-8.
 */
#include "platform/data/Json.h"

#include <string>

#include <gtest/gtest.h>

namespace ri {
namespace {

TEST(Json, SyntaxErrorLeavesOutputAndGivesOneLineReason) {
  for (const char* bad : {"{", "{\"a\":}", "[1,2", "{\"a\" 1}", "tru", "", "{\"a\":1}x"}) {
    Json out = Json{{"kept", 1}};
    std::string why;
    EXPECT_FALSE(ParseJson(bad, out, &why)) << bad;
    EXPECT_EQ(out, (Json{{"kept", 1}})) << bad;
    EXPECT_FALSE(why.empty()) << bad;
    EXPECT_EQ(why.find('\n'), std::string::npos) << bad;
  }
}

TEST(Json, ParsesObjectsKeepingKeyOrder) {
  Json out;
  ASSERT_TRUE(ParseJson(R"({"z":1,"a":2,"m":3})", out));
  // Sorted keys would come out as a, m, z.
  EXPECT_EQ(WriteJson(out), R"({"z":1,"a":2,"m":3})");
}

TEST(Json, DeepNestingIsRefusedNotCrashed) {
  Json out;
  std::string why;
  EXPECT_FALSE(ParseJson(std::string(100000, '['), out, &why));
  // The text also lacks its closing brackets, so the reason is checked to show that the depth
  // limit stopped it and not the missing end.
  EXPECT_NE(why.find("nesting"), std::string::npos);
  // Brackets inside strings do not count; moderate depth still parses.
  EXPECT_TRUE(ParseJson("\"" + std::string(1000, '[') + "\"", out));
  EXPECT_TRUE(ParseJson(std::string(200, '[') + std::string(200, ']'), out));
}

// JsonFloat picks a double that prints with the fewest digits that still name the same float:
// 0.12f gives 0.12. Whole values keep their ".0", and the largest float must come back without
// overflowing.
TEST(Json, FloatsPrintInTheirShortestFloatForm) {
  struct Case { float v; const char* text; };
  const Case cases[] = {
      {0.12f, "0.12"}, {0.1f, "0.1"}, {1.0f, "1.0"}, {-217.0f, "-217.0"},
      {0.8f / 6.0f, "0.13333334"}, {8.0f, "8.0"}, {3.4028235e38f, "3.4028235e+38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriteJson(JsonFloat(c.v)), c.text) << c.text;
    // And reads back as the same float.
    Json back;
    ASSERT_TRUE(ParseJson(WriteJson(JsonFloat(c.v)), back));
    EXPECT_EQ(back.get<double>(), double(JsonFloat(c.v).get<double>()));
    EXPECT_EQ(float(back.get<double>()), c.v) << c.text;
  }
  // The plain double promotion is what goes wrong.
  EXPECT_EQ(WriteJson(Json(double(0.12f))), "0.11999999731779099");
}

TEST(Json, CompactAndIndentedWriters) {
  Json j = Json::object();
  j["a"] = 1;
  j["b"] = Json::array({JsonFloat(0.5f), true});
  EXPECT_EQ(WriteJson(j), R"({"a":1,"b":[0.5,true]})");
  EXPECT_EQ(WriteJsonIndented(j), "{\n    \"a\": 1,\n    \"b\": [\n        0.5,\n        true\n    ]\n}");
}

TEST(Json, WritingInvalidUtf8DoesNotThrow) {
  // The literal is split because b is a hex digit and would otherwise join the \xff escape.
  Json j = std::string("a\xff" "b");
  std::string text;
  EXPECT_NO_THROW(text = WriteJson(j));
  EXPECT_FALSE(text.empty());
}

}  // namespace
}  // namespace ri
