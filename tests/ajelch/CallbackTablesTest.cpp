/*
 * Tests the C-style function tables that expose the ajelch callback objects, the adaptor that
 * turns a table back into an object, and the adaptor factory. Every entry is driven through
 * EntryCase lambdas over file-level recording fakes. A null status or an already-failed status
 * yields zero without touching the object, while a positive code (a warning) does not stop the
 * call. A null object is reported as an invalid parameter that names its source file. The adaptor
 * test sends each attribute operation through AttributeControllerFunctions and checks that it
 * arrives at the target. The factory test checks that the handler gets the own controller and then
 * one controller per table, in order, and that malformed arrays are refused before the handler
 * runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ajelch/zuAJELFunction.h"
#include "tests/ajelch/TandoFakes.h"

namespace {

using ajelch_test::RecordingAttributeController;
using ajelch_test::RecordingController;
using ajelch_test::RecordingDriverClient;

// name feeds SCOPED_TRACE; call returns a double so that bool, real and 64-bit results can all be
// checked against zero the same way.
struct EntryCase {
  const char* name;
  // Calls one entry with the object (possibly null) and the status; returns what it returned.
  std::function<double(bool withObject, zuerr::Status*)> call;
};

// File-level so the capture-free lambdas in entryCases can reach them; each case clears their logs
// before it runs.
RecordingAttributeController attributes;
RecordingController controller;
RecordingDriverClient driverClient;

std::vector<EntryCase> entryCases() {
  using namespace ajelch;
  return {
      {"hasAttribute",
       [](bool with, zuerr::Status* s) {
         // A bool result becomes 1.0 or 0.0, so true from the fake is nonzero.
         return AttributeControllerFunctions.hasAttribute(with ? &attributes : nullptr, "", 1, s) ? 1.0 : 0.0;
       }},
      {"getAttributeViReal64",
       [](bool with, zuerr::Status* s) {
         return AttributeControllerFunctions.getAttributeViReal64(with ? &attributes : nullptr, "", 1, s);
       }},
      {"getAttributeViUInt64",
       [](bool with, zuerr::Status* s) {
         // The fake's 1 << 40 is exactly representable as a double, so the conversion cannot turn
         // it into zero.
         return static_cast<double>(
             AttributeControllerFunctions.getAttributeViUInt64(with ? &attributes : nullptr, "", 1, s));
       }},
      {"isAcquisitionDone",
       [](bool with, zuerr::Status* s) {
         return ControllerFunctions.isAcquisitionDone(with ? &controller : nullptr, s) ? 1.0 : 0.0;
       }},
      {"measureSyncTiming",
       [](bool with, zuerr::Status* s) {
         return DriverClientFunctions.measureSyncTiming(with ? &driverClient : nullptr, 0, 0, 0, s);
       }},
  };
}

TEST(CallbackTables, AnEntryWithoutStatusOrAfterAnErrorReturnsZeroWithoutCallingTheObject) {
  for (const EntryCase& c : entryCases()) {
    SCOPED_TRACE(c.name);
    attributes.calls.clear();
    controller.calls.clear();
    driverClient.calls.clear();
    // A null status must yield zero even though the object is present.
    EXPECT_EQ(0.0, c.call(true, nullptr));
    zuerr::Status failed;
    // A negative code counts as a failure: the entry returns zero, keeps the code at -1 and
    // records nothing on any fake.
    failed.setCode(-1);
    EXPECT_EQ(0.0, c.call(true, &failed));
    EXPECT_EQ(-1, failed.code);
    EXPECT_TRUE(attributes.calls.empty() && controller.calls.empty() && driverClient.calls.empty());

    zuerr::Status warned;
    // A positive code is a warning: each fake's value (1, 2.5, 2^40, 1 or 1.5e-9) comes through
    // nonzero.
    warned.setCode(5);
    EXPECT_NE(0.0, c.call(true, &warned)) << "a warning does not stop an entry";
  }
}

TEST(CallbackTables, AnEntryWithoutObjectReportsAnInvalidParameter) {
  for (const EntryCase& c : entryCases()) {
    SCOPED_TRACE(c.name);
    zuerr::Status status;
    // A null object sets -52005, and the JSON names the file that raised it, so the error is
    // reported by the entry itself.
    EXPECT_EQ(0.0, c.call(false, &status));
    EXPECT_EQ(-52005, status.code);
    EXPECT_NE(nullptr, std::strstr(status.jsonText(), R"("file":"ajelch/zuAJELFunction.cpp")"));
  }
}

// Receiver callback whose context is a std::string; it appends exactly length bytes, so the text
// need not end in a null character.
void appendString(void* context, const char* value, std::uint32_t length, zuerr::Status*) {
  static_cast<std::string*>(context)->append(value, length);
}
// Appends each value by its own length followed by ';', so the fake's {"a", "bc"} with lengths {1,
// 2} gives "a;bc;".
void appendList(void* context, const char* const* values, std::uint32_t count, const std::uint32_t* lengths,
                zuerr::Status*) {
  for (std::uint32_t i = 0; i < count; ++i)
    static_cast<std::string*>(context)->append(values[i], lengths[i]) += ';';
}

// Through a table and back: an adaptor over the session's own table reaches the object.
TEST(CallbackTables, TheAdaptorForwardsEveryOperationToTheTableWithItsContext) {
  // Each adaptor call goes into the table together with the target as context, and from there into
  // the target's override.
  RecordingAttributeController target;
  ajelch::AJELFunctionsToTandoAttributeControllerAdaptor adaptor(&target,
                                                                 &ajelch::AttributeControllerFunctions);
  zuerr::Status status;
  bool present = false;
  adaptor.hasAttribute("", 1, &present, &status);
  adaptor.setAttributeViBoolean("", 2, true, &status);
  adaptor.setAttributeViReal64("", 3, 1.0, &status);
  adaptor.setAttributeViInt32("", 4, 9, &status);
  adaptor.setAttributeViUInt32("", 5, 1, &status);
  adaptor.setAttributeViUInt64("", 6, 1, &status);
  adaptor.setAttributeViString("", 7, "x", &status);
  const char* list[] = {"a"};
  adaptor.setAttributeViStringList("", 8, list, 1, &status);
  bool b = false;
  double d = 0;
  std::int32_t i = 0;
  std::uint32_t u = 0;
  std::uint64_t u64 = 0;
  adaptor.getAttributeViBoolean("", 9, &b, &status);
  adaptor.getAttributeViReal64("", 10, &d, &status);
  adaptor.getAttributeViInt32("", 11, &i, &status);
  adaptor.getAttributeViUInt32("", 12, &u, &status);
  adaptor.getAttributeViUInt64("", 13, &u64, &status);
  std::string text, items;
  adaptor.getAttributeViString("", 14, &text, appendString, &status);
  adaptor.getAttributeViStringList("", 15, &items, appendList, &status);
  // The status is shared by all fifteen calls, so 0 here means none of them failed.
  EXPECT_EQ(0, status.code);
  EXPECT_EQ((std::vector<std::string>{"hasAttribute 1", "setBoolean 2", "setReal64 3", "setInt32 4",
                                      "setUInt32 5", "setUInt64 6", "setString 7", "setStringList 8",
                                      "getBoolean 9", "getReal64 10", "getInt32 11", "getUInt32 12",
                                      "getUInt64 13", "getString 14", "getStringList 15"}),
            target.calls);
  EXPECT_TRUE(present && b);
  EXPECT_EQ(2.5, d);
  EXPECT_EQ(9, i);
  EXPECT_EQ(7u, u);
  EXPECT_EQ(1ull << 40, u64);
  EXPECT_EQ("PFI0", text);
  EXPECT_EQ("a;bc;", items);
}

// Reads attribute 1 from the own controller and then from each of the n others in order, and
// returns 42 so a test can see the factory pass the handler's result through.
class RecordingGroupHandler : public ajelch::GroupAttributeHandler {
 public:
  int calls = 0;
  std::uint32_t count = 0;
  std::vector<std::int32_t> values;
  std::int32_t handle(ajelch::TandoAttributeController* own, std::uint32_t n,
                      ajelch::TandoAttributeController* const* others, std::uint32_t, std::uint32_t,
                      std::uint64_t, std::uint32_t, std::uint64_t, zuerr::Status* status) override {
    ++calls;
    count = n;
    std::int32_t value = 0;
    own->getAttributeViInt32("", 1, &value, status);
    values.push_back(value);
    for (std::uint32_t i = 0; i < n; ++i) {
      others[i]->getAttributeViInt32("", 1, &value, status);
      values.push_back(value);
    }
    return 42;
  }
};

TEST(CallbackTables, TheAdaptorFactoryHandsTheHandlerOneControllerPerTable) {
  RecordingGroupHandler handler;
  RecordingAttributeController own, first, second;
  // Distinct int32 values make the read order visible: {1, 2, 3} means own first, then the
  // contexts in array order.
  own.int32Value = 1;
  first.int32Value = 2;
  second.int32Value = 3;
  ajelch::TandoAttributeController* contexts[] = {&first, &second};
  const ajelch::AttributeControllerFunctionTable* tables[] = {&ajelch::AttributeControllerFunctions,
                                                              &ajelch::AttributeControllerFunctions};
  auto create = ajelch::AdaptorFactoryFunctions.createAdaptors;
  const auto* ownTable = &ajelch::AttributeControllerFunctions;

  zuerr::Status status;
  EXPECT_EQ(42, create(&handler, &own, ownTable, 2, contexts, tables, 0, 0, 0, 0, 0, &status));
  EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3}), handler.values);

  zuerr::Status empty;
  // Zero controllers with null arrays is accepted: the handler runs with n = 0 and the status
  // stays clean.
  EXPECT_EQ(42, create(&handler, &own, ownTable, 0, nullptr, nullptr, 0, 0, 0, 0, 0, &empty));
  EXPECT_EQ(0u, handler.count);
  EXPECT_EQ(0, empty.code);

  struct Refusal {
    const char* name;
    ajelch::TandoAttributeController* const* contexts;
    const ajelch::AttributeControllerFunctionTable* const* tables;
    const ajelch::AttributeControllerFunctionTable* own;
  };
  const ajelch::AttributeControllerFunctionTable* withNull[] = {&ajelch::AttributeControllerFunctions,
                                                                nullptr};
  // Each malformed combination is refused with -52003 and returns 0 without calling the handler,
  // which leaves handler.calls at the 2 accepted calls.
  const Refusal refusals[] = {{"no contexts", nullptr, tables, ownTable},
                              {"no tables", contexts, nullptr, ownTable},
                              {"a null table", contexts, withNull, ownTable},
                              {"no own table", contexts, tables, nullptr}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    zuerr::Status refused;
    EXPECT_EQ(0, create(&handler, &own, r.own, 2, r.contexts, r.tables, 0, 0, 0, 0, 0, &refused));
    EXPECT_EQ(-52003, refused.code);
  }
  EXPECT_EQ(2, handler.calls);
  // With no status at all, the factory returns 0.
  EXPECT_EQ(0, create(&handler, &own, ownTable, 0, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr));
}

}  // namespace
