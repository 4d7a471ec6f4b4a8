// Attributes by id and channel as the value types of the device API, over a registry of plain
// attributes.
#include <gtest/gtest.h>

#include <boost/thread/barrier.hpp>
#include <boost/thread/tss.hpp>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "atat/attributes/Attribute.h"
#include "atat/attributes/NotSettable.h"
#include "atat/session/Session.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/session/TypedAttributeAccess.h"
#include "zusdo/types/Enumerations.h"

namespace {

// The codes the tests expect to be thrown, given as unsigned bit patterns cast to int32_t.
constexpr std::int32_t kNotFound = static_cast<std::int32_t>(0xBFFA000Cu);
constexpr std::int32_t kReadOnly = static_cast<std::int32_t>(0xBFFA000Du);
constexpr std::int32_t kBadOption = static_cast<std::int32_t>(0xBFFA000Fu);
constexpr std::int32_t kWrongType = static_cast<std::int32_t>(0xBFFA0014u);

// Doubles above 10 are cut to 10.
class CutAtTen : public atat::Range<double> {
 public:
  // Used as the range of attribute 1150001: a desired 12.5 reads back as 10.0 only when the
  // current value is read.
  double coerce(const double& desired) const override { return desired > 10.0 ? 10.0 : desired; }
  bool isEqual(const double& a, const double& b) const override { return a == b; }
};

// Counts the reads that would verify the session.
class CountingGetter : public atat::Getter<double> {
 public:
  void beforeGet(iattr::AttributeInterface<double>&) override {}
  // Only get counts, so verifies tells how many reads went past the stored desired or default
  // value.
  void get(iattr::AttributeInterface<double>&) override { ++verifies; }
  int verifies = 0;
};

struct FakeSession : atat::Session {
  // The registry receives the error codes for a missing id, a wrong type and an internal failure.
  // The range, getter and read-only guard are owned here and lent to attributes by raw pointer. Id
  // 1150003 is registered twice, on channels "" and "1" with different values, and 1150002 only on
  // channel "0".
  FakeSession()
      : registry(zusdo::kErrorAttributeNotFound, zusdo::kErrorWrongAttributeType, zusdo::kErrorInternal),
        range(new CutAtTen),
        getter(new CountingGetter),
        readOnly(new atat::NotSettable<std::int64_t>(kReadOnly)) {
    add(new atat::Attribute<double>(1150001, "", false, 1.0, range.get(), getter.get(), nullptr));
    add(new atat::Attribute<double>(1150002, "0", false, 2.0, nullptr, nullptr, nullptr));
    add(new atat::Attribute<bool>(1150003, "", false, true, nullptr, nullptr, nullptr));
    add(new atat::Attribute<bool>(1150003, "1", false, false, nullptr, nullptr, nullptr));
    add(new atat::Attribute<zusdo::TriggerType>(1250012, "", false, zusdo::kTriggerTypeEdge, nullptr, nullptr,
                                                nullptr));
    add(new atat::Attribute<std::int64_t>(1150004, "", false, 64, nullptr, nullptr, readOnly.get()));
    add(new atat::Attribute<std::string>(1050004, "", false, "text", nullptr, nullptr, nullptr));
    add(new atat::Attribute<unsigned int>(1150005, "", false, 5u, nullptr, nullptr, nullptr));
  }
  ~FakeSession() override {
    // Removing each attribute first leaves the registry no reference to them when the vector,
    // declared after it and so destroyed before it, frees them.
    for (auto& a : attributes) registry.removeAttribute(*a);
  }
  const char* getResourceName() const override { return "dev"; }
  // Lets a test write into the calling thread's status directly.
  boost::thread_specific_ptr<zuerr::Status>& threadStatusSlot() noexcept { return threadStatus; }

  void add(iattr::AttributeBaseInterface* attribute) {
    // The vector owns the attribute; the registry only refers to it.
    attributes.emplace_back(attribute);
    registry.addAttribute(*attribute);
  }

  atat::AttributeRegistry registry;
  std::unique_ptr<CutAtTen> range;
  std::unique_ptr<CountingGetter> getter;
  std::unique_ptr<atat::NotSettable<std::int64_t>> readOnly;
  std::vector<std::unique_ptr<iattr::AttributeBaseInterface>> attributes;
  boost::thread_specific_ptr<zuerr::Status> threadStatus;
};

std::string withoutSite(const char* text) {
  // The file and line of the throwing site change with the source, so they are cut out before
  // texts are compared.
  static const std::regex site("\"file\":\"[^\"]*\",\"line\":[0-9]+,");
  return std::regex_replace(std::string(text), site, "");
}

// Builds the expected JSON elaboration of a failure; items go into ordered_data as given.
std::string elaboration(const std::string& constant, const std::string& items) {
  return "{\"error_constant\":\"" + constant +
         "\",\"component\":\"zu4410api\",\"translator\":\"mxlator_zu4410API\",\"translator_info\":"
         "{\"is_debug\":\"0\",\"version\":1,\"ordered_data\":[" +
         items + "]}}";
}

std::string idItem(std::uint32_t id) {
  return "{\"type\":\"usage\",\"usage\":\"kUsageTypeAttributeIdentifier\",\"value\":" + std::to_string(id) +
         ",\"value_type\":\"uint32_t\"}";
}

std::string channelItem(const std::string& channel) {
  // Begins with a comma because it always follows an idItem in ordered_data.
  return ",{\"type\":\"usage\",\"usage\":\"kUsageTypeChannelName\",\"value\":\"" + channel +
         "\",\"value_type\":\"string\"}";
}

// The code and elaboration of what the call throws; {0, ""} when it does not.
template <class Call>
std::pair<std::int32_t, std::string> failureOf(Call&& call) {
  try {
    call();
  } catch (const zuerr::Exception& e) {
    return {e.status.code, withoutSite(e.status.jsonText())};
  }
  return {0, ""};
}

TEST(TypedAttributeAccess, ChecksComeInOrderExistenceOptionsTypeGetter) {
  FakeSession s;
  struct Case {
    const char* name;
    std::int32_t id;
    const char* channel;
    std::int32_t options;
    std::int32_t code;
    std::string text;
  };
  // Id 1 does not exist, so its bad option 7 is never looked at. For 1150003 the option is checked
  // before the type, and that failure names no id. The rest are type failures: bool, the
  // enumeration with options 2, and unsigned int are all refused as int, and a channel adds its
  // own item after the id.
  const Case cases[] = {
      {"missing with a bad option", 1, "", 7, kNotFound, ""},
      {"bad option before the type", 1150003, "", 7, kBadOption,
       elaboration("zusdo::kErrorInvalidOption", "")},
      {"boolean through int32", 1150003, "", 0, kWrongType,
       elaboration("errorWrongAttributeType", idItem(1150003))},
      {"with its channel", 1150003, "1", 1, kWrongType,
       elaboration("errorWrongAttributeType", idItem(1150003) + channelItem("1"))},
      {"enumeration default", 1250012, nullptr, 2, kWrongType,
       elaboration("errorWrongAttributeType", idItem(1250012))},
      {"unsigned int", 1150005, "", 0, kWrongType, elaboration("errorWrongAttributeType", idItem(1150005))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t value = -1;
    const auto failure = failureOf([&] { zusdo::getAttribute<int>(s, c.id, c.channel, c.options, value); });
    EXPECT_EQ(c.code, failure.first);
    if (!c.text.empty()) {
      EXPECT_EQ(c.text, failure.second);
    }
    // A failure leaves the output value as it was.
    EXPECT_EQ(-1, value);
  }
  // None of the failing reads got as far as the getter.
  EXPECT_EQ(0, s.getter->verifies);
}

TEST(TypedAttributeAccess, OptionsReadTheCurrentDesiredOrDefaultValue) {
  FakeSession s;
  // The null channel reaches the same attribute as "", and 12.5 is kept as given as the desired
  // value.
  zusdo::setAttribute<double>(s, 1150001, nullptr, 12.5);
  double value = 0;
  zusdo::getAttribute<double>(s, 1150001, "", zusdo::kReadDesired, value);
  EXPECT_EQ(12.5, value);
  zusdo::getAttribute<double>(s, 1150001, "", zusdo::kReadDefault, value);
  EXPECT_EQ(1.0, value);
  EXPECT_EQ(0, s.getter->verifies);
  // Reading the current value runs the getter once and applies the range, which cuts 12.5 to 10.0.
  zusdo::getAttribute<double>(s, 1150001, "", zusdo::kReadCurrent, value);
  EXPECT_EQ(10.0, value);
  EXPECT_EQ(1, s.getter->verifies);
}

TEST(TypedAttributeAccess, EnumerationsTravelAsInt32) {
  FakeSession s;
  int value = 0;
  // The TriggerType attribute is read and written through int without a type failure.
  zusdo::getAttribute<int>(s, 1250012, "", zusdo::kReadCurrent, value);
  EXPECT_EQ(zusdo::kTriggerTypeEdge, value);
  zusdo::setAttribute<int>(s, 1250012, "", zusdo::kTriggerTypeImmediate);
  zusdo::getAttribute<int>(s, 1250012, "", zusdo::kReadDesired, value);
  EXPECT_EQ(zusdo::kTriggerTypeImmediate, value);
}

TEST(TypedAttributeAccess, ChannelsAddressTheirOwnAttributes) {
  FakeSession s;
  double value = 0;
  // 1150002 exists only on channel "0"; an empty and a null channel both miss it.
  EXPECT_EQ(kNotFound, failureOf([&] { zusdo::getAttribute<double>(s, 1150002, "", 0, value); }).first);
  EXPECT_EQ(kNotFound, failureOf([&] { zusdo::getAttribute<double>(s, 1150002, nullptr, 0, value); }).first);
  zusdo::getAttribute<double>(s, 1150002, "0", 0, value);
  EXPECT_EQ(2.0, value);
  bool flag = false;
  // Of the two bool attributes with this id, the null channel reaches the one on "" (true) and "1"
  // reaches the other (false).
  zusdo::getAttribute<bool>(s, 1150003, nullptr, 0, flag);
  EXPECT_TRUE(flag);
  zusdo::getAttribute<bool>(s, 1150003, "1", 0, flag);
  EXPECT_FALSE(flag);
  std::string text;
  zusdo::getAttribute<std::string>(s, 1050004, "", 2, text);
  EXPECT_EQ("text", text);
}

TEST(TypedAttributeAccess, SettersRefuseWrongTypesAndReadOnlyAttributes) {
  FakeSession s;
  // The NotSettable guard refuses the write, and the stored 64 stays.
  EXPECT_EQ(kReadOnly, failureOf([&] { zusdo::setAttribute<long>(s, 1150004, "", 9); }).first);
  long value = 0;
  zusdo::getAttribute<long>(s, 1150004, "", 0, value);
  EXPECT_EQ(64, value);
  // Setting a double on the bool attribute of channel "1" fails with the same elaboration as a
  // wrong-typed read.
  const auto wrong = failureOf([&] { zusdo::setAttribute<double>(s, 1150003, "1", 1.0); });
  EXPECT_EQ(kWrongType, wrong.first);
  EXPECT_EQ(elaboration("errorWrongAttributeType", idItem(1150003) + channelItem("1")), wrong.second);
  EXPECT_EQ(kNotFound, failureOf([&] { zusdo::setAttribute<double>(s, 42, "", 1.0); }).first);
  // Every failure left the session mutex free.
  EXPECT_TRUE(s.getMutex().try_lock());
  s.getMutex().unlock();
}

TEST(TypedAttributeAccess, TheErrorContextBelongsToTheCallingThread) {
  FakeSession s;
  // With no status created for this thread, merging returns 0.
  EXPECT_EQ(0, zusdo::mergeThreadStatus(s, nullptr));
  boost::barrier both(2);
  std::int32_t codes[2] = {0, 0};
  zuerr::Status records[2];
  auto call = [&](int i, std::int32_t warning) {
    zusdo::clearThreadStatus(s);
    // The first wait makes both threads clear their contexts before either writes; the second
    // makes both write before either merges, so a shared context would show the other thread's
    // code.
    both.wait();
    s.threadStatusSlot()->setCode(warning);
    both.wait();
    codes[i] = zusdo::mergeThreadStatus(s, &records[i]);
  };
  std::thread a(call, 0, 11);
  std::thread b(call, 1, 22);
  a.join();
  b.join();
  EXPECT_EQ(11, codes[0]);
  EXPECT_EQ(22, codes[1]);
  EXPECT_EQ(11, records[0].code);
  EXPECT_EQ(22, records[1].code);
  // A context cleared again starts empty; merging it into nothing only ends it.
  zusdo::clearThreadStatus(s);
  s.threadStatusSlot()->setCode(-3);
  zusdo::clearThreadStatus(s);
  // Clearing again replaced the context holding -3 with an empty one, so merging returns 0, leaves
  // records[0] at 11 and removes the context from the slot.
  EXPECT_EQ(0, zusdo::mergeThreadStatus(s, &records[0]));
  EXPECT_EQ(11, records[0].code);
  EXPECT_EQ(nullptr, s.threadStatusSlot().get());
}

}  // namespace
