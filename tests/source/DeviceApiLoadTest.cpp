// Load-time statics of the device API library.
#include <gtest/gtest.h>

#include <string>

#include "source/zu4410API/library.h"
#include "support/zuerr/Component.h"

namespace {

// The trace object exists as soon as the library is loaded, is enabled, and writes through a
// destination named zusdbg_printf.
TEST(DeviceApiLibrary, BuildsItsTraceObjectOverTheConsoleAtLoad) {
  const auto& trace = zu4410API::nZUAPAL000::libraryTrace();
  EXPECT_TRUE(trace.isEnabled());
  ASSERT_NE(trace.getDestination(), nullptr);
  EXPECT_EQ(std::string(trace.getDestination()->name()), "zusdbg_printf");
}

// This library reports errors under the component name zu4410api.
TEST(DeviceApiLibrary, NamesItsComponent) { EXPECT_EQ(std::string(zuerr::libraryComponent()), "zu4410api"); }

}  // namespace
