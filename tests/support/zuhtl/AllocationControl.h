#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"
#include "support/zuhtl/Allocator.h"

namespace zuhtl_test {

// While alive, the containers' allocations fail once `allowed` of them have succeeded.
class FailingAllocations {
 public:
  explicit FailingAllocations(int allowed = 0) noexcept {
    remaining() = allowed;
    previous_ = zuhtl::err::setAllocateFunction(&allocate);
  }
  ~FailingAllocations() { zuhtl::err::setAllocateFunction(previous_); }
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

 private:
  static int& remaining() noexcept {
    static int count = 0;
    return count;
  }
  static void* allocate(std::size_t bytes) {
    if (remaining() <= 0) return nullptr;
    --remaining();
    return std::malloc(bytes);
  }
  zuhtl::err::AllocateFunction previous_;
};

// The string member of the status's elaboration, "" when absent.
inline std::string member(const zuerr::Status& status, const char* key) {
  std::size_t length = 0;
  const char* body = jsonz_getString(jsonz_findMember(status.jsonText(), key), "", &length);
  return std::string(body, length);
}

// The status holds the out-of-memory raise of the containers.
inline void expectMemoryFull(const zuerr::Status& status) {
  EXPECT_EQ(-52000, status.code);
  EXPECT_EQ("zuapalerr_memoryFull", member(status, "error_constant"));
  EXPECT_EQ("wavex4410", member(status, "component"));
}

}  // namespace zuhtl_test
