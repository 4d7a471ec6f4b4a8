// A stand-in engine session with the repeated capabilities the wrappers meet: two channels,
// two peer-to-peer streams and one capability without instances.
#ifndef TESTS_WAVEXCOMMON_ATTRIBUTES_ATTRIBUTEFIXTURE_H
#define TESTS_WAVEXCOMMON_ATTRIBUTES_ATTRIBUTEFIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "ivi.h"
#include "wavexCommon/RecordedError.h"

namespace attributetest {

class EngineSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Ivi_SpecificDriverNew("wavex4410", "Simulate=1", &vi_), 0);
    ASSERT_EQ(Ivi_BuildChannelTable(vi_, "0,1", VI_FALSE, nullptr), 0);
    ASSERT_EQ(Ivi_BuildRepCapTable(vi_, "P2PStreams", "S0,S1"), 0);
    ASSERT_EQ(Ivi_BuildRepCapTable(vi_, "Empty", ""), 0);
  }
  void TearDown() override {
    Ivi_Dispose(vi_);
    Ivi_ClearErrorInfo(0);
  }

  ViInt32 readI32(ViAttr id, const char* channel = "") {
    ViInt32 value = -1;
    EXPECT_EQ(Ivi_GetAttributeViInt32(vi_, channel, id, 0, &value), 0);
    return value;
  }
  bool setByUser(ViAttr id, const char* channel = "") {
    return Ivi_AttributeWasSetByUser(vi_, channel, id) != 0;
  }
  ViStatus takeError() { return drivertest::takeRecordedError(vi_); }

  ViSession vi_ = 0;
};

}  // namespace attributetest

#endif
