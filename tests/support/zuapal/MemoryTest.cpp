#include "support/zuapal/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// A refused allocation must come back as null here, not stop the test.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

using nZUAPALS100::tStatus;
using wavex4410::nZUAPAL000::newArrayWithStatus;

TEST(NewArrayWithStatus, AllocatesOrReportsMemoryFullAtThePlatformSite)
{
    tStatus status;
    std::unique_ptr<char[]> array(newArrayWithStatus(255, &status));
    EXPECT_NE(array, nullptr);
    EXPECT_EQ(status.code, 0);

    char* huge = newArrayWithStatus(SIZE_MAX / 2, &status);
    EXPECT_EQ(huge, nullptr);
    EXPECT_EQ(status.code, -52000);
    EXPECT_STREQ(status.component, "wavex4410");
    const std::string file = status.file;
    EXPECT_EQ(file.substr(file.size() - std::string("support/zuapal/memory.cpp").size()), "support/zuapal/memory.cpp");
    EXPECT_GT(status.line, 0);

    // With an error held nothing is allocated.
    EXPECT_EQ(newArrayWithStatus(1, &status), nullptr);
}

} // namespace
