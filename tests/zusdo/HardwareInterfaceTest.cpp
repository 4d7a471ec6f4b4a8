#include <gtest/gtest.h>

#include <memory>

#include "tests/zusdo/RecordingHardware.h"

namespace {

// The session holds the board as the generic interface; the model experts reach the model
// operations by casting it.
TEST(HardwareInterface, ModelOperationsAreReachedFromTheSharedGenericPointer) {
  auto board = std::make_shared<zusdo_test::RecordingHardware>();
  std::shared_ptr<zusdo::HardwareInterface> generic = board;
  auto* model = dynamic_cast<zu4410API::ZephralHardwareInterface*>(generic.get());
  ASSERT_NE(nullptr, model);
  EXPECT_EQ("Not Available", model->getDeviceInformation());
  zusdo::SynchronizationInterface* sync = generic.get();
  EXPECT_TRUE(sync->hasSyncStateChanged());
  EXPECT_EQ((std::vector<std::string>{"getDeviceInformation", "hasSyncStateChanged"}), board->calls);
}

}  // namespace
