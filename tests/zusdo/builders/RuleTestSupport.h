// Helpers of the rule tests: the node and fixture they build on, the outcome of a resolution, and
// the usage items of a refusal.
#ifndef TESTS_ZUSDO_BUILDERS_RULETESTSUPPORT_H
#define TESTS_ZUSDO_BUILDERS_RULETESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "atat/ranges/ActuallyNullRange.h"
#include "midt/DependencyAttribute.h"
#include "midt/GraphTestSupport.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "support/zuerr/Exception.h"

namespace rules_test {

constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);
constexpr const char* kInvalidValueConstant = "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)";

// A node that starts at a value and that a test may set, marking its dependants for resolution.
template <typename T>
struct Node : midt::IntermediateNode<T> {
  explicit Node(const std::string& name, const T& value = T()) : midt::IntermediateNode<T>(name) {
    this->getCoercedWriter()->writeCoerced(value);
  }
  void set(const T& value) {
    this->getCoercedWriter()->writeCoerced(value);
    this->getDependency()->markResolveRequired();
  }
  T get() { return this->getCoercedReader()->readCoerced(); }
};

// The fixture of the rule tests: a registry of their own, and a double attribute in it.
class RuleTest : public ::testing::Test {
 protected:
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  midt::DependencyAttribute<double> attribute(std::int32_t id, double value) {
    return midt::DependencyAttribute<double>(id, nullptr, registry, value, &zusdo::actuallyNullRange<double>,
                                             nullptr, nullptr);
  }
};

struct Outcome {
  std::int32_t code = 0;  // 0: the root resolved
  std::string text;       // the elaboration, its file shortened and its line set to 0
};

inline Outcome resolve(midt::RootNode& root) {
  Outcome outcome;
  try {
    root.resolve();
  } catch (const zuerr::Exception& e) {
    outcome.code = e.status.code;
    outcome.text = midt_test::withShortFileNoLine(e.status.text);
  }
  return outcome;
}

// The elaboration of a refusal raised in file (the last two path components) with the items.
inline std::string refusal(const std::string& file, const std::string& items,
                           const std::string& constant = kInvalidValueConstant) {
  return midt_test::raised(constant, file, 0, items);
}

inline std::string attributeItem(std::uint32_t id) {
  return midt_test::usageItem("kUsageTypeAttributeIdentifier", std::to_string(id), "\"uint32_t\"");
}
inline std::string channelItem(const std::string& channel) {
  return midt_test::usageItem("kUsageTypeChannelName", "\"" + channel + "\"", "\"string\"");
}
inline std::string floatItem(const std::string& usage, const std::string& text) {
  return midt_test::usageItem(usage, "\"" + text + "\"", "\"float\"");
}
// The refusal of the shared range check of a double attribute: its value and range as texts.
inline std::string rangeRefusal(std::uint32_t id, const std::string& value, const std::string& min,
                                const std::string& max) {
  return refusal("builders/utilities.cpp", attributeItem(id) + "," + floatItem("kUsageTypeInvalidValue", value) +
                                               "," + floatItem("kUsageTypeMinValue", min) + "," +
                                               floatItem("kUsageTypeMaxValue", max));
}
inline std::string int32Item(const std::string& usage, std::int32_t value) {
  return midt_test::usageItem(usage, std::to_string(value), "\"int32_t\"");
}
inline std::string int64Item(const std::string& usage, long long value) {
  return midt_test::usageItem(usage, "\"" + std::to_string(value) + "\"", "\"int64_t\"");
}
inline std::string uint64Item(const std::string& usage, unsigned long long value) {
  return midt_test::usageItem(usage, "\"" + std::to_string(value) + "\"", "\"uint64_t\"");
}
inline std::string stringItem(const std::string& usage, const std::string& value) {
  return midt_test::usageItem(usage, "\"" + value + "\"", "\"string\"");
}
inline std::string enumType(std::uint32_t id) {
  return "{\"type\":\"enum\",\"id\":" + std::to_string(id) + ",\"value_type\":\"int32_t\"}";
}

}  // namespace rules_test

#endif
