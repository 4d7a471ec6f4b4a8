/*
 * Tests the attribute registry, which files attributes under an id and a caseless channel name and
 * raises the codes given to its constructor for a missing key, a wrong type and internal errors.
 * The fixture adds double attributes it owns and registers them by reference. raised runs a call
 * and returns the code and site-free elaboration it threw, so each test can compare both against
 * the elaboration helpers' output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atat/AttributeTestSupport.h"
#include "atat/attributes/Attribute.h"
#include "atat/attributes/AttributeRegistry.h"

namespace {

using atat_test::channelItem;
using atat_test::commentItem;
using atat_test::expectedElaboration;
using atat_test::idItem;
using atat_test::withoutSite;

// Passed to the registry in this order and compared against the codes it raises.
constexpr std::int32_t kNotFound = static_cast<std::int32_t>(0xBFFA000Cu);
constexpr std::int32_t kWrongType = static_cast<std::int32_t>(0xBFFA0014u);
constexpr std::int32_t kInternal = static_cast<std::int32_t>(0xBFFA4001u);

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() : registry(kNotFound, kWrongType, kInternal) {}

  // Each attribute lives in its own unique_ptr, so its address stays fixed while the vector grows
  // and the returned reference stays valid.
  atat::Attribute<double>& add(std::int32_t id, const char* channel) {
    owned.push_back(
        std::make_unique<atat::Attribute<double>>(id, channel, false, 0.0, nullptr, nullptr, nullptr));
    registry.addAttribute(*owned.back());
    return *owned.back();
  }

  // Runs the call and returns the code and the elaboration (without its site) it raised.
  template <typename F>
  static std::pair<std::int32_t, std::string> raised(F&& call) {
    try {
      call();
    } catch (const zuerr::Exception& e) {
      return {e.status.code, withoutSite(e)};
    }
    // Reached only when the call returned normally; the failure is non-fatal and the pair gives
    // the caller something to compare.
    ADD_FAILURE() << "no exception";
    return {0, ""};
  }

  atat::AttributeRegistry registry;
  std::vector<std::unique_ptr<atat::Attribute<double>>> owned;
};

// A null channel and "" name the same session-wide key, and case is ignored even beyond ASCII: the
// UTF-8 "Straße" is found as "STRASSE". An unknown channel, or a known id with no attribute, is
// not found.
TEST_F(RegistryTest, ChannelKeysAreCaselessAndNullIsTheEmptyChannel) {
  auto& sessionWide = add(1250001, nullptr);
  auto& channel = add(1250001, "Chan0");
  auto& straße = add(1250001,
                     "Stra\xC3\x9F"
                     "e");

  EXPECT_EQ(registry.getAttribute(1250001, nullptr), &sessionWide);
  EXPECT_EQ(registry.getAttribute(1250001, ""), &sessionWide);
  EXPECT_EQ(registry.getAttribute(1250001, "CHAN0"), &channel);
  EXPECT_EQ(registry.getAttribute(1250001, "chan0"), &channel);
  EXPECT_EQ(registry.getAttribute(1250001, "STRASSE"), &straße);
  EXPECT_TRUE(registry.hasAttribute(1250001, "cHaN0"));
  EXPECT_FALSE(registry.hasAttribute(1250001, "chan1"));
  EXPECT_FALSE(registry.hasAttribute(1250002, nullptr));
}

// The refused duplicate raises kInternal naming the channel as the refused call spelt it, and the
// first attribute stays reachable under both spellings.
TEST_F(RegistryTest, DuplicateDifferingOnlyInCaseIsRefusedLeavingTheFirstIntact) {
  auto& first = add(1250003, "Chan0");
  atat::Attribute<double> second(1250003, "CHAN0", false, 0.0, nullptr, nullptr, nullptr);

  const auto result = raised([&] { registry.addAttribute(second); });

  EXPECT_EQ(result.first, kInternal);
  EXPECT_EQ(
      result.second,
      expectedElaboration("errorInternalError",
                          idItem(1250003) + "," + channelItem("CHAN0") + "," +
                              commentItem("The attribute id was already added to the attribute registry.")));
  EXPECT_EQ(registry.getAttribute(1250003, "chan0"), &first);
  EXPECT_EQ(registry.getAttribute(1250003, "CHAN0"), &first);
}

TEST_F(RegistryTest, IdsOrderAsUnsignedNumbers) {
  // Ids with the top bit set sort after every positive id: a signed order would lose them.
  const std::int32_t ids[] = {5, static_cast<std::int32_t>(0x80000001u), 1, -1, 0x7FFFFFFF, 0};
  for (std::int32_t id : ids) add(id, "ch");
  for (std::int32_t id : ids) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(registry.hasAttribute(id, "CH"));
    EXPECT_EQ(registry.getAttribute(id, "ch")->getId(), id);
  }
  // Recorder logs its id each time the registry asks whether it is dirty. Every one answers false,
  // so the registry asks all of them and the log holds the full visiting order: 0 up to
  // 0x7FFFFFFF, then the ids with the top bit set, which is the unsigned order.
  std::vector<std::int32_t> visited;
  class Recorder : public atat::Attribute<double> {
   public:
    Recorder(std::int32_t id, std::vector<std::int32_t>* log)
        : atat::Attribute<double>(id, "zz", false, 0.0, nullptr, nullptr, nullptr), log_(log) {}
    bool isDirty() const override {
      log_->push_back(getId());
      return false;
    }

   private:
    std::vector<std::int32_t>* log_;
  };
  atat::AttributeRegistry ordered(kNotFound, kWrongType, kInternal);
  std::vector<std::unique_ptr<Recorder>> recorders;
  for (std::int32_t id : ids) {
    recorders.push_back(std::make_unique<Recorder>(id, &visited));
    ordered.addAttribute(*recorders.back());
  }
  EXPECT_FALSE(ordered.isDirty());
  EXPECT_EQ(visited,
            (std::vector<std::int32_t>{0, 1, 5, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000001u), -1}));
}

// Each error names the id and channel as requested, and the channel item is left out for a null or
// empty channel. A typed lookup with the wrong type raises kWrongType, while the stored double
// type passes.
TEST_F(RegistryTest, LookupErrorsNameTheRequestedIdAndChannel) {
  add(1250005, nullptr);
  add(1250006, "Chan1");
  struct Row {
    const char* name;
    std::int32_t id;
    const char* channel;
    bool typed;  // through getPublicAPIAttribute<int>
    std::int32_t code;
    std::string elaboration;
  };
  const Row rows[] = {
      {"NotFoundSessionWide", 1250099, nullptr, false, kNotFound,
       expectedElaboration("errorAttributeNotFound", idItem(1250099))},
      {"NotFoundChannel", 1250005, "Chan3", false, kNotFound,
       expectedElaboration("errorAttributeNotFound", idItem(1250005) + "," + channelItem("Chan3"))},
      {"TypedNotFound", 1250099, "", true, kNotFound,
       expectedElaboration("errorAttributeNotFound", idItem(1250099))},
      {"WrongType", 1250005, nullptr, true, kWrongType,
       expectedElaboration("errorWrongAttributeType", idItem(1250005))},
      {"WrongTypeChannelAsRequested", 1250005, "", true, kWrongType,
       expectedElaboration("errorWrongAttributeType", idItem(1250005))},
      {"WrongTypeChannelInTheRequestedCase", 1250006, "CHAN1", true, kWrongType,
       expectedElaboration("errorWrongAttributeType", idItem(1250006) + "," + channelItem("CHAN1"))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto result = raised([&] {
      if (row.typed) {
        registry.getPublicAPIAttribute<int>(row.id, row.channel);
      } else {
        registry.getAttribute(row.id, row.channel);
      }
    });
    EXPECT_EQ(result.first, row.code);
    EXPECT_EQ(result.second, row.elaboration);
  }
  EXPECT_NO_THROW(registry.getPublicAPIAttribute<double>(1250005, nullptr));
}

// A second removal of the same attribute raises kInternal and leaves the other channel of that id
// registered.
TEST_F(RegistryTest, RemovingTwiceIsRefusedAndLeavesTheTable) {
  auto& a = add(1250007, "ch1");
  auto& b = add(1250007, "ch2");
  registry.removeAttribute(a);
  EXPECT_FALSE(registry.hasAttribute(1250007, "ch1"));

  const auto result = raised([&] { registry.removeAttribute(a); });

  EXPECT_EQ(result.first, kInternal);
  EXPECT_EQ(result.second,
            expectedElaboration("errorInternalError",
                                idItem(1250007) + "," + channelItem("ch1") + "," +
                                    commentItem("Trying to remove an attribute that was not registered.")));
  EXPECT_EQ(registry.getAttribute(1250007, "CH2"), &b);
}

// A different object with the same id and a channel differing only in case removes the registered
// entry.
TEST_F(RegistryTest, RemovalMatchesByKeyNotByPointer) {
  add(1250008, "ch1");
  atat::Attribute<double> sameKey(1250008, "CH1", false, 0.0, nullptr, nullptr, nullptr);
  registry.removeAttribute(sameKey);
  EXPECT_FALSE(registry.hasAttribute(1250008, "ch1"));
}

// The registry is dirty when any attribute is, and setting its flag sets every attribute's flag.
TEST_F(RegistryTest, DirtyFlagStandsForAllAttributes) {
  EXPECT_FALSE(registry.isDirty());
  registry.setDirty(true);  // empty: nothing to do
  auto& a = add(1, nullptr);
  auto& b = add(2, "c");
  EXPECT_FALSE(registry.isDirty());
  b.setDirty(true);
  EXPECT_TRUE(registry.isDirty());
  registry.setDirty(false);
  EXPECT_FALSE(a.isDirty());
  EXPECT_FALSE(b.isDirty());
  registry.setDirty(true);
  EXPECT_TRUE(a.isDirty());
  EXPECT_TRUE(b.isDirty());
  // Either attribute alone makes the registry dirty: the first as well as the last.
  registry.setDirty(false);
  a.setDirty(true);
  EXPECT_TRUE(registry.isDirty());
}

}  // namespace
