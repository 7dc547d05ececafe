/*
 * Checks how JSON text is laid over records that already hold values. ReadJsonText parses the text
 * and calls the record's Read, which names each key and passes the field to overwrite; nested
 * records and lists go through their own Read in the same way. A wrong type is reported with its
 * dotted path while the rest of the record is still read, and text that is no object fails as a
 * whole. log::Capture collects the reports, so it has to exist before the read it watches.
 */
#include "platform/data/JsonRead.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace ri {
namespace {

// A small nested record. Its defaults are not zero, so an element built from defaults can be told
// from a zeroed one, and the memberwise comparison lets whole vectors of it be compared.
struct Inner {
  int n = 7;
  float f = 0.5f;
  void Read(const JsonReader& r) {
    r.Read("n", n);
    r.Read("f", f);
  }
  Json Write() const {
    Json j = Json::object();
    j["n"] = n;
    j["f"] = JsonFloat(f);
    return j;
  }
  friend bool operator==(const Inner&, const Inner&) = default;
};

// Holds one field of each kind the reader is tested on. The scalar, string and fixed-array
// defaults differ from the zero or empty value of their type, which separates "kept the default"
// from "was cleared".
struct Rec {
  int i = -1;
  float f = 2.5f;
  bool b = true;
  uint8_t u = 9;
  std::string s = "dflt";
  Inner inner;
  std::vector<Inner> list;
  std::vector<float> floats;
  std::array<float, 4> four{9, 9, 9, 9};
  void Read(const JsonReader& r) {
    r.Read("i", i);
    r.Read("f", f);
    r.Read("b", b);
    r.Read("u", u);
    r.Read("s", s);
    r.Read("inner", inner);
    r.Read("list", list);
    r.Read("floats", floats);
    r.Read("four", four);
  }
};

Rec ReadRec(const std::string& text, log::Capture& cap) {
  Rec r;
  // A field of the wrong type does not make the read fail: {"i":"3"} still returns true and leaves
  // i at -1, with the complaint in the log.
  EXPECT_TRUE(ReadJsonText(text, r, "rec")) << text;
  (void)cap;
  return r;
}

TEST(JsonRead, AbsentAndNullKeysKeepDefaults) {
  log::Capture cap;
  const Rec r = ReadRec(R"({"i":null,"s":null,"inner":null,"unknown":5})", cap);
  const Rec d;
  EXPECT_EQ(r.i, d.i);
  EXPECT_EQ(r.s, d.s);
  EXPECT_EQ(r.inner, d.inner);
  EXPECT_TRUE(cap.Errors().empty());
}

TEST(JsonRead, PresentKeysOverwrite) {
  log::Capture cap;
  const Rec r = ReadRec(R"({"i":3,"f":1,"b":false,"u":255,"s":"x","inner":{"f":0.25}})", cap);
  EXPECT_EQ(r.i, 3);
  EXPECT_EQ(r.f, 1.0f);
  EXPECT_FALSE(r.b);
  EXPECT_EQ(r.u, 255);
  EXPECT_EQ(r.s, "x");
  // A nested record is read over its own defaults.
  EXPECT_EQ(r.inner.n, 7);
  EXPECT_EQ(r.inner.f, 0.25f);
  EXPECT_TRUE(cap.Errors().empty());
}

TEST(JsonRead, WrongTypesAreReportedAndKeepTheDefault) {
  struct Case { const char* text; const char* key; };
  // Each text breaks one rule: 3000000000 is above the int limit of 2147483647, 1e39 is above the
  // largest float, 256 and -1 fall outside uint8_t, and 2.5 is not whole. Booleans and numbers do
  // not stand in for each other.
  const Case cases[] = {
      {R"({"i":"3"})", "rec.i"},         {R"({"i":2.5})", "rec.i"},
      {R"({"i":3000000000})", "rec.i"},  {R"({"i":true})", "rec.i"},
      {R"({"f":"1"})", "rec.f"},         {R"({"f":1e39})", "rec.f"},
      {R"({"b":1})", "rec.b"},           {R"({"u":256})", "rec.u"},
      {R"({"u":-1})", "rec.u"},          {R"({"s":5})", "rec.s"},
      {R"({"inner":[1]})", "rec.inner"}, {R"({"inner":{"n":"x"}})", "rec.inner.n"},
      {R"({"list":{}})", "rec.list"},    {R"({"four":3})", "rec.four"},
  };
  for (const Case& c : cases) {
    log::Capture cap;
    const Rec r = ReadRec(c.text, cap);
    const Rec d;
    EXPECT_EQ(r.i, d.i) << c.text;
    EXPECT_EQ(r.f, d.f) << c.text;
    EXPECT_EQ(r.b, d.b) << c.text;
    EXPECT_EQ(r.u, d.u) << c.text;
    EXPECT_EQ(r.s, d.s) << c.text;
    EXPECT_EQ(r.inner, d.inner) << c.text;
    EXPECT_EQ(r.four, d.four) << c.text;
    ASSERT_EQ(cap.Errors().size(), 1u) << c.text;
    // rfind from position 0 tests for a prefix. The space after the key keeps "rec.inner" from
    // also matching a report about "rec.inner.n".
    EXPECT_EQ(cap.Errors()[0].rfind(std::string("Wrong Type : ") + c.key + " ", 0), 0u) << cap.Errors()[0];
  }
}

// A fraction of zero is accepted for integers, in contrast to the 2.5 refused above.
TEST(JsonRead, WholeNumberFloatsReadAsIntegers) {
  log::Capture cap;
  const Rec r = ReadRec(R"({"i":3.0,"u":200.0})", cap);
  EXPECT_EQ(r.i, 3);
  EXPECT_EQ(r.u, 200);
  EXPECT_TRUE(cap.Errors().empty());
}

TEST(JsonRead, ArraysReplaceWholeAndKeepPositions) {
  log::Capture cap;
  Rec r;
  r.list = {Inner{1, 1}, Inner{2, 2}, Inner{3, 3}};
  ASSERT_TRUE(ReadJsonText(R"({"list":[{"n":5},"bad",null],"floats":[1,"x",3]})", r, "rec"));
  ASSERT_EQ(r.list.size(), 3u);
  // f is 0.5 and not the 1 of the old first element, so elements start from fresh defaults and not
  // from what the list held.
  EXPECT_EQ(r.list[0], (Inner{5, 0.5f}));
  EXPECT_EQ(r.list[1], Inner{});  // wrong entry: a default element, reported
  EXPECT_EQ(r.list[2], Inner{});  // null entry: a default element
  // The bad entry becomes 0 instead of being dropped, so 3 stays at index 2.
  EXPECT_EQ(r.floats, (std::vector<float>{1, 0, 3}));
  EXPECT_EQ(cap.CountErrors("Wrong Type : rec.list[1]"), 1);
  EXPECT_EQ(cap.CountErrors("Wrong Type : rec.floats[1]"), 1);
}

// Null empties a list, whereas null leaves a scalar, string or nested record at its default.
TEST(JsonRead, NullArrayReadsEmptyAbsentKeeps) {
  Rec r;
  r.list = {Inner{}};
  r.floats = {1};
  ASSERT_TRUE(ReadJsonText(R"({"list":null})", r, "rec"));
  EXPECT_TRUE(r.list.empty());
  EXPECT_EQ(r.floats, (std::vector<float>{1}));
}

// An array that is present replaces all four slots: short ones are padded with 0 and extra entries
// are ignored. Null counts as an empty array here, and an absent key alone leaves the nines.
TEST(JsonRead, FixedArraysFillMissingEntriesWithZero) {
  struct Case { const char* text; std::array<float, 4> want; };
  const Case cases[] = {
      {R"({"four":[1,2]})", {1, 2, 0, 0}},
      {R"({"four":[]})", {0, 0, 0, 0}},
      {R"({"four":[1,2,3,4,5,6]})", {1, 2, 3, 4}},
      {R"({"four":null})", {0, 0, 0, 0}},
      {R"({})", {9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    Rec r;
    ASSERT_TRUE(ReadJsonText(c.text, r, "rec"));
    EXPECT_EQ(r.four, c.want) << c.text;
  }
}

TEST(JsonRead, MalformedTextReportsWrongFormatAndLeavesRecord) {
  // The last three are valid JSON but not objects, and count as a wrong format too.
  for (const char* bad : {"{\"i\":3", "not json", "[1,2]", "5", "\"text\""}) {
    log::Capture cap;
    Rec r;
    r.i = 42;
    EXPECT_FALSE(ReadJsonText(bad, r, "Level12")) << bad;
    EXPECT_EQ(r.i, 42) << bad;
    ASSERT_EQ(cap.Errors().size(), 1u) << bad;
    EXPECT_EQ(cap.Errors()[0], "Wrong Format : Level12") << bad;
  }
}

// A record written through one field list, holding an enumeration and a list
// of records (the two kinds JsonValueOf turns into integers and object arrays).
enum class Shade : uint8_t { none = 0, dark = 3 };

// One list serves both directions: s binds to a const record when writing and a mutable one when
// reading. The order of the calls is the order of keys in the written text.
constexpr auto kListedFields = [](auto& s, auto&& f) {
  f("shade", s.shade);
  f("items", s.items);
};

struct Listed {
  Shade shade = Shade::dark;
  std::vector<Inner> items;
  void Read(const JsonReader& r) { ReadJsonFields(*this, r, kListedFields); }
  Json Write() const { return WriteJsonFields(*this, kListedFields); }
};

TEST(JsonRead, EnumerationsReadAsTheirUnderlyingInteger) {
  struct Case { const char* text; Shade want; int errors; };
  const Case cases[] = {
      {R"({"shade":0})", Shade::none, 0},
      {R"({"shade":7})", Shade(7), 0},         // a value the enumeration does not name is still taken
      {R"({"shade":256})", Shade::dark, 1},    // does not fit the underlying type: kept
      {R"({"shade":"dark"})", Shade::dark, 1},
      {R"({"shade":null})", Shade::dark, 0},
  };
  for (const Case& c : cases) {
    log::Capture cap;
    Listed l;
    ASSERT_TRUE(ReadJsonText(c.text, l, "rec"));
    EXPECT_EQ(l.shade, c.want) << c.text;
    EXPECT_EQ(cap.CountErrors("Wrong Type : rec.shade "), c.errors) << c.text;
  }
}

TEST(JsonRead, FieldListWritesEnumerationsAsNumbersAndRecordListsAsObjects) {
  Listed l;
  l.shade = Shade(7);
  l.items = {Inner{1, 0.12f}, Inner{}};
  const std::string text = WriteJsonText(l);
  EXPECT_EQ(text, R"({"shade":7,"items":[{"n":1,"f":0.12},{"n":7,"f":0.5}]})");
  Listed back;
  // A different element is put in first, so the comparison also proves that reading replaces the
  // list instead of adding to it.
  back.items = {Inner{9, 9}};
  ASSERT_TRUE(ReadJsonText(text, back, "rec"));
  EXPECT_EQ(back.shade, l.shade);
  EXPECT_EQ(back.items, l.items);
}

}  // namespace
}  // namespace ri
