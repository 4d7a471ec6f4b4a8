// The Lua scripts that the libraries carry as text, and the sets each library loads.
//
// The .lua files under support/zuxlatorlua/scripts are the sources; the build compiles each one
// with luac and turns the bytecode into an EmbeddedScript constant named "<script>.luac" (see
// EmbedScript.cmake). Each set lives in its own object file, so a library carries only the
// scripts of the set it refers to.
#ifndef ZUXLATORLUA_EMBEDDEDSCRIPTS_H
#define ZUXLATORLUA_EMBEDDEDSCRIPTS_H

#include <cstddef>

namespace zuxlatorlua {

struct EmbeddedScript {
  const char* fileName;  // "mxlator.luac"; the preload key is the name up to its last "."
  const char* text;      // source text or bytecode, not necessarily terminated
  std::size_t length;
};

// The scripts a Lua state preloads, in preload order.
struct ScriptSet {
  const EmbeddedScript* const* scripts;
  std::size_t count;
};

// The driver library's set: English, French, German and Japanese term tables.
extern const ScriptSet kDriverScripts;
// The device API library's set: the driver's and the Korean and Simplified Chinese term tables.
extern const ScriptSet kDeviceApiScripts;

// One constant per script file, named after it.
extern const EmbeddedScript kScript_json;
extern const EmbeddedScript kScript_util;
extern const EmbeddedScript kScript_commonTerms_eng;
extern const EmbeddedScript kScript_commonTerms_fra;
extern const EmbeddedScript kScript_commonTerms_deu;
extern const EmbeddedScript kScript_commonTerms_jpn;
extern const EmbeddedScript kScript_commonTerms_kor;
extern const EmbeddedScript kScript_commonTerms_chs;
extern const EmbeddedScript kScript_zumxl_defaultAttrTable;
extern const EmbeddedScript kScript_mxlator;
extern const EmbeddedScript kScript_zumxl_utilities;
extern const EmbeddedScript kScript_wavex_attributes_eng;
extern const EmbeddedScript kScript_wavex_attributes_jpn;
extern const EmbeddedScript kScript_zuxlatorlua;

}  // namespace zuxlatorlua

#endif
