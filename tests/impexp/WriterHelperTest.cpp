// The document's text layout and number and string forms, byte for byte.
#include "impexp/WriterHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ImpexpTestSupport.h"

namespace {

using impexp_test::code;

TEST(WriterHelper, DocumentLayoutMemberOrderAndEmptyContainers) {
  impexp::DocumentWriter w;
  impexp::WriterHelper h(w.writer);
  const std::int32_t one = 1;
  const std::string stamp = "2024-05-17T09:30:00", empty, name = "lib";
  const std::uint32_t id = 4294967295u;
  const double real = 100.0;
  const std::uint16_t yes = 256;
  h.startObject();
  h.writeInt32("formatVersion", &one);
  h.writeString("timeStamp", &stamp);
  h.key("session");
  h.startObject();
  h.writeString("channels", &empty);
  h.endObject();
  h.key("generatedBy");
  h.startObject();
  h.endObject();
  h.key("devices");
  h.startArray();
  h.startObject();
  h.writeString("alias", &name);
  h.endObject();
  h.endArray();
  h.key("attributes");
  h.startArray();
  h.endArray();
  h.key("values");
  h.startArray();
  h.startObject();
  h.writeUInt32("id", &id);
  h.writeReal64("value", &real);
  h.writeBoolean("flag", &yes);
  h.endObject();
  h.endArray();
  h.endObject();
  EXPECT_EQ(w.text(),
            "{\n"
            "   \"formatVersion\": 1,\n"
            "   \"timeStamp\": \"2024-05-17T09:30:00\",\n"
            "   \"session\": {\n"
            "      \"channels\": \"\"\n"
            "   },\n"
            "   \"generatedBy\": {},\n"
            "   \"devices\": [\n"
            "      {\n"
            "         \"alias\": \"lib\"\n"
            "      }\n"
            "   ],\n"
            "   \"attributes\": [],\n"
            "   \"values\": [\n"
            "      {\n"
            "         \"id\": 4294967295,\n"
            "         \"value\": 100.0,\n"
            "         \"flag\": true\n"
            "      }\n"
            "   ]\n"
            "}");
}

// Writes one member into an object of its own and returns the member's text between the braces.
template <typename Write>
std::string member(Write write) {
  impexp::DocumentWriter w;
  impexp::WriterHelper h(w.writer);
  h.startObject();
  write(h);
  h.endObject();
  const std::string text = w.text();
  return text.substr(5, text.size() - 7);  // "{\n   " ... "\n}"
}

TEST(WriterHelper, NumberForms) {
  const struct {
    double value;
    const char* text;
  } reals[] = {{0.1, "0.1"},       {100, "100.0"},      {1e-7, "1e-7"},        {-0.0, "-0.0"},
               {0.0, "0.0"},       {2.5, "2.5"},        {1e300, "1e300"},      {0.0001, "0.0001"},
               {12.34, "12.34"},   {1e21, "1e21"},      {1e22, "1e22"},        {1.5e-7, "1.5e-7"},
               {0.001234, "0.001234"}, {1.234e33, "1.234e33"}, {-3.0, "-3.0"}};
  for (const auto& row : reals) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeReal64("v", &row.value); }),
              std::string("\"v\": ") + row.text);
  }
  const std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
  const std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
  const std::uint32_t uint32Max = std::numeric_limits<std::uint32_t>::max();
  EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeInt32("v", &int32Min); }), "\"v\": -2147483648");
  EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeInt64("v", &int64Min); }), "\"v\": -9223372036854775808");
  EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeUInt32("v", &uint32Max); }), "\"v\": 4294967295");
  for (std::uint16_t b : {0, 1, 256, 65535}) {
    EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeBoolean("v", &b); }), b ? "\"v\": true" : "\"v\": false");
  }
}

TEST(WriterHelper, StringEscapesAndTheCutAtTheFirstNul) {
  const struct {
    std::string value;
    const char* text;
  } rows[] = {
      {"a\tb\x01", "\"a\\tb\\u0001\""},
      {"/Dev1/PFI0", "\"/Dev1/PFI0\""},
      {"q\"b\\", "\"q\\\"b\\\\\""},
      {"\b\n\f\r\x1f\x7f\xc3\xa9", "\"\\b\\n\\f\\r\\u001F\x7f\xc3\xa9\""},
      {std::string("ab\0cd", 5), "\"ab\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeString("v", &row.value); }),
              std::string("\"v\": ") + row.text);
  }
}

TEST(WriterHelper, NonFiniteRealIsRefusedBeforeTheMemberIsWritten) {
  for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    impexp::DocumentWriter w;
    impexp::WriterHelper h(w.writer);
    const std::int32_t one = 1;
    h.startObject();
    h.writeInt32("a", &one);
    const auto r = impexp_test::refusal([&] { h.writeReal64("value", &value); });
    EXPECT_EQ(r.code, code(0xBFFA0010));
    EXPECT_EQ(r.elaboration, impexp_test::raised("ivierrors::ERR_INVALID_VALUE", "impexp/WriterHelper.cpp",
                                                 impexp_test::stringUsage("kUsageTypeParameterName", "value")));
    h.endObject();
    EXPECT_EQ(w.text(), "{\n   \"a\": 1\n}");
  }
}

TEST(WriterHelper, ArraysWriteNoKey) {
  impexp::DocumentWriter w;
  impexp::WriterHelper h(w.writer);
  h.startObject();
  h.key("i");
  h.writeInt32Array({-1, 2});
  h.key("u");
  h.writeUInt32Array({});
  h.key("d");
  h.writeReal64Array({1.0});
  h.key("s");
  h.writeStringArray({"x", nullptr});
  h.key("b");
  h.writeBooleanArray({0, 2});
  h.key("l");
  h.writeInt64Array({5});
  h.endObject();
  EXPECT_EQ(w.text(),
            "{\n   \"i\": [\n      -1,\n      2\n   ],\n   \"u\": [],\n   \"d\": [\n      1.0\n   ],\n"
            "   \"s\": [\n      \"x\",\n      \"\"\n   ],\n   \"b\": [\n      false,\n      true\n   ],\n"
            "   \"l\": [\n      5\n   ]\n}");
}

}  // namespace
