// Helpers of the Lua translator tests: translators and Lua states that clean up after
// themselves, status members as text, and scratch directories of error descriptions.
#ifndef TESTS_ZUXLATORLUA_LUATESTSUPPORT_H
#define TESTS_ZUXLATORLUA_LUATESTSUPPORT_H

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"
#include "support/zusysq/zusysqTesting.h"
#include "support/zuxlator/xlator.h"
#include "support/zuxlatorlua/EmbeddedScripts.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace luatest {

constexpr const char* kSettings =
    R"({"zuxlatorlua_xlator":"mxlator","zuxlatorlua_settings":{"driverName":"wavex",)"
    R"("zuSharedErrorsDir":"$_zuShared32Dir/errors","MIErrorsDir":"$_zuShared32Dir/mierrors"}})";

struct XlatorDeleter {
  void operator()(zuxlator_xlator* xlator) const noexcept {
    if (xlator != nullptr) xlator->destroy(xlator);
  }
};
using XlatorPtr = std::unique_ptr<zuxlator_xlator, XlatorDeleter>;

struct StateDeleter {
  void operator()(lua_State* L) const noexcept { lua_close(L); }
};
using StatePtr = std::unique_ptr<lua_State, StateDeleter>;

// The text of a member of a JSON object ("" when absent): a string's body, or the whole value
// text of anything else.
inline std::string memberOf(const std::string& json, const char* key) {
  const char* value = jsonz_findMember(json.c_str(), key);
  if (value == nullptr) return "";
  jsonz_ParseResult parsed{};
  jsonz_parseValue(value, &parsed);
  if (parsed.kind == jsonz_kindString) return std::string(parsed.position, parsed.length);
  if (parsed.kind == jsonz_kindError) return "";
  return std::string(parsed.position, parsed.length);
}

inline std::string member(const zuerr::Status& status, const char* key) {
  return memberOf(status.jsonText(), key);
}

// The text a translator returned, freed with the default allocator.
inline std::string take(char* text) {
  if (text == nullptr) return "<null>";
  std::string copy(text);
  zuxlator_defaultAlloc(text, 0, nullptr, nullptr);
  return copy;
}

// Preloads the scripts of a set into a state with the standard libraries, the way the host
// does it, so that a test can require one table alone.
inline void preload(lua_State* L, const zuxlatorlua::ScriptSet& set) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  for (std::size_t i = 0; i < set.count; ++i) {
    const zuxlatorlua::EmbeddedScript* script = set.scripts[i];
    std::string key(script->fileName, std::strrchr(script->fileName, '.'));
    if (luaL_loadbuffer(L, script->text, script->length, script->fileName) == 0) {
      lua_setfield(L, -2, key.c_str());
    } else {
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 2);
}

// Runs a chunk that returns one value; its tostring, or "error: " and the message.
inline std::string run(lua_State* L, const std::string& chunk) {
  std::string result;
  if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    result = std::string("error: ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
  } else {
    lua_getglobal(L, "tostring");
    lua_insert(L, -2);
    lua_call(L, 1, 1);
    result = lua_tostring(L, -1);
  }
  lua_settop(L, 0);
  return result;
}

// A scratch directory, removed with everything in it; the shared directory of the system
// points at it while the object lives (through a share.dir file inside it).
class SharedDirectory {
 public:
  SharedDirectory() {
    char pattern[] = "/tmp/zuxlatorlua_testXXXXXX";
    path_ = mkdtemp(pattern);
    write("share.dir", path_ + "/share\n");
    zusysq::internal::setSharedDirectoryFileForTesting(shareDirFile_.c_str());
  }
  ~SharedDirectory() {
    zusysq::internal::setSharedDirectoryFileForTesting(nullptr);
    remove(path_);
  }
  SharedDirectory(const SharedDirectory&) = delete;
  SharedDirectory& operator=(const SharedDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string share() const { return path_ + "/share"; }

  // Writes a file below the directory, making its parents.
  void write(const std::string& relative, const std::string& content) {
    std::string full = path_ + "/" + relative;
    for (std::size_t slash = full.find('/', path_.size() + 1); slash != std::string::npos;
         slash = full.find('/', slash + 1)) {
      mkdir(full.substr(0, slash).c_str(), 0700);
    }
    std::ofstream(full) << content;
    if (relative == "share.dir") shareDirFile_ = full;
  }

  // A description file that defines one code.
  void describe(const std::string& relative, const char* code, const std::string& text) {
    write(relative, std::string("<?xml version=\"1.0\">\n<zudocument>\n<zuerror code=\"") + code + "\">\n" +
                        text + "\n</zuerror>\n</zudocument>\n");
  }

 private:
  static void remove(const std::string& path) {
    if (DIR* dir = opendir(path.c_str())) {
      while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") remove(path + "/" + name);
      }
      closedir(dir);
      rmdir(path.c_str());
    } else {
      unlink(path.c_str());
    }
  }

  std::string path_;
  std::string shareDirFile_;
};

}  // namespace luatest

#endif
