/*
 * Checks the stdint Lua module's u64 and i64 values: how they are built from numbers and strings,
 * how arithmetic wraps at 64 bits, how they compare and print, and which faults become Lua errors.
 * Each test gets a fresh state in which luaopen_stdint has set the global stdint table, and
 * luatest::run returns each chunk's result or error as text.
 */
#include "support/zuxlatorlua/StdInt.h"

#include <gtest/gtest.h>

#include "LuaTestSupport.h"

namespace {

class StdIntTest : public ::testing::Test {
 protected:
  void SetUp() override {
    luaL_openlibs(L.get());
    lua_pushcfunction(L.get(), luaopen_stdint);
    lua_call(L.get(), 0, 0);
  }
  luatest::StatePtr L{luaL_newstate()};
};

struct Case {
  const char* chunk;
  const char* expected;
};

// Division and remainder truncate toward zero as in C, so -5 / 2 gives -2 and -5 % 2 gives -1,
// where Lua's floor division would give -3 and 1. Strings are decimal unless prefixed 0x, and
// parsing stops at the first non-digit ('12abc' gives 12). u64(-1) wraps to the top value, 1e30
// and -1e30 stop at the ends of the range, NaN becomes 0, and u64() and u64(1, 2) both equal zero.
// The smallest i64 modulo -1 gives 0, though the matching division is refused.
TEST_F(StdIntTest, ValuesConvertCompareAndPrint) {
  const Case cases[] = {
      {"return stdint.u64('010')", "10"},
      {"return stdint.u64('18446744073709551615')", "18446744073709551615"},
      {"return stdint.u64('18446744073709551615'):hexstring()", "ffffffffffffffff"},
      {"return stdint.u64('18446744073709551615') + 1", "0"},
      {"return stdint.u64(0) - 1", "18446744073709551615"},
      {"return stdint.i64(-1):hexstring()", "ffffffffffffffff"},
      {"return stdint.i64(255):hexstring()", "ff"},
      {"return stdint.i64('-5') / stdint.i64(2)", "-2"},
      {"return stdint.i64('-5') % stdint.i64(2)", "-1"},
      {"return stdint.u64('18446744073709551615') / 2", "9223372036854775807"},
      {"return stdint.u64(7) % 4", "3"},
      {"return stdint.u64(6) * stdint.u64(7)", "42"},
      {"return 10 - stdint.i64(3)", "7"},
      {"return -stdint.i64(5)", "-5"},
      {"return stdint.i64('9223372036854775807') + 1", "-9223372036854775808"},
      {"return stdint.u64(5) < stdint.u64(7)", "true"},
      {"return stdint.u64(0) - 1 < stdint.u64(0)", "false"},
      {"return stdint.i64(-1) < stdint.i64(0)", "true"},
      {"return stdint.u64() == stdint.u64(0)", "true"},
      {"return stdint.u64(1, 2) == stdint.u64(0)", "true"},
      {"return stdint.i64(-2.7)", "-2"},
      {"return stdint.u64(2^63)", "9223372036854775808"},
      {"return stdint.u64(-1)", "18446744073709551615"},
      {"return stdint.u64(1e30)", "18446744073709551615"},
      {"return stdint.i64(-1e30)", "-9223372036854775808"},
      {"return stdint.i64(0/0)", "0"},
      {"return stdint.i64('0x10')", "16"},
      {"return stdint.u64('12abc')", "12"},
      {"return stdint.i64('-9223372036854775808') % -1", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    EXPECT_EQ(c.expected, luatest::run(L.get(), c.chunk));
  }
}

// Faults the machine would trap on (x86 raises SIGFPE for all three) end as Lua errors.
TEST_F(StdIntTest, DivisionFaultsAreLuaErrors) {
  // The smallest i64 divided by -1 has no i64 result, so it is refused like a zero divisor.
  const Case cases[] = {
      {"return stdint.u64(7) / 0", "error: test:1: u64 division by zero"},
      {"return stdint.u64(7) % stdint.u64(0)", "error: test:1: u64 remainder by zero"},
      {"return stdint.i64(7) / stdint.i64(0)", "error: test:1: i64 division by zero"},
      {"return stdint.i64(7) % 0", "error: test:1: i64 remainder by zero"},
      {"return stdint.i64('-9223372036854775808') / -1", "error: test:1: i64 division overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    EXPECT_EQ(c.expected, luatest::run(L.get(), c.chunk));
  }
}

TEST_F(StdIntTest, BadArgumentsAreRefused) {
  // Strings are accepted by the constructors but not as arithmetic operands, and a u64 and an i64
  // never mix in one operation.
  const Case cases[] = {
      {"return stdint.i64('abc')", "error: test:1: Unable to parse a number out of \"abc\""},
      {"return stdint.u64('')", "error: test:1: Unable to parse a number out of \"\""},
      {"return stdint.u64({})", "error: test:1: u64 constructor arg must be a number or a string"},
      {"return stdint.i64(true)", "error: test:1: i64 constructor arg must be a number or a string"},
      {"return stdint.u64(1) + '2'", "error: test:1: Can't get a u64 from argument"},
      {"return stdint.i64(1) * {}", "error: test:1: Can't get a i64 from argument"},
      {"return stdint.u64(1) + stdint.i64(1)",
       "error: test:1: bad argument #2 to '?' (u64 expected, got userdata)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    EXPECT_EQ(c.expected, luatest::run(L.get(), c.chunk));
  }
}

}  // namespace
