/*
 * Tests zuhtl::String (BasicString<char>) and compareCaseless through the Status-passing API. Each
 * operation takes a zuerr::Status pointer, does nothing when that status already holds an error,
 * and raises the memory-full error when a size overflows or an allocation fails. fill builds a
 * string in a block of an exact capacity, and expectText checks both the length-bounded text and
 * where c_str ends. The capacity cases pin the growth rule: a first block of at least 127
 * characters, then half again or the requested size, whichever is larger. Failure cases run under
 * FailingAllocations and check that the block pointer, capacity and text are all unchanged.
 */
#include "support/zuhtl/BasicString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "support/zuhtl/AllocationControl.h"

namespace {

using zuhtl::String;
using zuhtl_test::expectMemoryFull;
using zuhtl_test::FailingAllocations;

// A string holding text in a block of the given capacity.
void fill(String& s, const std::string& text, std::size_t capacity) {
  // Reserving on a fresh string gives exactly the capacity asked for when it is 127 or more. The
  // status is shared, so a failed reserve makes assignBuffer a no-op, and the ASSERT below catches
  // it.
  zuerr::Status status;
  s.reserve(capacity, &status);
  // The text is shorter than the reserved block, so assignBuffer reuses it and the capacity stays
  // as requested.
  s.assignBuffer(text.data(), text.size(), &status);
  ASSERT_EQ(0, status.code);
  ASSERT_EQ(capacity, s.capacity());
}

void expectText(const String& s, const std::string& text) {
  // Reading by length catches wrong content. The strlen check catches a terminator that is missing
  // or misplaced after erase, resize or append.
  EXPECT_EQ(text, std::string(s.c_str(), s.length()));
  EXPECT_EQ(text.size(), std::strlen(s.c_str())) << "terminator";
}

// A string that has never been allocated has null data, yet c_str still yields "", so c_str must
// not simply return data().
TEST(BasicString, NeverAllocatedStringReadsAsEmpty) {
  String s;
  EXPECT_EQ(nullptr, s.data());
  EXPECT_EQ(0u, s.capacity());
  EXPECT_STREQ("", s.c_str());

  zuerr::Status status;
  // Neither the empty text nor a zero count of "xyz" allocates, so data stays null.
  s.assign("", &status);
  s.assignBuffer("xyz", 0, &status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(nullptr, s.data()) << "an empty text allocates nothing";
  EXPECT_STREQ("", s.c_str());
}

TEST(BasicString, ReserveGrowsToAtLeast127AndByHalf) {
  struct Case {
    const char* name;
    std::size_t initial;  // 0: never allocated
    std::size_t request;
    std::size_t capacity;
  };
  // Worked growth: 127 asked for 128 becomes 127 + 63 = 190. 190 asked for 191 becomes 285. 127
  // asked for 400 gets 400, because half again (190) is too small.
  const Case cases[] = {
      {"new string, zero", 0, 0, 127},
      {"new string, large", 0, 300, 300},
      {"fits", 127, 100, 127},
      {"fits exactly", 127, 127, 127},
      {"one more grows by half", 127, 128, 190},
      {"more than half", 127, 400, 400},
      {"from 190", 190, 191, 285},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    String s;
    if (c.initial != 0) fill(s, "keep", c.initial);
    const char* before = s.data();
    zuerr::Status status;
    s.reserve(c.request, &status);
    EXPECT_EQ(0, status.code);
    EXPECT_EQ(c.capacity, s.capacity());
    if (c.initial != 0) {
      expectText(s, "keep");
      // The block pointer is kept exactly when the capacity does not change. Growing moves "keep"
      // into a new block.
      EXPECT_EQ(c.capacity == c.initial, s.data() == before);
    } else {
      expectText(s, "");
    }
  }
}

TEST(BasicString, EraseClipsCountAndKeepsTerminator) {
  struct Case {
    const char* name;
    std::size_t pos;
    std::size_t count;
    const char* result;
  };
  // Erase clips count to the end: at 8 with count 100 it removes only the 3 characters left. A
  // position at or past the end, 11 or 20, is a no-op rather than an error. Capacity never
  // shrinks.
  const Case cases[] = {
      {"rest of the string", 5, String::npos, "hello"},
      {"head", 0, 6, "world"},
      {"middle", 2, 3, "he world"},
      {"count clipped", 8, 100, "hello wo"},
      {"zero count", 3, 0, "hello world"},
      {"position at end", 11, 1, "hello world"},
      {"position past end", 20, 1, "hello world"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    String s;
    fill(s, "hello world", 127);
    s.erase(c.pos, c.count);
    expectText(s, c.result);
    EXPECT_EQ(127u, s.capacity());
  }
  String never;
  // Erasing on a string without a block allocates nothing.
  never.erase(0, 1);
  EXPECT_EQ(nullptr, never.data());
}

TEST(BasicString, AssignReusesABlockThatIsLargeEnoughAndReplacesOneThatIsNot) {
  zuerr::Status status;
  String s;
  s.assign("abc", &status);
  expectText(s, "abc");
  EXPECT_EQ(127u, s.capacity());

  const char* block = s.data();
  // The 13 characters fit the 127 block, so the block is reused.
  s.assign("a longer text", &status);
  expectText(s, "a longer text");
  EXPECT_EQ(block, s.data());

  const std::string big(200, 'x');
  s.assign(big.c_str(), &status);
  expectText(s, big);
  EXPECT_EQ(200u, s.capacity()) << "a fresh block of the text's length, not 1.5 times the old";

  // Assigning "" keeps the 200-character block and only sets the length to zero.
  s.assign("", &status);
  expectText(s, "");
  EXPECT_EQ(200u, s.capacity());
  EXPECT_EQ(0, status.code);
}

TEST(BasicString, AssignFromItsOwnText) {
  zuerr::Status status;
  String s;
  fill(s, "hello world", 127);
  ASSERT_NE(nullptr, s.data());
  // The source lies inside the string's own block. Assigning "world" from offset 6 and then the
  // range [1, 4) of it must handle overlapping bytes.
  s.assign(s.data() + 6, &status);
  expectText(s, "world");
  s.assignRange(s.data() + 1, s.data() + 4, &status);
  expectText(s, "orl");
  EXPECT_EQ(0, status.code);
}

TEST(BasicString, AssignBufferAndRangeTakeUnterminatedText) {
  // The buffer has no terminator, so assignBuffer and assignRange may read only the count, or up
  // to the exclusive end pointer buffer + 4.
  const char buffer[] = {'a', 'b', 'c', 'd'};  // no terminator
  zuerr::Status status;
  String s;
  s.assignBuffer(buffer, 3, &status);
  expectText(s, "abc");
  EXPECT_EQ(127u, s.capacity());
  s.assignRange(buffer + 1, buffer + 4, &status);
  expectText(s, "bcd");

  const std::string big(300, 'y');
  s.assignBuffer(big.data(), big.size(), &status);
  expectText(s, big);
  EXPECT_EQ(300u, s.capacity());
  EXPECT_EQ(0, status.code);
}

TEST(BasicString, ConstructorsCopyTheText) {
  zuerr::Status status;
  String fromText("Dev1", &status);
  expectText(fromText, "Dev1");
  EXPECT_EQ(127u, fromText.capacity());
  // The counted constructor takes only the first 4 characters of "Dev1/ai0".
  String fromCount("Dev1/ai0", 4, &status);
  expectText(fromCount, "Dev1");

  String copy;
  copy.copyConstruct(fromText, &status);
  expectText(copy, "Dev1");
  EXPECT_NE(fromText.data(), copy.data());
  String emptyCopy;
  // Unlike assign(""), copyConstruct gives even an empty, blockless source's copy a 127-character
  // block.
  emptyCopy.copyConstruct(String(), &status);
  EXPECT_EQ(127u, emptyCopy.capacity()) << "also an empty source gets a block";
  expectText(emptyCopy, "");
  EXPECT_EQ(0, status.code);
}

TEST(BasicString, AppendOfItsOwnTailAcrossReallocationDoublesTheText) {
  const std::string text(100, 'a');
  std::string expected = text;
  // The 'z' at position 99 makes order visible: the doubled text must show it at 99 and 199.
  expected[99] = 'z';
  String s;
  fill(s, expected, 127);
  zuerr::Status status;
  // 200 characters exceed both 127 and half again (190), so the new block is exactly 200. The
  // source range points into the old block, so it must be read before that block is released.
  s.append(s.data(), s.data() + s.length(), &status);  // 200 characters: the block moves
  EXPECT_EQ(0, status.code);
  expectText(s, expected + expected);
  EXPECT_EQ(200u, s.capacity());

  s.append(s.data() + 190, s.data() + 200, &status);  // in place
  // Characters 190 to 199 of the doubled text equal expected's characters 90 to 99, ending in 'z'.
  expectText(s, expected + expected + expected.substr(90));
}

TEST(BasicString, AppendFillAndResize) {
  zuerr::Status status;
  String s;
  // Appending 3 characters to a blockless string allocates. Resizing to the current length changes
  // nothing, even with another fill character. Resizing shorter truncates.
  s.appendFill(3, '-', &status);
  expectText(s, "---");
  s.resize(5, '+', &status);
  expectText(s, "---++");
  s.resize(5, '!', &status);
  expectText(s, "---++");
  s.resize(2, '!', &status);
  expectText(s, "--");
  EXPECT_EQ(0, status.code);
}

TEST(BasicString, SizesThatOverflowRaiseMemoryFull) {
  const std::size_t huge = std::numeric_limits<std::size_t>::max();
  // Each case must be refused by size, with no change to the string. appendFill(huge - 3) on the
  // 3-character "abc" gives a length of exactly the size_t maximum. assignBuffer with count huge
  // must not copy from the 4-byte literal.
  const std::function<void(String&, zuerr::Status*)> operations[] = {
      [&](String& s, zuerr::Status* st) { s.reserve(huge, st); },
      [&](String& s, zuerr::Status* st) { s.reserve(huge / 2, st); },
      [&](String& s, zuerr::Status* st) { s.appendFill(huge, 'x', st); },
      [&](String& s, zuerr::Status* st) { s.appendFill(huge - 3, 'x', st); },
      [&](String& s, zuerr::Status* st) { s.resize(huge, 'x', st); },
      [&](String& s, zuerr::Status* st) { s.assignBuffer("abc", huge, st); },
  };
  int row = 0;
  for (const auto& operation : operations) {
    SCOPED_TRACE(row++);
    String s;
    fill(s, "abc", 127);
    const char* block = s.data();
    zuerr::Status status;
    operation(s, &status);
    expectMemoryFull(status);
    EXPECT_EQ(block, s.data());
    expectText(s, "abc");
  }
}

// Every operation that needs a new block, applied to "abc" in a block of 127.
struct GrowingOperation {
  const char* name;
  std::function<void(String&, zuerr::Status*)> apply;
};

std::vector<GrowingOperation> growingOperations() {
  // static keeps big's buffer valid across calls, so the lambdas need no captures.
  static const std::string big(200, 'q');
  return {
      {"reserve", [](String& s, zuerr::Status* st) { s.reserve(128, st); }},
      {"assign", [](String& s, zuerr::Status* st) { s.assign(big.c_str(), st); }},
      {"assignBuffer", [](String& s, zuerr::Status* st) { s.assignBuffer(big.data(), big.size(), st); }},
      {"assignRange", [](String& s, zuerr::Status* st) { s.assignRange(big.data(), big.data() + 200, st); }},
      {"append", [](String& s, zuerr::Status* st) { s.append(big.data(), big.data() + 200, st); }},
      {"appendFill", [](String& s, zuerr::Status* st) { s.appendFill(200, 'x', st); }},
      {"resize", [](String& s, zuerr::Status* st) { s.resize(200, 'x', st); }},
      {"copyConstruct",
       [](String& s, zuerr::Status* st) {
         String source;
         // The source gets its block inside the lambda, with a null status. Under
         // FailingAllocations that uses one allocation.
         source.assignBuffer(big.data(), big.size(), nullptr);
         s.copyConstruct(source, st);
       }},
  };
}

TEST(BasicString, AllocationFailureLeavesTheStringAsItWas) {
  for (const GrowingOperation& op : growingOperations()) {
    SCOPED_TRACE(op.name);
    String s;
    fill(s, "abc", 127);
    const char* block = s.data();
    zuerr::Status status;
    {
      // copyConstruct is allowed one allocation, for its source, so that only the copy's own block
      // fails. The inner scope restores the allocator before the checks.
      FailingAllocations failing(op.name == std::string("copyConstruct") ? 1 : 0);
      op.apply(s, &status);
    }
    expectMemoryFull(status);
    EXPECT_EQ(block, s.data());
    EXPECT_EQ(127u, s.capacity());
    expectText(s, "abc");
  }
}

TEST(BasicString, ConstructionThatFailsLeavesAnEmptyStringWithoutBlock) {
  zuerr::Status status;
  // With no allocation allowed, construction leaves a string with null data whose c_str is still
  // "".
  FailingAllocations failing;
  String s("Dev1", &status);
  expectMemoryFull(status);
  EXPECT_EQ(nullptr, s.data());
  EXPECT_STREQ("", s.c_str());
}

TEST(BasicString, OperationsDoNothingWhenTheStatusHoldsAnError) {
  std::vector<GrowingOperation> operations = growingOperations();
  // These added cases need no new block. They show that a failed status stops an operation early,
  // not just its allocation.
  operations.push_back({"assign empty", [](String& s, zuerr::Status* st) { s.assign("", st); }});
  operations.push_back({"assign short", [](String& s, zuerr::Status* st) { s.assign("xy", st); }});
  operations.push_back({"resize shorter", [](String& s, zuerr::Status* st) { s.resize(1, 'x', st); }});
  operations.push_back(
      {"append short", [](String& s, zuerr::Status* st) { s.append(s.data(), s.data() + 1, st); }});
  for (const GrowingOperation& op : operations) {
    SCOPED_TRACE(op.name);
    String s;
    fill(s, "abc", 127);
    const char* block = s.data();
    zuerr::Status status;
    status.code = -1;
    op.apply(s, &status);
    EXPECT_EQ(-1, status.code);
    // A null text shows the operation added no elaboration to the failed status.
    EXPECT_EQ(nullptr, status.text);
    EXPECT_EQ(block, s.data());
    EXPECT_EQ(127u, s.capacity());
    expectText(s, "abc");
  }
  zuerr::Status failed;
  failed.code = -1;
  // A constructor given a failed status allocates nothing.
  String constructed("Dev1", &failed);
  EXPECT_EQ(nullptr, constructed.data());
}

TEST(BasicString, WideCharacterStringReservesAndFills) {
  zuerr::Status status;
  zuhtl::BasicString<char32_t> wide;
  // Capacity counts characters, not bytes: char32_t strings also start at 127. c_str must end in a
  // char32_t terminator for the u32string comparison.
  wide.appendFill(3, U'\u20AC', &status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(127u, wide.capacity());
  EXPECT_EQ(std::u32string(U"\u20AC\u20AC\u20AC"), std::u32string(wide.c_str()));
}

TEST(CompareCaseless, ComparesBytesAfterTolowerThenLength) {
  struct Case {
    const char* string;
    const char* text;
    int result;
  };
  // Bytes are compared after tolower. When one string is a prefix of the other, the shorter orders
  // first. A null text compares like "", and results come back as -1, 0 or 1.
  const Case cases[] = {
      {"Dev1", "dev1", 0},
      {"", "", 0},
      {"abc", "", 1},
      {"", "abc", -1},
      {"ab", "abc", -1},
      {"abc", "ab", 1},
      {"abd", "ABC", 1},
      {"ABC", "abd", -1},
      {"abc", nullptr, 1},
      // A byte above 0x7F orders as a negative signed char, before every ASCII letter.
      {"\xC3\xA9", "a", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.string) + " vs " + (c.text != nullptr ? c.text : "(null)"));
    zuerr::Status status;
    String s(c.string, &status);
    EXPECT_EQ(c.result, zuhtl::compareCaseless(s, c.text));
  }
  // A never-allocated string compares equal to "".
  EXPECT_EQ(0, zuhtl::compareCaseless(String(), ""));
}

}  // namespace
