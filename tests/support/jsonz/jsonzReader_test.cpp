/*
 * Checks the jsonz reading functions against literal JSON text: parsing one value into a
 * jsonz_ParseResult, finding an object's member, converting numbers and strings, unescaping,
 * locating a container's end, walking array elements and the nesting limit. Every returned pointer
 * is compared as an offset into the input, with -1 standing for null. The comma locale tests use
 * CommaLocale and skip or narrow themselves when no such locale can be made.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/jsonz/jsonz.h"
#include "support/jsonz/CommaLocale.h"

namespace {

// One expected outcome of jsonz_parseValue on text, with each pointer turned into an offset into
// text.
struct ParseCase {
    const char* text;
    std::int32_t kind;
    // Offset of the result's position in the text.
    int position;
    // Body or text length for values, the error code for errors.
    std::size_t length;
    // The expected flag; the cases set it for numbers with a point or exponent and for true, and
    // clear it everywhere else.
    bool flag;
    // Offset of the returned end, -1 for null.
    int end;
};

// Strings report the body between the quotes as written, escapes undecoded, and end just past the
// closing quote, so the second case gives position 3, length 4, end 8: leading blanks are skipped,
// trailing text is left. On error the position is the furthest point reached, even inside a nested
// container: in [1, {"a" 1}] it is 9, the 1 where a colon belongs. Text that starts no value, such
// as "", True or 1e, is reported as jsonz_errorString at offset 0.
TEST(JsonReader, ParsesValuesAndReportsTheFurthestError) {
    const ParseCase cases[] = {
        {R"("ab")", jsonz_kindString, 1, 2, false, 4},
        {R"(  "a\"b" tail)", jsonz_kindString, 3, 4, false, 8},
        {"-12", jsonz_kindNumber, 0, 3, false, 3},
        {"-", jsonz_kindNumber, 0, 1, false, 1},
        {"1.", jsonz_kindNumber, 0, 2, true, 2},
        {"01", jsonz_kindNumber, 0, 2, false, 2},
        {"2E-3", jsonz_kindNumber, 0, 4, true, 4},
        {"1e+", jsonz_kindNumber, 0, 3, true, 3},
        {"true", jsonz_kindBoolean, 0, 4, true, 4},
        {"falsey", jsonz_kindBoolean, 0, 5, false, 5},
        {"null", jsonz_kindNull, 0, 4, false, 4},
        {R"({ "a" : [1, {}] , "b":null })", jsonz_kindObject, 0, 28, false, 28},
        {"[ ]", jsonz_kindArray, 0, 3, false, 3},
        // Errors: kind 0, the code in length.
        {"1e", jsonz_kindError, 0, jsonz_errorString, false, -1},
        {"True", jsonz_kindError, 0, jsonz_errorString, false, -1},
        {"", jsonz_kindError, 0, jsonz_errorString, false, -1},
        {R"("ab)", jsonz_kindError, 3, jsonz_errorString, false, -1},
        {"\"a\x01\"", jsonz_kindError, 2, jsonz_errorString, false, -1},
        {R"("a\x")", jsonz_kindError, 3, jsonz_errorEscape, false, -1},
        {R"("\u12G4")", jsonz_kindError, 5, jsonz_errorEscape, false, -1},
        // Surrogates: only a high one followed by a low one.
        {R"("\ud83d\ude00")", jsonz_kindString, 1, 12, false, 14},
        {R"("\uD888\u1234")", jsonz_kindError, 2, jsonz_errorEscape, false, -1},
        {R"("\uDD1E\uD834")", jsonz_kindError, 2, jsonz_errorEscape, false, -1},
        {R"("\uDC00\uDC00")", jsonz_kindError, 2, jsonz_errorEscape, false, -1},
        {R"("x\ud83d")", jsonz_kindError, 3, jsonz_errorEscape, false, -1},
        {R"("\ud83d\u12")", jsonz_kindError, 2, jsonz_errorEscape, false, -1},
        {R"({"a":1)", jsonz_kindError, 6, jsonz_errorObject, false, -1},
        {"[1", jsonz_kindError, 2, jsonz_errorArray, false, -1},
        {R"({"a" 1})", jsonz_kindError, 5, jsonz_errorColon, false, -1},
        {R"({"a":1 2})", jsonz_kindError, 7, jsonz_errorSeparator, false, -1},
        {"[1,]", jsonz_kindError, 3, jsonz_errorTrailingComma, false, -1},
        {R"({"a":1, })", jsonz_kindError, 8, jsonz_errorTrailingComma, false, -1},
        {R"([1, {"a" 1}])", jsonz_kindError, 9, jsonz_errorColon, false, -1},
        {R"({a:1})", jsonz_kindError, 1, jsonz_errorString, false, -1},
    };
    for (const ParseCase& test : cases) {
        SCOPED_TRACE(test.text);
        jsonz_ParseResult result{};
        const char* end = jsonz_parseValue(test.text, &result);
        EXPECT_EQ(result.kind, test.kind);
        EXPECT_EQ(result.position - test.text, test.position);
        EXPECT_EQ(result.length, test.length);
        EXPECT_EQ(result.flag, test.flag);
        // A null end maps to -1 so it can be compared with the table.
        EXPECT_EQ(end == nullptr ? -1 : end - test.text, test.end);
    }

    // Null text fails with jsonz_errorNoText and a null end; a null result record is allowed and
    // the end is still returned.
    jsonz_ParseResult result{};
    EXPECT_EQ(jsonz_parseValue(nullptr, &result), nullptr);
    EXPECT_EQ(result.kind, jsonz_kindError);
    EXPECT_EQ(result.length, static_cast<std::size_t>(jsonz_errorNoText));
    EXPECT_NE(jsonz_parseValue("1", nullptr), nullptr) << "the result record is optional";
}

// A member is found only at the top level of a valid object: nested keys, arrays, a stray control
// byte before the brace and objects with any malformed member all give null. Keys are compared
// after decoding escapes, the first of duplicate keys wins, and a key must match whole, so file
// never matches filename. The offset is that of the value, e.g. 11 for the quote of "x" in the
// first case.
TEST(JsonReader, FindsOnlyTheObjectsOwnMembers) {
    const struct {
        const char* text;
        const char* key;
        int valueAt;  // -1: not found
    } cases[] = {
        {R"({"a":1,"b":"x"})", "b", 11},
        {R"( { "a" :  7 } )", "a", 10},
        {R"({"o":{"deep":1},"a":2})", "deep", -1},
        {R"({"\u0061b":3})", "ab", 11},
        {R"({"a\u0000b":3})", "a", 12},
        {R"({"a":1,"a":2})", "a", 5},
        {R"({"a":1,"b":})", "c", -1},
        {R"({"a":[1,}],"b":2})", "b", -1},
        {R"({"a":1,})", "b", -1},
        {"[1]", "a", -1},
        {"\x01{\"a\":1}", "a", -1},
        {"{}", "a", -1},
        // A key that begins another key is not that key, in either order.
        {R"({"file":1,"filename":2})", "filename", 21},
        {R"({"filename":2,"file":1})", "file", 21},
        {R"({"filename":2})", "file", -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const char* value = jsonz_findMember(test.text, test.key);
        EXPECT_EQ(value == nullptr ? -1 : value - test.text, test.valueAt);
    }
    // A null text or a null key gives null.
    EXPECT_EQ(jsonz_findMember(static_cast<const char*>(nullptr), "a"), nullptr);
    EXPECT_EQ(jsonz_findMember("{}", nullptr), nullptr);
}

// Converted text moves end past the whole number; unconverted text returns the default, 77 here,
// and sets end to null. Fractions truncate toward zero, and a leading 0 reads the digits as octal,
// so 010 is 8 and 08 is 0, yet end still passes all of 08.
TEST(JsonReader, GetIntConvertsLikeTheCLibraryWithDefinedOverflow) {
    const struct {
        const char* text;
        std::int32_t expected;
        bool converted;
    } cases[] = {
        {"42", 42, true},
        {"2.9", 2, true},
        {"-2.9", -2, true},
        {"010", 8, true},
        {"-010", -8, true},
        {"08", 0, true},
        {"1e3", 1000, true},
        {"-", 77, false},
        {R"("5")", 77, false},
        {"true", 77, false},
        // Beyond int32: reduced modulo 2^32.
        {"2147483648", -2147483647 - 1, true},
        {"4294967297", 1, true},
        {"-2147483649", 2147483647, true},
        {"3e9", -1294967296, true},
        // Beyond int64 the value saturates first.
        {"99999999999999999999", -1, true},
        {"1e300", -1, true},
        {"-1e300", 0, true},
    };
    // Overflow works out as follows: 3e9 is 3000000000, minus 2^32 gives -1294967296; 1e300
    // saturates to INT64_MAX, whose low 32 bits are all ones, giving -1, and -1e300 to INT64_MIN,
    // whose low 32 bits are zero, giving 0.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        // end starts non-null so that the null expected for failed conversions proves the function
        // writes it.
        const char* end = test.text;
        EXPECT_EQ(jsonz_getInt(test.text, 77, &end), test.expected);
        EXPECT_EQ(end, test.converted ? test.text + std::strlen(test.text) : nullptr);
    }
    // A null text returns the default.
    EXPECT_EQ(jsonz_getInt(nullptr, 5), 5);
}

// Both long texts give small values only if every digit and the exponent are read together: 1e-64
// times 1e70 is 1e6, and 1 followed by 69 zeros times 1e-68 is 10. Underflow gives 0, while -1e400
// and 1e400 saturate as above to 0 and -1.
TEST(JsonReader, GetIntReadsTheWholeNumberText) {
    // 63 zeros after the point: 1e-64 * 1e70.
    const std::string longFraction = "0." + std::string(63, '0') + "1e70";
    EXPECT_EQ(jsonz_getInt(longFraction.c_str(), 77), 1000000);
    EXPECT_EQ(jsonz_getInt(("1" + std::string(69, '0') + "e-68").c_str(), 77), 10);
    EXPECT_EQ(jsonz_getInt("1e-400", 77), 0);
    EXPECT_EQ(jsonz_getInt("-1e400", 77), 0);
    EXPECT_EQ(jsonz_getInt("1e400", 77), -1);
    // The same long fraction must still read its point while LC_NUMERIC uses a comma; this part is
    // skipped when no such locale exists.
    CommaLocale locale;
    if (locale.active()) {
        EXPECT_EQ(jsonz_getInt(longFraction.c_str(), 77), 1000000);
    }
}

// Under a comma locale the point in the JSON text still separates the fraction, so 2.9 reads as 2
// and 1.5e2 as 150.
TEST(JsonReader, GetIntReadsFractionsUnderACommaLocale) {
    CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    EXPECT_EQ(jsonz_getInt("2.9", 0), 2);
    EXPECT_EQ(jsonz_getInt("-2.9", 0), -2);
    EXPECT_EQ(jsonz_getInt("1.5e2", 0), 150);
}

// The result points into the text itself, with length 4 counting the backslash, and end lies after
// the closing quote. A non-string returns the default with its strlen as length and a null end; a
// null text with a null default gives null and length 0.
TEST(JsonReader, GetStringReturnsTheBodyAsWritten) {
    const char* text = R"("a\"b", 1)";
    std::size_t length = 0;
    const char* end = nullptr;
    EXPECT_EQ(jsonz_getString(text, "dflt", &length, &end), text + 1);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(end, text + 6);

    EXPECT_STREQ(jsonz_getString("12", "dflt", &length, &end), "dflt");
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(jsonz_getString(nullptr, nullptr, &length, &end), nullptr);
    EXPECT_EQ(length, 0u);
}

// Decoding fails on a trailing backslash, short or unknown escapes, an escaped NUL, a high
// surrogate without a following low one, and any pair other than high then low.
TEST(JsonReader, UnescapesToUtf8) {
    const struct {
        const char* body;
        const char* decoded;  // null: decoding fails
    } cases[] = {
        {R"(plain)", "plain"},
        {R"(a\/b\"c\\d)", "a/b\"c\\d"},
        {R"(\b\f\n\r\t)", "\b\f\n\r\t"},
        {R"(\u0041\u00e9\u20AC)", "A\xC3\xA9\xE2\x82\xAC"},
        {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
        {R"(x\)", nullptr},
        {R"(\u12)", nullptr},
        {R"(\q)", nullptr},
        {R"(a\u0000b)", nullptr},
        {R"(\ud83d)", nullptr},
        {R"(\ud83dx)", nullptr},
        // (0xDFFF - 0xD800) * 0x400 + ... lies above 0x1FFFFF.
        {R"(\udfff\udfff)", nullptr},
        // A high surrogate swallowing a valid unit, a reversed pair, two low ones.
        {R"(\uD888\u1234)", nullptr},
        {R"(\uDD1E\uD834)", nullptr},
        {R"(\uDC00\uDC00)", nullptr},
        {R"(\uDBFF\uDFFF)", "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.body);
        const std::size_t length = std::strlen(test.body);
        // The output holds the body length plus one, pre-filled with x, so the test sees that
        // decoding fits that room and that the returned end points at a NUL the function wrote.
        std::vector<char> out(length + 1, 'x');
        char* end = jsonz_unescapeString(test.body, length, out.data());
        if (test.decoded == nullptr) {
            EXPECT_EQ(end, nullptr);
        } else {
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(std::string(out.data(), end), test.decoded);
            EXPECT_EQ(*end, '\0');
        }
    }
}

// The end is the pointer to the closing bracket, not past it, so [1,2] gives 4; trailing text is
// ignored, but leading blanks, unclosed or invalid containers and bare values give null.
TEST(JsonReader, FindEndValidatesTheWholeContainer) {
    const struct {
        const char* text;
        int end;  // -1: null
    } cases[] = {
        {"[1,2]", 4},
        {"[1,2,]", -1},
        {R"({"a":{"b":[]}} trailing)", 13},
        {" {}", -1},
        {"{", -1},
        {"1", -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const char* end = jsonz_findEnd(test.text);
        EXPECT_EQ(end == nullptr ? -1 : end - test.text, test.end);
    }
    EXPECT_EQ(jsonz_findEnd(static_cast<const char*>(nullptr)), nullptr);
}

TEST(JsonReader, WalksTheElementsOfAnArray) {
    const char* text = R"( [ 1 , "two" , {"x":[3]} ] )";
    std::vector<std::string> elements;
    // firstElement gives the first element, parseValue with a null record gives the end after it,
    // and nextElement steps over the comma from there, returning null at the closing bracket.
    for (const char* element = jsonz_firstElement(text); element != nullptr;) {
        const char* after = jsonz_parseValue(element, nullptr);
        ASSERT_NE(after, nullptr);
        elements.emplace_back(element, after);
        element = jsonz_nextElement(after);
    }
    EXPECT_EQ(elements, (std::vector<std::string>{"1", R"("two")", R"({"x":[3]})"}));
    // An empty array or a non-array yields no first element.
    EXPECT_EQ(jsonz_firstElement(" [ ] "), nullptr);
    EXPECT_EQ(jsonz_firstElement(R"({"a":1})"), nullptr);
}

// The reader recurses once per level of nesting, on text that arrives from callers.
TEST(JsonReader, NestingBeyondTheLimitIsMalformedText) {
    // Builds depth opening brackets followed by as many closing ones.
    auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    const std::string deepest = nested(jsonz_maxDepth);
    // jsonz_maxDepth levels are accepted, and findEnd points at the last closing bracket.
    EXPECT_EQ(jsonz_findEnd(deepest.c_str()), deepest.c_str() + deepest.size() - 1);

    const std::string tooDeep = nested(jsonz_maxDepth + 1);
    EXPECT_EQ(jsonz_findEnd(tooDeep.c_str()), nullptr);
    jsonz_ParseResult result{};
    // One level more fails with jsonz_errorArray at offset jsonz_maxDepth, the bracket that would
    // open the extra level.
    EXPECT_EQ(jsonz_parseValue(tooDeep.c_str(), &result), nullptr);
    EXPECT_EQ(result.kind, jsonz_kindError);
    EXPECT_EQ(result.length, static_cast<std::size_t>(jsonz_errorArray));
    EXPECT_EQ(result.position, tooDeep.c_str() + jsonz_maxDepth);

    // Deep enough to overflow the stack if the depth were not bounded.
    const std::string hostile = "{\"a\":" + std::string(1000000, '[') + ",\"b\":1}";
    // Each entry point returns null for a million unclosed brackets inside a member, and the
    // member after them is not found.
    EXPECT_EQ(jsonz_findEnd(hostile.c_str()), nullptr);
    EXPECT_EQ(jsonz_findMember(hostile.c_str(), "b"), nullptr);
    EXPECT_EQ(jsonz_parseValue(hostile.c_str(), nullptr), nullptr);
}

}  // namespace
