// Fixture errors trees and a fake translator for the translation tests.
#ifndef TESTS_SUPPORT_ZUXLATOR_XLATORFIXTURES_H
#define TESTS_SUPPORT_ZUXLATOR_XLATORFIXTURES_H

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"
#include "support/zusysq/zusysqTesting.h"
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"
#include "support/zuxlator/xlator.h"

namespace xlatortest {

// A directory of its own under the build tree (or TMPDIR), removed with everything in it.
class TempTree {
 public:
  TempTree() {
    const char* base = std::getenv("ZU_TEST_BINARY_DIR");
    if (base == nullptr || base[0] == '\0') base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/xlator-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    root_ = buffer.data();
  }
  ~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  std::string path(const std::string& relative = "") const {
    return relative.empty() ? root_ : root_ + "/" + relative;
  }
  void write(const std::string& relative, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
    std::ofstream(path(relative), std::ios::binary) << content;
  }
  void makeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(path(relative));
  }

 private:
  std::string root_;
};

// A description file of the given definitions, each {code as written, text}.
inline std::string descriptionFile(const std::vector<std::pair<std::string, std::string>>& definitions) {
  std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zudocument>\n";
  for (const auto& definition : definitions) {
    file += "<zuerror code=\"" + definition.first + "\">\n" + definition.second + "\n</zuerror>\n";
  }
  return file + "</zudocument>\n";
}

// Points the shared directory at the tree, so that the default translator reads <tree>/errors.
class SharedDirectoryOverride {
 public:
  explicit SharedDirectoryOverride(const TempTree& tree) : file_(tree.path("share.dir")) {
    tree.write("share.dir", tree.path() + "\n");
    zusysq::internal::setSharedDirectoryFileForTesting(file_.c_str());
  }
  ~SharedDirectoryOverride() { zusysq::internal::setSharedDirectoryFileForTesting(nullptr); }
  SharedDirectoryOverride(const SharedDirectoryOverride&) = delete;
  SharedDirectoryOverride& operator=(const SharedDirectoryOverride&) = delete;

 private:
  std::string file_;
};

inline const zuerr::ErrorConstantSite& testSite() {
  static const zuerr::ErrorConstantSite site{{"test", 1, "test"}, "test"};
  return site;
}

// Raises code on the status with the given elaboration text.
inline void raise(zuerr::Status& status, std::int32_t code, const char* json) {
  status.setCode(code);
  status.setJson(json);
}

// The JSON text of a top-level member of the status's elaboration, or "<absent>".
inline std::string member(const zuerr::Status& status, const char* key) {
  const char* value = jsonz_findMember(status.jsonText(), key);
  if (value == nullptr) return "<absent>";
  const char* end = jsonz_parseValue(value, nullptr);
  return end != nullptr ? std::string(value, end) : "<malformed>";
}

// The fake translator "test_fake". Static texts by code (a code without text fails with
// -52006); the dynamic document is the value of the elaboration's member "fake_dynamic"
// (an elaboration with "fake_fail" fails with -52003). It records what it was asked.
struct FakeXlator {
  std::map<std::int32_t, std::string> staticTexts;
  int created = 0;
  int destroyed = 0;
  int staticCalls = 0;
  int dynamicCalls = 0;
  std::vector<std::string> formats;

  static FakeXlator& instance() {
    static FakeXlator fake;
    return fake;
  }
  // Forgets texts and records.
  static void reset() { instance() = FakeXlator(); }

  static char* copy(const std::string& text, zuxlator_allocator alloc, void* context, zuerr::Status* status) {
    char* block = static_cast<char*>(alloc(nullptr, text.size() + 1, context, status));
    if (block != nullptr) std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
  }
  static char* getStaticDesc(zuxlator_xlator*, std::int32_t code, std::uint32_t, zuxlator_allocator alloc,
                             void* context, zuerr::Status* status) {
    FakeXlator& fake = instance();
    ++fake.staticCalls;
    const auto found = fake.staticTexts.find(code);
    if (found == fake.staticTexts.end()) {
      if (status->setCodeWithConstant(-52006, testSite())) status->setJson("{\"fake\":\"no static text\"}");
      return nullptr;
    }
    return copy(found->second, alloc, context, status);
  }
  static char* getDynamicDesc(zuxlator_xlator*, const char* elaboration, std::uint32_t, const char* format,
                              zuxlator_allocator alloc, void* context, zuerr::Status* status) {
    FakeXlator& fake = instance();
    ++fake.dynamicCalls;
    fake.formats.emplace_back(format);
    if (jsonz_findMember(elaboration, "fake_fail") != nullptr) {
      if (status->setCodeWithConstant(-52003, testSite())) status->setJson("{\"fake\":\"dynamic failed\"}");
      return nullptr;
    }
    const char* document = jsonz_findMember(elaboration, "fake_dynamic");
    if (document == nullptr) return copy("{\"dynamic\":[],\"debug\":[]}", alloc, context, status);
    const char* end = jsonz_parseValue(document, nullptr);
    return copy(std::string(document, end), alloc, context, status);
  }
  static void destroy(zuxlator_xlator*) { ++instance().destroyed; }
  static zuxlator_xlator* factory(const char*, const char*, zuerr::Status* status) {
    static zuxlator_xlator table{sizeof(zuxlator_xlator), destroy, getStaticDesc, getDynamicDesc};
    if (status->code < 0) return nullptr;
    ++instance().created;
    return &table;
  }
};

// A factory that gives no translator and reports nothing.
inline zuxlator_xlator* silentNullFactory(const char*, const char*, zuerr::Status*) { return nullptr; }

// A factory that reports -52003.
inline zuxlator_xlator* failingFactory(const char*, const char*, zuerr::Status* status) {
  status->setCodeWithConstant(-52003, testSite());
  return nullptr;
}

// A translator without description entries.
inline zuxlator_xlator* emptyFactory(const char*, const char*, zuerr::Status*) {
  static zuxlator_xlator table{sizeof(zuxlator_xlator), [](zuxlator_xlator*) {}, nullptr, nullptr};
  return &table;
}

// The registrations of a library that carries the default translator and the fakes.
inline zuxlator::LocalXlatorRegistration fakeRegistration("test_fake", "{\"fake\":1}", FakeXlator::factory);
inline zuxlator::LocalXlatorRegistration defaultRegistration(zuxlator::kDefaultXlatorName, "{}",
                                                             zuxlator::createDefaultXlator);
inline zuxlator::LocalXlatorRegistration nullRegistration("test_null", "{}", silentNullFactory);
inline zuxlator::LocalXlatorRegistration failingRegistration("test_failing", "{}", failingFactory);
inline zuxlator::LocalXlatorRegistration emptyRegistration("test_empty", "{}", emptyFactory);

}  // namespace xlatortest

#endif
