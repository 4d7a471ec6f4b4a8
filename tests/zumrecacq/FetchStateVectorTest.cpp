/*
 * Checks FetchStateVector, which keeps each channel's read position for one tracked record at a
 * time, and its bounds checking.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "zusdo/fetch/FetchStateVector.h"

using zusdo::FetchStateVector;

TEST(FetchStateVector, ReadPositionFollowsTheTrackedRecord) {
  FetchStateVector states(4);
  // Never tracked: nothing read, and asking without tracking changes nothing.
  EXPECT_EQ(states.getReadPosition(1, 3, false), 0u);
  EXPECT_FALSE(states.at(1).isValid());

  states.setReadPosition(1, 3, 100);
  EXPECT_EQ(states.getReadPosition(1, 3, false), 100u);
  EXPECT_EQ(states.getReadPosition(0, 3, false), 0u) << "other channels keep their own state";

  // Another record: nothing read there; tracking switches the channel to it.
  EXPECT_EQ(states.getReadPosition(1, 4, false), 0u);
  EXPECT_EQ(states.getReadPosition(1, 3, false), 100u);
  // With tracking on, reading another record moves the channel to it at position zero, so record
  // 3's position of 100 is lost.
  EXPECT_EQ(states.getReadPosition(1, 4, true), 0u);
  EXPECT_TRUE(states.at(1).isValid());
  EXPECT_EQ(states.at(1).recordNumber(), 4u);
  EXPECT_EQ(states.getReadPosition(1, 3, false), 0u);

  states.setReadPosition(2, 0, 7);
  states.resetAll();
  EXPECT_FALSE(states.at(2).isValid());
  EXPECT_EQ(states.getReadPosition(2, 0, false), 0u);
}

TEST(FetchStateVector, ChannelBeyondTheDeviceIsOutOfRange) {
  FetchStateVector states(4);
  try {
    states.setReadPosition(4, 0, 1);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    // The text is std::vector::at's message from libstdc++, so the channel index reaches a vector
    // bounds check unaltered.
    EXPECT_EQ(std::string(e.what()), "vector::_M_range_check: __n (which is 4) >= this->size() (which is 4)");
  }
  EXPECT_THROW(states.getReadPosition(9, 0, true), std::out_of_range);
}
