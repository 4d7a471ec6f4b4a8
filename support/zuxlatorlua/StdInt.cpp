// Everything here runs on a Lua stack and may leave through a Lua error (a longjmp), so no
// object with a destructor is ever alive in these functions.
#include "support/zuxlatorlua/StdInt.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lauxlib.h>
}

namespace {

// What differs between the two types; the bits are always held as uint64_t.
struct IntType {
  const char* name;                // metatable name in the registry
  const char* constructorMessage;  // constructor argument neither number nor string
  const char* operandMessage;      // operand neither number nor value of the type
  const char* decimalMessage;
  const char* hexMessage;
  bool isSigned;
};

const IntType kU64 = {"u64",
                      "u64 constructor arg must be a number or a string",
                      "Can't get a u64 from argument",
                      "Failed to convert u64 to string",
                      "Failed to print hex value of u64",
                      false};
const IntType kI64 = {"i64",
                      "i64 constructor arg must be a number or a string",
                      "Can't get a i64 from argument",
                      "Failed to convert i64 to string",
                      "Failed to print hex value of i64",
                      true};

constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

// Truncation toward zero; values the type cannot hold saturate and NaN gives 0, where a plain
// conversion would be undefined. u64 takes negative values in two's complement, like the
// conversion through int64_t that they fit.
std::uint64_t fromNumber(const IntType& type, lua_Number number) noexcept {
  if (std::isnan(number)) return 0;
  const double truncated = std::trunc(number);
  if (truncated < -kTwo63) return static_cast<std::uint64_t>(INT64_MIN);
  if (type.isSigned) {
    if (truncated >= kTwo63) return static_cast<std::uint64_t>(INT64_MAX);
  } else {
    if (truncated >= kTwo64) return UINT64_MAX;
    if (truncated >= kTwo63) return static_cast<std::uint64_t>(truncated);
  }
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(truncated));
}

// "%lu" reads decimal, "%li" decimal, octal or hexadecimal by prefix; the strto functions do
// the same with a defined result on overflow.
bool fromString(const IntType& type, const char* text, std::uint64_t& value) noexcept {
  char* end = nullptr;
  errno = 0;
  if (type.isSigned) {
    value = static_cast<std::uint64_t>(std::strtoll(text, &end, 0));
  } else {
    value = std::strtoull(text, &end, 10);
  }
  return end != text;
}

std::uint64_t* newValue(lua_State* L, const IntType& type, std::uint64_t bits) {
  void* block = lua_newuserdata(L, sizeof(std::uint64_t));
  std::memcpy(block, &bits, sizeof bits);
  luaL_getmetatable(L, type.name);
  lua_setmetatable(L, -2);
  return static_cast<std::uint64_t*>(block);
}

int construct(lua_State* L, const IntType& type) {
  std::uint64_t bits = 0;
  if (lua_gettop(L) == 1) {
    const int kind = lua_type(L, 1);
    if (kind == LUA_TNUMBER) {
      bits = fromNumber(type, lua_tonumber(L, 1));
    } else if (kind == LUA_TSTRING) {
      const char* text = lua_tostring(L, 1);
      if (!fromString(type, text, bits)) return luaL_error(L, "Unable to parse a number out of \"%s\"", text);
    } else {
      return luaL_error(L, "%s", type.constructorMessage);
    }
  }
  newValue(L, type, bits);
  return 1;
}

// A number, or a value of the type; a userdata of another type gets Lua's argument error.
std::uint64_t operand(lua_State* L, int index, const IntType& type) {
  const int kind = lua_type(L, index);
  if (kind == LUA_TNUMBER) return fromNumber(type, lua_tonumber(L, index));
  if (kind == LUA_TUSERDATA) {
    std::uint64_t bits;
    std::memcpy(&bits, luaL_checkudata(L, index, type.name), sizeof bits);
    return bits;
  }
  luaL_error(L, "%s", type.operandMessage);
  return 0;
}

int toString(lua_State* L, const IntType& type) {
  const std::uint64_t bits = operand(L, 1, type);
  char text[32];
  const int written = type.isSigned
                          ? std::snprintf(text, sizeof text, "%" PRId64, static_cast<std::int64_t>(bits))
                          : std::snprintf(text, sizeof text, "%" PRIu64, bits);
  if (written < 0 || static_cast<std::size_t>(written) >= sizeof text)
    return luaL_error(L, "%s", type.decimalMessage);
  lua_pushstring(L, text);
  return 1;
}

int hexString(lua_State* L, const IntType& type) {
  std::uint64_t bits;
  std::memcpy(&bits, luaL_checkudata(L, 1, type.name), sizeof bits);
  char text[24];
  const int written = std::snprintf(text, sizeof text, "%" PRIx64, bits);
  if (written < 0 || static_cast<std::size_t>(written) >= sizeof text)
    return luaL_error(L, "%s", type.hexMessage);
  lua_pushstring(L, text);
  return 1;
}

enum class Op { add, sub, mul, div, mod };

int arithmetic(lua_State* L, const IntType& type, Op op) {
  const std::uint64_t a = operand(L, 1, type);
  const std::uint64_t b = operand(L, 2, type);
  std::uint64_t result = 0;
  switch (op) {
    case Op::add:
      result = a + b;
      break;
    case Op::sub:
      result = a - b;
      break;
    case Op::mul:
      result = a * b;
      break;
    case Op::div:
    case Op::mod: {
      if (b == 0)
        return luaL_error(L, op == Op::div ? "%s division by zero" : "%s remainder by zero", type.name);
      if (!type.isSigned) {
        result = op == Op::div ? a / b : a % b;
        break;
      }
      const auto sa = static_cast<std::int64_t>(a);
      const auto sb = static_cast<std::int64_t>(b);
      if (sa == INT64_MIN && sb == -1) {
        // The quotient does not fit; the remainder is 0, but the machine traps on both.
        if (op == Op::div) return luaL_error(L, "i64 division overflow");
        result = 0;
        break;
      }
      result = static_cast<std::uint64_t>(op == Op::div ? sa / sb : sa % sb);
      break;
    }
  }
  newValue(L, type, result);
  return 1;
}

int negate(lua_State* L, const IntType& type) {
  const std::uint64_t a = operand(L, 1, type);
  newValue(L, type, 0 - a);
  return 1;
}

int equal(lua_State* L, const IntType& type) {
  lua_pushboolean(L, operand(L, 1, type) == operand(L, 2, type));
  return 1;
}

int less(lua_State* L, const IntType& type) {
  const std::uint64_t a = operand(L, 1, type);
  const std::uint64_t b = operand(L, 2, type);
  lua_pushboolean(L, type.isSigned ? static_cast<std::int64_t>(a) < static_cast<std::int64_t>(b) : a < b);
  return 1;
}

// The C functions Lua calls, one set per type.
template <const IntType& T>
struct Functions {
  static int construct(lua_State* L) { return ::construct(L, T); }
  static int toString(lua_State* L) { return ::toString(L, T); }
  static int hexString(lua_State* L) { return ::hexString(L, T); }
  static int add(lua_State* L) { return arithmetic(L, T, Op::add); }
  static int sub(lua_State* L) { return arithmetic(L, T, Op::sub); }
  static int mul(lua_State* L) { return arithmetic(L, T, Op::mul); }
  static int div(lua_State* L) { return arithmetic(L, T, Op::div); }
  static int mod(lua_State* L) { return arithmetic(L, T, Op::mod); }
  static int unm(lua_State* L) { return negate(L, T); }
  static int eq(lua_State* L) { return equal(L, T); }
  static int lt(lua_State* L) { return less(L, T); }

  static void registerMetatable(lua_State* L) {
    static const luaL_Reg metamethods[] = {
        {"__tostring", toString}, {"__add", add}, {"__sub", sub}, {"__mul", mul}, {"__div", div},
        {"__mod", mod},           {"__unm", unm}, {"__eq", eq},   {"__lt", lt},   {nullptr, nullptr}};
    static const luaL_Reg methods[] = {{"hexstring", hexString}, {nullptr, nullptr}};
    luaL_newmetatable(L, T.name);
    luaL_register(L, nullptr, metamethods);
    lua_newtable(L);
    luaL_register(L, nullptr, methods);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
  }
};

}  // namespace

extern "C" int luaopen_stdint(lua_State* L) {
  Functions<kU64>::registerMetatable(L);
  Functions<kI64>::registerMetatable(L);
  static const luaL_Reg constructors[] = {
      {"u64", Functions<kU64>::construct}, {"i64", Functions<kI64>::construct}, {nullptr, nullptr}};
  luaL_register(L, "stdint", constructors);
  return 1;
}
