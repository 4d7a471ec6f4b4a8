#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "zuslid/iRepCapInfo.h"

namespace zuslid_test {

// What a raise left in a status, without the source location that changes with every edit.
struct Raised {
  std::int32_t code;
  std::string errorConstant;  // "" when absent
  std::string translator;     // "" when absent
  std::string orderedData;    // raw JSON text of "ordered_data", "" when absent
};

Raised raisedOf(const zuerr::Status& status);
// The member's raw JSON text in the status's root object; "" when absent.
std::string rootMember(const zuerr::Status& status, const char* key);

// One {"type":"usage",...,"value_type":"string"} item as the only ordered data.
std::string usageItem(const char* usage, const std::string& value);

std::vector<std::string> toStrings(const zuhtl::Vector<zuhtl::String>& names);
std::vector<std::uint32_t> toIndices(const zuhtl::Vector<std::uint32_t>& indices);

// A device whose names are fixed; the lookup ignores ASCII case as the driver's does.
class FakeRepCapInfo : public zuslid::iRepCapInfo {
 public:
  explicit FakeRepCapInfo(std::vector<std::string> names, std::int32_t count = -2)
      : names_(std::move(names)), count_(count == -2 ? static_cast<std::int32_t>(names_.size()) : count) {}
  // Names "0" to "n-1".
  static FakeRepCapInfo numbered(int n);

  std::int32_t getIndex(const char* name) const override;
  const char* getName(std::uint32_t index) const override;
  const char* getRepCapName() const override { return "Channel"; }
  std::int32_t getCount() const override { return count_; }

  // Lets getIndex answer this index for every name, valid or not.
  void forceIndex(std::int32_t index) { forced_ = index; }

 private:
  std::vector<std::string> names_;
  std::int32_t count_;
  std::int32_t forced_ = -2;
};

}  // namespace zuslid_test
