/*
 * Checks the jsonz writers, which insert members and elements into JSON text held in a caller's
 * buffer. jsonz_initBuffer copies the start text, zero-fills the rest, puts a J sentinel in the
 * last byte and returns a cursor on the text's closing bracket; each writer takes a cursor and
 * returns the next one, or null when the text does not fit, and a null cursor passes straight
 * through. Buffer owns the storage and offers a grower that doubles it, so tests can check
 * in-place writes, untouched bytes on failure and cursors that move across reallocations.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/jsonz/jsonz.h"
#include "support/jsonz/CommaLocale.h"

namespace {

// A buffer laid out as the writers expect, growable by doubling through its grower.
struct Buffer {
    // root is null when the text, its NUL and the sentinel do not fit in size bytes.
    explicit Buffer(const char* text, std::size_t size = 256) : bytes(size) {
        root = jsonz_initBuffer(bytes.data(), size, text);
    }
    // Reads up to the first NUL, the end of the JSON text, since initBuffer zero-fills after it.
    std::string text() const { return bytes.data(); }

    // Keeps the cursor's offset, copies the current text into storage twice as large through
    // initBuffer, which also places the new sentinel, and returns the cursor at the same offset
    // there. The old storage is freed when bigger leaves scope, so writers must continue from the
    // returned cursor.
    static char* grow(char* cursor, void* context) {
        auto* self = static_cast<Buffer*>(context);
        const std::size_t offset = static_cast<std::size_t>(cursor - self->bytes.data());
        std::vector<char> bigger(self->bytes.size() * 2);
        jsonz_initBuffer(bigger.data(), bigger.size(), self->bytes.data());
        self->bytes.swap(bigger);
        ++self->grows;
        return self->bytes.data() + offset;
    }
    // The grower holds this Buffer's address as context, so the Buffer must outlive it and stay
    // where it is.
    zuerr::JsonGrower grower() { return {&Buffer::grow, this}; }

    std::vector<char> bytes;
    char* root = nullptr;
    int grows = 0;
};

struct WriteCase {
    const char* name;
    const char* start;
    // Writes from the root cursor; returns the final cursor.
    std::function<char*(char* root)> write;
    const char* expected;
    // Offset of the final cursor in the text, or -1 when not checked.
    int cursorAt;
};

// A returned cursor sits on the closing bracket of the container being filled, as 6 in {"a":1};
// endArray and endObject move it to the closing bracket of the enclosing one, as 20 in the third
// case. A cursor on an opening brace writes right after it and, when members follow, leaves a
// comma behind the new one and returns the cursor on that comma, so b then c give
// {"b":2,"c":3,"a":1} with the cursor at 12.
TEST(JsonWriter, WritesInPlaceWithCommasWhereTheyBelong) {
    // With no grower a write that does not fit just fails; every case here fits in 256 bytes.
    const zuerr::JsonGrower* noGrow = nullptr;
    const WriteCase cases[] = {
        {"first member of an empty object has no comma", "{}",
         [&](char* c) { return jsonz_addInt(c, "a", 1, noGrow); }, R"({"a":1})", 6},
        {"second member follows after one comma", "{}",
         [&](char* c) {
             c = jsonz_addInt(c, "a", 1, noGrow);
             return jsonz_addString(c, "b", "x", noGrow);
         },
         R"({"a":1,"b":"x"})", 14},
        {"array of bare elements, then back in the enclosing object", R"({"a":1})",
         [&](char* c) {
             c = jsonz_beginArray(c, "arr", noGrow);
             c = jsonz_addInt(c, nullptr, 1, noGrow);
             c = jsonz_addString(c, nullptr, "s", noGrow);
             return jsonz_endArray(c);
         },
         R"({"a":1,"arr":[1,"s"]})", 20},
        {"nested object closed, next member after it", "{}",
         [&](char* c) {
             c = jsonz_beginObject(c, "o", noGrow);
             c = jsonz_addBool(c, "t", true, noGrow);
             c = jsonz_endObject(c);
             return jsonz_addBool(c, "f", false, noGrow);
         },
         R"({"o":{"t":true},"f":false})", 25},
        {"cursor on the opening brace inserts in front, later writes keep their order",
         R"({"a":1})",
         [&](char* c) {
             // root is on the closing brace at offset 6, so c - 6 is the opening brace.
             c = jsonz_addInt(c - 6, "b", 2, noGrow);
             return jsonz_addInt(c, "c", 3, noGrow);
         },
         R"({"b":2,"c":3,"a":1})", 12},
        {"cursor on the opening brace of an empty object writes no comma", "{}",
         [&](char* c) { return jsonz_addInt(c - 1, "b", 2, noGrow); }, R"({"b":2})", 6},
        {"blanks inside an empty object at its closing brace", "{ }",
         [&](char* c) { return jsonz_addInt(c, "a", 1, noGrow); }, R"({ "a":1})", 7},
        // A comma after the new member would leave "{"a":1, }", which no reader accepts.
        {"blanks inside an empty object at its opening brace", "{ }",
         [&](char* c) { return jsonz_addInt(c - 2, "a", 1, noGrow); }, R"({"a":1 })", 6},
        {"numbers of every width", "[]",
         [&](char* c) {
             c = jsonz_addInt(c, nullptr, -2147483647 - 1, noGrow);
             c = jsonz_addUInt(c, nullptr, 4294967295u, noGrow);
             return jsonz_addUInt64(c, nullptr, 18446744073709551615ull, noGrow);
         },
         "[-2147483648,4294967295,18446744073709551615]", 44},
        {"doubles with twenty significant digits", "[]",
         [&](char* c) {
             // Twenty significant digits show 0.1's binary error.
             c = jsonz_addDouble(c, nullptr, 0.5, noGrow);
             c = jsonz_addDouble(c, nullptr, 0.1, noGrow);
             return jsonz_addDouble(c, nullptr, -1e300, noGrow);
         },
         "[0.5,0.10000000000000000555,-1.0000000000000000525e+300]", -1},
        {"not-a-number and infinities stay readable JSON", "{}",
         [&](char* c) {
             // Values JSON cannot express are written as null.
             c = jsonz_addDouble(c, "n", std::nan(""), noGrow);
             return jsonz_addDouble(c, "i", -HUGE_VAL, noGrow);
         },
         R"({"n":null,"i":null})", -1},
        {"raw text is written unchanged, a null raw text as null", "{}",
         [&](char* c) {
             c = jsonz_addRaw(c, "r", R"({"x":[1, 2]})", noGrow);
             return jsonz_addRaw(c, "n", nullptr, noGrow);
         },
         R"({"r":{"x":[1, 2]},"n":null})", -1},
        {"a null string value is written empty", "{}",
         [&](char* c) { return jsonz_addString(c, "s", nullptr, noGrow); }, R"({"s":""})", -1},
        {"a null cursor passes through every writer", "{}",
         [&](char* c) {
             char* n = jsonz_addInt(nullptr, "a", 1, noGrow);
             n = jsonz_beginArray(n, "b", noGrow);
             n = jsonz_endArray(n);
             n = jsonz_endObject(n);
             // Every call got a null cursor; returning root only when all stayed null keeps the
             // loop's checks meaningful with the text unchanged.
             return n == nullptr ? c : nullptr;
         },
         "{}", 1},
    };
    for (const WriteCase& test : cases) {
        SCOPED_TRACE(test.name);
        Buffer buffer(test.start);
        ASSERT_NE(buffer.root, nullptr);
        char* cursor = test.write(buffer.root);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(buffer.text(), test.expected);
        if (test.cursorAt >= 0) {
            EXPECT_EQ(cursor - buffer.bytes.data(), test.cursorAt);
        }
        // The sentinel in the last byte must survive every write.
        EXPECT_EQ(buffer.bytes.back(), 'J');
    }
}

TEST(JsonWriter, EscapesKeysAndValues) {
    const struct {
        const char* raw;
        const char* escaped;
    } cases[] = {
        {"say \"hi\"", R"(say \"hi\")"},
        {"back\\slash", R"(back\\slash)"},
        {"\b\t\n\f\r", R"(\b\t\n\f\r)"},
        {"\x01", R"(\u0001)"},
        {"\x1f", R"(\u001f)"},
        {"\x7f", R"(\u007f)"},
        {"a/b", "a/b"},
        {"gr\xC3\xBC\xC3\x9F \xE2\x82\xAC", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.escaped);
        EXPECT_EQ(jsonz_escapedLength(test.raw), std::strlen(test.escaped));
        Buffer buffer("{}");
        // The try writers take no grower and fail rather than reallocate.
        ASSERT_NE(jsonz_tryAddString(buffer.root, test.raw, test.raw), nullptr);
        EXPECT_EQ(buffer.text(), "{\"" + std::string(test.escaped) + "\":\"" + test.escaped + "\"}");
    }
}

// A failed write leaves every byte as it was, with no grower or with a grower lacking a callback;
// a real grower doubles the 8 bytes once to 16, which fits.
TEST(JsonWriter, MemberThatDoesNotFitLeavesTheBufferUntouched) {
    // {"a":1} needs its 7 characters, the NUL and the sentinel; give it one byte too few.
    Buffer buffer("{}", 8);
    const std::vector<char> before = buffer.bytes;
    EXPECT_EQ(jsonz_tryAddInt(buffer.root, "a", 1), nullptr);
    EXPECT_EQ(buffer.bytes, before);

    zuerr::JsonGrower noCallback{nullptr, nullptr};
    EXPECT_EQ(jsonz_addInt(buffer.root, "a", 1, &noCallback), nullptr);
    EXPECT_EQ(buffer.bytes, before);

    const zuerr::JsonGrower grower = buffer.grower();
    char* cursor = jsonz_addInt(buffer.root, "a", 1, &grower);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(buffer.grows, 1);
    EXPECT_EQ(buffer.text(), R"({"a":1})");
    // The cursor lands on the closing brace of the relocated text.
    EXPECT_EQ(*cursor, '}');
    EXPECT_EQ(buffer.bytes.back(), 'J');
}

// From 16 bytes, 200 elements force several doublings; each returned cursor replaces the last,
// which may point into freed storage.
TEST(JsonWriter, GrowingWritersRelocateTheCursorAcrossManyGrowths) {
    Buffer buffer("{}", 16);
    const zuerr::JsonGrower grower = buffer.grower();
    char* cursor = jsonz_beginArray(buffer.root, "list", &grower);
    std::string expected = R"({"list":[)";
    for (int i = 0; i < 200; ++i) {
        cursor = jsonz_addInt(cursor, nullptr, i, &grower);
        expected += (i == 0 ? "" : ",") + std::to_string(i);
    }
    // endArray's result feeds straight into addString, so a failure in either shows as the null
    // checked below.
    cursor = jsonz_addString(jsonz_endArray(cursor), "end", "yes", &grower);
    ASSERT_NE(cursor, nullptr);
    EXPECT_GT(buffer.grows, 3);
    EXPECT_EQ(buffer.text(), expected + R"(],"end":"yes"})");
}

// initBuffer needs room for the text, its NUL and the sentinel: eight characters need ten bytes.
// The root is then the closing brace at offset 7, and with no free byte left any write fails.
TEST(JsonWriter, InitBufferLeavesExactlyTheRoomBeyondTheText) {
    std::vector<char> bytes(9, 'x');
    EXPECT_EQ(jsonz_initBuffer(bytes.data(), bytes.size(), R"({"ab":1})"), nullptr)
        << "eight characters need ten bytes";

    bytes.assign(10, 'x');
    char* root = jsonz_initBuffer(bytes.data(), bytes.size(), R"({"ab":1})");
    ASSERT_EQ(root, bytes.data() + 7);
    EXPECT_STREQ(bytes.data(), R"({"ab":1})");
    EXPECT_EQ(bytes[9], 'J');
    EXPECT_EQ(jsonz_tryAddBool(root, nullptr, true), nullptr) << "no free room is left";

    bytes.assign(32, 'x');
    std::memcpy(bytes.data(), "[1]", 4);
    // A null text keeps the buffer's own [1]; bytes 4 to 30 are zeroed and 31 holds the sentinel.
    ASSERT_EQ(jsonz_initBuffer(bytes.data(), bytes.size(), nullptr), bytes.data() + 2)
        << "a null text keeps the buffer's own";
    EXPECT_EQ(std::string(bytes.data() + 4, 27), std::string(27, '\0'));
    EXPECT_EQ(bytes[31], 'J');
}

TEST(JsonWriter, DoublesKeepThePointUnderACommaLocale) {
    CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    Buffer buffer("[]");
    const zuerr::JsonGrower* noGrow = nullptr;
    ASSERT_NE(jsonz_addDouble(buffer.root, nullptr, 2.5, noGrow), nullptr);
    EXPECT_EQ(buffer.text(), "[2.5]");
}

}  // namespace
