// The document's text layout and number and string forms, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "ImpexpTestSupport.h"
#include "impexp/JSONStringParser.h"
#include "impexp/WriterHelper.h"

namespace {

using impexp_test::code;

// The expected text shows the layout rules: three spaces of indent for each level, ": " after a
// key, and a comma at the end of every member's line except the last. An empty object or array is
// written as {} or [] on its key's line. A non-empty one opens on its key's line and closes on a
// line of its own.
TEST(WriterHelper, DocumentLayoutMemberOrderAndEmptyContainers) {
  impexp::DocumentWriter w;
  // The helper writes into w.writer, and the finished text is read from w only after the outer
  // endObject.
  impexp::WriterHelper h(w.writer);
  const std::int32_t one = 1;
  const std::string stamp = "2024-05-17T09:30:00", empty, name = "lib";
  // 4294967295 is the largest uint32 and must print unsigned, not as -1.
  const std::uint32_t id = 4294967295u;
  // A whole-valued real keeps its ".0", so 100.0 is not written like the integer 100.
  const double real = 100.0;
  // 256 has a zero low byte and is still written true, so the whole 16-bit value is tested against
  // zero.
  const std::uint16_t yes = 256;
  h.startObject();
  h.writeInt32("formatVersion", &one);
  h.writeString("timeStamp", &stamp);
  // key writes only the name; the object or array that follows supplies the value.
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
  // The text is "{\n   " + member + "\n}", so 5 bytes are cut from the front and 2 from the end.
  // For "{\n   \"v\": 1\n}" (13 bytes), substr(5, 6) gives "\"v\": 1".
  return text.substr(5, text.size() - 7);  // "{\n   " ... "\n}"
}

TEST(WriterHelper, NumberForms) {
  const struct {
    double value;
    const char* text;
  } reals[] = {{0.1, "0.1"},
               {100, "100.0"},
               {1e-7, "1e-7"},
               {-0.0, "-0.0"},
               {0.0, "0.0"},
               {2.5, "2.5"},
               {1e300, "1e300"},
               {0.0001, "0.0001"},
               {12.34, "12.34"},
               {1e21, "1e21"},
               {1e22, "1e22"},
               {1.5e-7, "1.5e-7"},
               {0.001234, "0.001234"},
               {1.234e33, "1.234e33"},
               {-3.0, "-3.0"},
               // The shortest digits that read back, where the writer's own conversion gave more.
               {0.30000000000000004, "0.30000000000000004"},
               {0.1 * 1.5, "0.15000000000000002"},
               {1.0000000000000002, "1.0000000000000002"},
               {123456789012345683968.0, "123456789012345680000.0"},
               {8.988465674311579e307, "8.988465674311579e307"},
               {5e-324, "5e-324"},
               {1.7976931348623157e308, "1.7976931348623157e308"},
               {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
               {0.000001, "0.000001"},
               {1e-7, "1e-7"},
               {123456789012345678901234.0, "1.2345678901234569e23"}};
  for (const auto& row : reals) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeReal64("v", &row.value); }),
              std::string("\"v\": ") + row.text);
  }
  // The minimum of each signed type has no positive counterpart, so it must print with its full
  // magnitude.
  const std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
  const std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
  const std::uint32_t uint32Max = std::numeric_limits<std::uint32_t>::max();
  EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeInt32("v", &int32Min); }), "\"v\": -2147483648");
  EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeInt64("v", &int64Min); }), "\"v\": -9223372036854775808");
  EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeUInt32("v", &uint32Max); }), "\"v\": 4294967295");
  // Booleans are uint16 values, and every nonzero one, including 256 and 65535, is written true.
  for (std::uint16_t b : {0, 1, 256, 65535}) {
    EXPECT_EQ(member([&](impexp::WriterHelper& h) { h.writeBoolean("v", &b); }), b ? "\"v\": true" : "\"v\": false");
  }
}

// What the writer writes, the document parser reads back to the same bits.
TEST(WriterHelper, RealsReadBackBitForBit) {
  // The fixed list holds hard cases: the smallest subnormal, the largest finite value, and
  // neighbours of 1 and of powers of ten whose shortest digits are long.
  std::vector<double> values = {0.1 * 1.5,
                                0.9999999999999999,
                                1.0000000000000002,
                                8.988465674311579e307,
                                0.30000000000000004,
                                -0.0,
                                5e-324,
                                1.7976931348623157e308,
                                2.2250738585072009e-308,
                                1e21,
                                1e22,
                                9007199254740993.0,
                                123456789012345683968.0,
                                0.1,
                                1.0 / 3.0};
  // A fixed seed makes the random values, and so any failure, the same on every run.
  std::mt19937_64 bits(20261213);
  while (values.size() < 5000) {
    const std::uint64_t pattern = bits();
    double value = 0;
    // Random 64-bit patterns read as doubles cover every exponent, subnormals included. Non-finite
    // ones are skipped because writeReal64 refuses them.
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const double value : values) {
    const std::string text = member([&](impexp::WriterHelper& h) { h.writeReal64("v", &value); });
    // The member text is wrapped in braces so it parses as a document of one member.
    const impexp::JsonDocumentPtr document = impexp::parseJSONText(("{" + text + "}").c_str());
    ASSERT_FALSE(document->HasParseError()) << text;
    const double read = (*document)["v"].GetDouble();
    // memcmp compares the bits, so a -0.0 that read back as 0.0 would fail where == would pass.
    ASSERT_EQ(std::memcmp(&read, &value, sizeof value), 0) << text;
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
    // The refusal comes from writeReal64 itself and names the parameter "value".
    const auto r = impexp_test::refusal([&] { h.writeReal64("value", &value); });
    EXPECT_EQ(r.code, code(0xBFFA0010));
    EXPECT_EQ(r.elaboration, impexp_test::raised("ivierrors::ERR_INVALID_VALUE", "impexp/WriterHelper.cpp",
                                                 impexp_test::stringUsage("kUsageTypeParameterName", "value")));
    h.endObject();
    // Only "a" appears, with no dangling key or comma, so the refused member wrote nothing. After
    // that, endObject still closes the document properly.
    EXPECT_EQ(w.text(), "{\n   \"a\": 1\n}");
  }
}

// The array writers write only the value, so each follows its own key call.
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
  // A null element is written as an empty string.
  h.writeStringArray({"x", nullptr});
  h.key("b");
  // 0 is written false and 2 is written true, the same rule as writeBoolean.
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
