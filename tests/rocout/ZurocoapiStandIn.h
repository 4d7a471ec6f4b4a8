#pragma once
// The route-control stand-in as a test sees it: one build variant loaded by path for the
// length of a test, so that the route-control session's load by name finds it, and the
// stand-in's call log, model and failure injection.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rocouttest {

class ZurocoapiStandIn {
 public:
  // variant: "" for the complete library, else the name of the function it lacks.
  explicit ZurocoapiStandIn(const std::string& variant = "") {
    path_ = std::string(ZU_ZUROCOAPI_STANDIN_DIR) + (variant.empty() ? "" : "/without_" + variant) +
            "/libzurocoapi.so.1";
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle_ == nullptr) {
      ADD_FAILURE() << dlerror();
      return;
    }
    bind(reset_, "zurocoapistandin_reset");
    bind(logSize_, "zurocoapistandin_logSize");
    bind(logEntry_, "zurocoapistandin_logEntry");
    bind(clearLog_, "zurocoapistandin_clearLog");
    bind(note_, "zurocoapistandin_note");
    bind(injectFailure_, "zurocoapistandin_injectFailure");
    bind(setTerminals_, "zurocoapistandin_setTerminals");
    bind(routeState_, "zurocoapistandin_routeState");
    bind(liveSessions_, "zurocoapistandin_liveSessions");
    bind(liveAttributes_, "zurocoapistandin_liveAttributes");
    bind(liveContainers_, "zurocoapistandin_liveContainers");
    if (reset_ != nullptr) reset_();
  }
  ~ZurocoapiStandIn() {
    if (handle_ != nullptr) {
      if (reset_ != nullptr) reset_();
      dlclose(handle_);
    }
  }
  ZurocoapiStandIn(const ZurocoapiStandIn&) = delete;
  ZurocoapiStandIn& operator=(const ZurocoapiStandIn&) = delete;

  const std::string& path() const { return path_; }

  // The calls since the last take, in order; the log starts empty again.
  std::vector<std::string> takeLog() {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < logSize_(); ++i) entries.emplace_back(logEntry_(i));
    clearLog_();
    return entries;
  }
  // Writes a line of the test's own into the log.
  void note(const std::string& line) { note_(line.c_str()); }
  // `function` (without "zurocoapi_") lets `skip` calls pass, then fails `times` calls (-1: all).
  void injectFailure(const char* function, std::int32_t code, std::int32_t skip = 0, std::int32_t times = 1) {
    injectFailure_(function, code, skip, times);
  }
  void setTerminals(const char* device, const char* list) { setTerminals_(device, list); }
  std::int32_t routeState(std::uint32_t id) { return routeState_(id); }
  std::size_t liveSessions() { return liveSessions_(); }
  std::size_t liveAttributes() { return liveAttributes_(); }
  std::size_t liveContainers() { return liveContainers_(); }

 private:
  template <class Function>
  void bind(Function*& slot, const char* name) {
    slot = reinterpret_cast<Function*>(dlsym(handle_, name));
    ASSERT_NE(slot, nullptr) << name;
  }

  std::string path_;
  void* handle_ = nullptr;
  void (*reset_)() = nullptr;
  std::size_t (*logSize_)() = nullptr;
  const char* (*logEntry_)(std::size_t) = nullptr;
  void (*clearLog_)() = nullptr;
  void (*note_)(const char*) = nullptr;
  void (*injectFailure_)(const char*, std::int32_t, std::int32_t, std::int32_t) = nullptr;
  void (*setTerminals_)(const char*, const char*) = nullptr;
  std::int32_t (*routeState_)(std::uint32_t) = nullptr;
  std::size_t (*liveSessions_)() = nullptr;
  std::size_t (*liveAttributes_)() = nullptr;
  std::size_t (*liveContainers_)() = nullptr;
};

}  // namespace rocouttest
