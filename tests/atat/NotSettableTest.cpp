/*
 * Checks that a NotSettable setter makes setValue throw its own code, with an elaboration holding
 * the attribute id and, when there is one, the channel. The desired value, the internal author and
 * the cleared dirty flag set before the call stay as they were. Reset is still allowed and
 * restores the default, with author 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "atat/AttributeTestSupport.h"
#include "atat/attributes/Attribute.h"
#include "atat/attributes/NotSettable.h"

namespace {

constexpr std::int32_t kNotSettable = static_cast<std::int32_t>(0xBFFA000Du);

TEST(NotSettable, SetIsRefusedWithIdAndChannelAndResetIsAllowed) {
  struct Row {
    const char* channel;
    std::string items;
  };
  const Row rows[] = {
      {"Chan1", atat_test::idItem(1250106) + "," + atat_test::channelItem("Chan1")},
      {nullptr, atat_test::idItem(1250106)},
  };
  atat::NotSettable<std::string> setter(kNotSettable);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.channel != nullptr ? row.channel : "(session-wide)");
    // A null channel makes the attribute session-wide, and its elaboration then holds only the id
    // item.
    atat::Attribute<std::string> attribute(1250106, row.channel, false, "dflt", nullptr, nullptr, &setter);
    attribute.writeDesired("rule");
    attribute.setDirty(false);
    try {
      attribute.setValue("user");
      FAIL() << "no exception";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(e.status.code, kNotSettable);
      EXPECT_EQ(atat_test::withoutSite(e), atat_test::expectedElaboration("errorCode", row.items));
    }
    EXPECT_EQ(attribute.readDesired(), "rule");
    EXPECT_TRUE(attribute.isInternallySet());
    EXPECT_FALSE(attribute.isDirty());

    attribute.reset();
    EXPECT_EQ(attribute.readDesired(), "dflt");
    EXPECT_EQ(attribute.readCoerced(), "dflt");
    EXPECT_EQ(attribute.getAuthor(), 0);
  }
}

}  // namespace
