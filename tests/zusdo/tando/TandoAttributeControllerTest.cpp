/*
 * Checks TandoAttributeControllerImpl, which serves the service's typed attribute reads and writes
 * by id. Aliased ids such as 0x1419, 0x1407, 0x1308 and 0x1315 map to registry attributes, with
 * trigger types and source names translated on the way; other ids go to the registry unchanged.
 * ControllerFixture registers plain attributes, plus an atat::Attribute for id 9003 that it adds
 * and removes itself. String and list reads hand their result to a callback along with a context
 * pointer and lengths; getString and getList point these at a std::string or a vector. Every
 * operation returns early if the Status passed in already holds an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/session/SessionErrors.h"
#include "zusdo/tando/AliasedAttributeMap.h"
#include "zusdo/tando/TandoAttributeControllerImpl.h"
#include "zusdo/tando/TandoUtilities.h"

namespace {

struct ControllerFixture : ::testing::Test {
  zusdo_test::SessionPolicyFixture f;
  zusdo::PlainAttribute<int> triggerType{f.registry, 1250012, 1, nullptr, nullptr};
  zusdo::PlainAttribute<std::string> startTriggerSource{f.registry, 1150053, "VAL_IMMEDIATE", nullptr,
                                                        nullptr};
  zusdo::PlainAttribute<std::string> timebaseSource{f.registry, 1150087, "VAL_NO_SOURCE", nullptr, nullptr};
  zusdo::PlainAttribute<double> referenceRate{f.registry, 1150090, 10e6, nullptr, nullptr};
  zusdo::PlainAttribute<unsigned int> key{f.registry, 8634, 3, nullptr, nullptr};
  zusdo::PlainAttribute<unsigned long> pointer{f.registry, 9000, 1, nullptr, nullptr};
  zusdo::PlainAttribute<bool> flag{f.registry, 9001, false, nullptr, nullptr};
  zusdo::PlainAttribute<std::string> list{f.registry, 9002, "", nullptr, nullptr};
  // Answers only under repository name "0", as hasAttribute shows below, unlike the plain
  // attributes, which use "".
  atat::Attribute<int> channelMode{9003, "0", false, 4, nullptr, nullptr, nullptr};
  zusdo::AliasedAttributeMap aliases;
  boost::mutex sessionMutex;
  zusdo::TandoAttributeControllerImpl controller{&f.registry, &aliases, &sessionMutex};

  // channelMode is not a PlainAttribute, so it is added here and removed in the destructor, before
  // the member itself is destroyed.
  ControllerFixture() { f.registry.addAttribute(channelMode); }
  ~ControllerFixture() override { f.registry.removeAttribute(channelMode); }

  std::string getString(std::int32_t id, zuerr::Status& status) {
    // Starts as "untouched" so a test can tell whether the callback ran at all.
    std::string value = "untouched";
    controller.getAttributeViString(
        "", id, &value,
        [](void* c, const char* v, std::uint32_t n, zuerr::Status*) {
          static_cast<std::string*>(c)->assign(v, n);
        },
        &status);
    return value;
  }
  std::vector<std::string> getList(std::int32_t id, zuerr::Status& status) {
    std::vector<std::string> values;
    controller.getAttributeViStringList(
        "", id, &values,
        [](void* c, const char* const* v, std::uint32_t n, const std::uint32_t* lengths, zuerr::Status*) {
          for (std::uint32_t i = 0; i < n; ++i)
            static_cast<std::vector<std::string>*>(c)->emplace_back(v[i], lengths[i]);
        },
        &status);
    return values;
  }
};

TEST_F(ControllerFixture, TheTriggerTypeIsTranslatedBothWays) {
  // Driver value 1004 reads back as service value 5, and service value 2 writes as 1002.
  triggerType.attribute.setValue(1004);
  zuerr::Status status;
  std::int32_t value = 0;
  controller.getAttributeViInt32("", 0x1419, &value, &status);
  EXPECT_EQ(5, value);
  controller.setAttributeViInt32("", 0x1419, 2, &status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(1002, triggerType.attribute.getDesired());

  // Service value 1 is refused, and the attribute keeps 1002.
  controller.setAttributeViInt32("", 0x1419, 1, &status);
  EXPECT_EQ(zusdo::kErrorInvalidValue, status.code);
  EXPECT_EQ(1002, triggerType.attribute.getDesired());
}

TEST_F(ControllerFixture, SourceNamesAreTranslatedForConvertedAliases) {
  zuerr::Status status;
  // An empty name is stored as VAL_NO_SOURCE; VAL_IMMEDIATE reads back as empty.
  controller.setAttributeViString("", 0x1407, "", &status);
  EXPECT_EQ("VAL_NO_SOURCE", startTriggerSource.attribute.getDesired());
  startTriggerSource.attribute.setValue("VAL_IMMEDIATE");
  EXPECT_EQ("", getString(0x1407, status));
  // 0x1308 reads the VAL_NO_SOURCE timebase as OnboardClock.
  EXPECT_EQ("OnboardClock", getString(0x1308, status));
  EXPECT_EQ(0, status.code);

  controller.setAttributeViString("", 0x1308, "PFI0", &status);
  EXPECT_EQ(zusdo::kErrorInvalidValue, status.code);
  EXPECT_EQ("VAL_NO_SOURCE", timebaseSource.attribute.getDesired());
}

TEST_F(ControllerFixture, AFailedStringReadStillReachesTheReceiverEmpty) {
  zuerr::Status status;
  // An unknown id still calls the receiver, with an empty string.
  EXPECT_EQ("", getString(424242, status));
  EXPECT_EQ(zusdo::kErrorAttributeNotFound, status.code);
  // status still holds the not-found error, so this read returns before the callback and the value
  // stays "untouched".
  EXPECT_EQ("untouched", getString(0x1407, status)) << "an error already held stops the read";
}

TEST_F(ControllerFixture, StringListsBypassTheTranslation) {
  zuerr::Status status;
  const char* one[] = {""};
  // The list path stores "" as given, not VAL_NO_SOURCE: no translation is applied.
  controller.setAttributeViStringList("", 0x1407, one, 1, &status);
  EXPECT_EQ("", startTriggerSource.attribute.getDesired());
  const char* two[] = {"PFI0", "PFI1"};
  controller.setAttributeViStringList("", 9002, two, 2, &status);
  EXPECT_EQ("PFI0,PFI1", list.attribute.getDesired());
  list.attribute.setValue("a,,b");
  // Empty pieces are dropped on reading, and an empty value reads as a single empty string.
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), getList(9002, status));
  list.attribute.setValue("");
  EXPECT_EQ(std::vector<std::string>{""}, getList(9002, status));
  EXPECT_EQ(0, status.code);
  // A null list is refused, and the attribute keeps its previous value.
  controller.setAttributeViStringList("", 9002, nullptr, 0, &status);
  EXPECT_EQ(zusdo::kErrorNullStringList, status.code);
  EXPECT_EQ("", list.attribute.getDesired());
}

TEST_F(ControllerFixture, EveryTypeReachesItsAttributeAndUnaliasedIdsPassUnchanged) {
  zuerr::Status status;
  // 0x1315 writes and reads attribute 1150090; the other ids pass to the registry unchanged.
  controller.setAttributeViReal64("", 0x1315, 20e6, &status);
  controller.setAttributeViUInt32("", 8634, 9, &status);
  controller.setAttributeViUInt64("", 9000, 1ull << 40, &status);
  controller.setAttributeViBoolean("", 9001, true, &status);
  controller.setAttributeViInt32("0", 9003, 6, &status);
  double rate = 0;
  std::uint32_t k = 0;
  std::uint64_t p = 0;
  bool b = false;
  std::int32_t mode = 0;
  controller.getAttributeViReal64("", 0x1315, &rate, &status);
  controller.getAttributeViUInt32("", 8634, &k, &status);
  controller.getAttributeViUInt64("", 9000, &p, &status);
  controller.getAttributeViBoolean("", 9001, &b, &status);
  controller.getAttributeViInt32("0", 9003, &mode, &status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(20e6, rate);
  EXPECT_EQ(9u, k);
  EXPECT_EQ(1ull << 40, p);
  EXPECT_TRUE(b);
  EXPECT_EQ(6, mode);
  bool present = false;
  controller.hasAttribute("0", 9003, &present, &status);
  EXPECT_TRUE(present);
  controller.hasAttribute("", 9003, &present, &status);
  EXPECT_FALSE(present);
}

TEST_F(ControllerFixture, LookupFailuresAreReportedAndWriteNothing) {
  zuerr::Status wrongType;
  // 9001 is a bool attribute, so an Int32 write is refused by type.
  controller.setAttributeViInt32("", 9001, 1, &wrongType);
  EXPECT_EQ(zusdo::kErrorWrongAttributeType, wrongType.code);
  zuerr::Status missing;
  double value = 7;
  // No attribute exists under repository name "1", so the output keeps its 7.
  controller.getAttributeViReal64("1", 0x1315, &value, &missing);
  EXPECT_EQ(zusdo::kErrorAttributeNotFound, missing.code);
  EXPECT_EQ(7, value);
}

TEST_F(ControllerFixture, AnErrorAlreadyHeldStopsEveryOperation) {
  zuerr::Status failed;
  // With -9 already held, hasAttribute reports false, the write is skipped and the code is kept.
  failed.setCode(-9);
  bool present = true;
  controller.hasAttribute("", 0x1315, &present, &failed);
  EXPECT_FALSE(present);
  controller.setAttributeViReal64("", 0x1315, 1.0, &failed);
  EXPECT_EQ(10e6, referenceRate.attribute.getDesired());
  EXPECT_EQ(-9, failed.code);
}

}  // namespace
