// The Lua module "stdint": 64-bit integers for the translator scripts, whose numbers are
// doubles.
//
//   stdint.u64(x), stdint.i64(x)   from a number (truncated toward zero) or a decimal string
//                                  ("%lu", "%li"); no argument or several give 0
//   v:hexstring()                  lower-case hexadecimal, two's complement bits for i64
//   tostring(v), + - * / % unary-, ==, <
//
// Arithmetic wraps around modulo 2^64; u64 divides unsigned, i64 signed, truncating toward
// zero. Division or remainder by zero, and the i64 quotient of the smallest value by -1, are
// Lua errors. Operands may be numbers or values of the same type.
#ifndef ZUXLATORLUA_STDINT_H
#define ZUXLATORLUA_STDINT_H

extern "C" {
#include <lua.h>
}

// Registers the metatables "u64" and "i64" and the module table "stdint" (a global and a
// loaded module), and returns the module table.
extern "C" int luaopen_stdint(lua_State* L);

#endif
