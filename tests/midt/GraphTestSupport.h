// Fakes and helpers shared by the tests of the dependency graph library.
#ifndef TESTS_MIDT_GRAPHTESTSUPPORT_H
#define TESTS_MIDT_GRAPHTESTSUPPORT_H

#include <cstdint>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "atat/attributes/AttributeRegistry.h"
#include "midt/Dependency.h"
#include "midt/DependencyEnabled.h"
#include "midt/NodeBase.h"
#include "midt/Recruiters.h"
#include "midt/builders/BuilderBase.h"
#include "support/zuerr/Exception.h"

namespace midt_test {

constexpr std::int32_t kNotFound = static_cast<std::int32_t>(0xBFFA000Cu);
constexpr std::int32_t kWrongType = static_cast<std::int32_t>(0xBFFA0014u);
constexpr std::int32_t kInternal = static_cast<std::int32_t>(0xBFFA4001u);
constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);

inline atat::AttributeRegistry makeRegistry() {
  return atat::AttributeRegistry(kNotFound, kWrongType, kInternal);
}

// The concrete vertex behind any dependency-enabled object.
inline midt::Dependency& vertexOf(midt::DependencyEnabledInterface* object) {
  return dynamic_cast<midt::Dependency&>(*object->getDependency());
}
inline midt::Dependency& vertexOf(midt::DependencyEnabledInterface& object) { return vertexOf(&object); }
inline bool isStale(midt::DependencyEnabledInterface& object) { return vertexOf(object).isResolveRequired(); }
inline bool isStale(midt::DependencyEnabledInterface* object) { return vertexOf(object).isResolveRequired(); }

// Names of the vertices in a list, for comparing lists whole.
inline std::vector<std::string> names(const std::vector<midt::internal::DependencyInterface*>& list) {
  std::vector<std::string> result;
  for (const auto* vertex : list) result.push_back(vertex->getName());
  return result;
}

// The elaboration with the value of "file" (a path of the build) replaced by its last two
// components; everything else is compared whole.
inline std::string withShortFile(const char* text) {
  static const std::regex file("\"file\":\"[^\"]*/([^/\"]+/[^/\"]+)\"");
  return std::regex_replace(std::string(text != nullptr ? text : ""), file, "\"file\":\"$1\"");
}

// The same, with the line of a raise site that follows its source set to 0.
inline std::string withShortFileNoLine(const char* text) {
  static const std::regex line("\"line\":[0-9]+");
  return std::regex_replace(withShortFile(text), line, "\"line\":0");
}

inline std::string usageItem(const std::string& usage, const std::string& value,
                             const std::string& valueType) {
  return "{\"type\":\"usage\",\"usage\":\"" + usage + "\",\"value\":" + value +
         ",\"value_type\":" + valueType + "}";
}

// A raise of the device API's translator with the given site and ordered items.
inline std::string raised(const std::string& constant, const std::string& file, int line,
                          const std::string& items) {
  return "{\"error_constant\":\"" + constant + "\",\"file\":\"" + file +
         "\",\"line\":" + std::to_string(line) +
         ",\"component\":\"zu4410api\",\"translator\":\"mxlator_zu4410API\",\"translator_info\":"
         "{\"is_debug\":\"0\",\"version\":1,\"ordered_data\":[" +
         items + "]}}";
}

// A bare vertex whose own work is recorded in a shared log and may be made to fail.
class RecordingVertex : public midt::Dependency {
 public:
  RecordingVertex(const std::string& name, std::vector<std::string>& log) : Dependency(name), log_(log) {}
  bool failing = false;

 protected:
  void resolveSelf() override {
    log_.push_back(getName());
    if (failing) throw std::runtime_error("work of " + getName() + " failed");
  }

 private:
  std::vector<std::string>& log_;
};

// A builder whose work is recorded in a shared log and may be made to fail.
class RecordingBuilder : public midt::BuilderBase {
 public:
  RecordingBuilder(midt::internal::DependencyInterface* root, const std::string& name,
                   std::vector<std::string>& log)
      : BuilderBase(root, name), log_(log) {}
  bool failing = false;
  int runs = 0;

  void resolve() override {
    ++runs;
    log_.push_back(getName());
    if (failing) throw std::runtime_error("work of " + getName() + " failed");
  }

 private:
  std::vector<std::string>& log_;
};

// A value node whose reads are recorded, and whose faces can be made to fail while an accessor
// is being bound.
template <typename T>
class LoggingNode : public midt::internal::NodeBase, public midt::CoercedWriterRecruiterInterface<T> {
 public:
  LoggingNode(const std::string& name, T initial, std::vector<std::string>* log = nullptr)
      : NodeBase(name), container(*this, initial), log_(log) {}

  bool readerFails = false;
  bool writerFails = false;

  midt::DependencyEnabledInterface* recruitCoercedDependency() override { return this; }
  iattr::CoercedReaderAccessibleInterface<T>* getCoercedReader() override {
    if (readerFails) throw std::runtime_error("no reader");
    return &container;
  }
  iattr::CoercedWriterAccessibleInterface<T>* getCoercedWriter() override {
    if (writerFails) throw std::runtime_error("no writer");
    return &container;
  }
  T value() const { return container.value; }

 private:
  struct Container : iattr::CoercedReaderAccessibleInterface<T>, iattr::CoercedWriterAccessibleInterface<T> {
    Container(LoggingNode& owner, T initial) : node(owner), value(initial) {}
    T readCoerced() override {
      if (node.log_ != nullptr) node.log_->push_back("read " + node.getName());
      return value;
    }
    void writeCoerced(const T& newValue) override {
      if (node.log_ != nullptr) node.log_->push_back("write " + node.getName());
      value = newValue;
    }
    LoggingNode& node;
    T value;
  };

  Container container;
  std::vector<std::string>* log_;
};

}  // namespace midt_test

#endif
