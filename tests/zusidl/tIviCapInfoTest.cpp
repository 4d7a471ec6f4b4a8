/*
 * Checks tIviCapInfo against repeated-capability tables built in a DriverTestSession's engine, and
 * the copyToCallerBuffer helper. Names come back in table order joined by commas, lookups by name
 * ignore case but must match the whole name, and a declared count smaller than the table hides the
 * rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "wavexSDI/DriverTestSession.h"
#include "zusidl/tIviCapInfo.h"

namespace {

using drivertest::DriverTestSession;
using wavex4410::nZUSIDL100::copyToCallerBuffer;
using wavex4410::nZUSIDL100::tIviCapInfo;

TEST(tIviCapInfo, NamesComeFromTheEngineTables) {
  DriverTestSession session;
  ASSERT_EQ(Ivi_BuildChannelTable(session.vi(), "0,1,Ext", VI_FALSE, nullptr), 0);
  ASSERT_EQ(Ivi_BuildRepCapTable(session.vi(), "P2PStreams", "default,second"), 0);
  const tIviCapInfo channels(session.vi(), "Channel", 3);
  EXPECT_EQ(channels.getCount(), 3);
  EXPECT_STREQ(channels.allNames(), "0,1,Ext");
  EXPECT_STREQ(channels.getName(2), "Ext");
  // Index 3 is one past the three names, so getName answers an empty text; "Ex" is only a prefix,
  // so it is not found.
  EXPECT_STREQ(channels.getName(3), "");
  EXPECT_EQ(channels.getIndex("ext"), 2);
  EXPECT_EQ(channels.getIndex("Ex"), -1);
  EXPECT_EQ(channels.getIndex(nullptr), -1);
  EXPECT_STREQ(channels.getRepCapName(), "Channel");
  const tIviCapInfo streams(session.vi(), "P2PStreams", 2);
  EXPECT_STREQ(streams.allNames(), "default,second");
  EXPECT_EQ(streams.getIndex("SECOND"), 1);
  // A declared count below the table's names only the first ones.
  const tIviCapInfo fewer(session.vi(), "Channel", 2);
  EXPECT_STREQ(fewer.allNames(), "0,1");
  EXPECT_STREQ(fewer.getName(2), "");
}

TEST(tIviCapInfo, NoInstances) {
  DriverTestSession session;
  const tIviCapInfo none(session.vi(), "Channel", 0);
  EXPECT_EQ(none.getCount(), 0);
  EXPECT_STREQ(none.allNames(), "");
  EXPECT_EQ(none.getIndex("0"), -1);
}

TEST(CopyToCallerBuffer, CutsAndAnswersTheSizeNeeded) {
  struct Row {
    std::int32_t size;
    bool buffer;
    std::int32_t result;
    const char* text;
  };
  // Each row gives a size and whether a buffer is passed; "abcdef" needs 7 bytes. A positive size
  // below 7 copies size-1 characters plus a NUL and answers 7, exactly 7 copies it all and answers
  // 0, and size 0, a null buffer or a negative size write nothing.
  const Row rows[] = {{4, true, 7, "abc"}, {6, true, 7, "abcde"}, {7, true, 0, "abcdef"},
                      {0, true, 7, ""},    {4, false, 7, ""},     {-1, true, 7, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    char buffer[16] = {};
    EXPECT_EQ(copyToCallerBuffer(row.buffer ? buffer : nullptr, row.size, "abcdef"), row.result);
    EXPECT_STREQ(buffer, row.text);
  }
}

}  // namespace
