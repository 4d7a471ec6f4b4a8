// Choice builders: an attribute's desired value, or a text node, against a list of allowed values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atat/ranges/ActuallyNullRange.h"
#include "dsi/builders/NonAttributeVectorChoiceBuilder.h"
#include "dsi/builders/VectorChoiceBuilder.h"
#include "midt/DependencyAttribute.h"
#include "midt/GraphTestSupport.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "support/zuerr/Exception.h"
#include "dsi/builders/SettableNode.h"
#include "zusdo/types/Enumerations.h"

namespace {

using midt_test::usageItem;

using dsi_test::Node;

// The elaboration of the refusal, or "accepted".
std::string outcome(midt::RootNode& root) {
  // resolve runs the root's builders. A refusal arrives as a zuerr::Exception whose code must be
  // the one checked here, and its text is returned as midt_test::withShortFileNoLine renders it,
  // so that it compares with refusal().
  try {
    root.resolve();
    return "accepted";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0010u), e.status.code);
    return midt_test::withShortFileNoLine(e.status.text);
  }
}

std::string refusal(const std::string& file, const std::string& items) {
  // Builds the expected text from the status expression, written as text, together with the
  // builder's header and the usage items, for comparison with outcome().
  return midt_test::raised("(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", file, 0, items);
}

// The type entry that a usage item carries for an enumeration attribute: the attribute's id, with
// int32_t as the value type.
std::string enumType(int id) {
  return "{\"type\":\"enum\",\"id\":" + std::to_string(id) + ",\"value_type\":\"int32_t\"}";
}

class ChoiceBuilders : public ::testing::Test {
 protected:
  // The fixture makes a fresh registry for each test, so attributes created in one test do not
  // carry over to another.
  atat::AttributeRegistry registry = midt_test::makeRegistry();
};

TEST_F(ChoiceBuilders, EnumerationOutsideTheListIsRefusedWithTheList) {
  // A coupling attribute on channel "2" whose desired value starts at 1.
  midt::DependencyAttribute<zusdo::VerticalCoupling> coupling(1250003, "2", registry,
                                                              zusdo::VerticalCoupling(1), nullptr, nullptr);
  Node<std::vector<zusdo::VerticalCoupling> > allowed(
      "Allowed Couplings", {zusdo::VerticalCoupling(0), zusdo::VerticalCoupling(1)});
  Node<zusdo::VerticalCoupling> setting("coupling setting", zusdo::VerticalCoupling(1));
  midt::RootNode root("Verify Root Node");
  // The builder checks the attribute's desired value against allowed and writes an accepted value
  // to setting.
  auto* builder = new dsi::VectorChoiceBuilder<zusdo::VerticalCoupling>(&root.getDependency(), coupling,
                                                                        allowed, setting);
  root.addBuilder(builder);
  EXPECT_EQ("VectorChoiceBuilder", builder->getName());
  // The desired value 0 is in {0, 1}, so it is accepted and copied into setting.
  coupling.getAttribute().setValue(zusdo::VerticalCoupling(0));
  EXPECT_EQ("accepted", outcome(root));
  EXPECT_EQ(zusdo::VerticalCoupling(0), setting.get());
  // The attribute's own coerced value is not the builder's to write.
  coupling.getAttribute().writeCoerced(zusdo::VerticalCoupling(1));
  // 2 is outside the list. The refusal names the attribute, its channel, the value and the valid
  // values, in that order.
  coupling.getAttribute().setValue(zusdo::VerticalCoupling(2));
  EXPECT_EQ(refusal("builders/VectorChoiceBuilder.h",
                    usageItem("kUsageTypeAttributeIdentifier", "1250003", "\"uint32_t\"") + "," +
                        usageItem("kUsageTypeChannelName", "\"2\"", "\"string\"") + "," +
                        usageItem("kUsageTypeInvalidValue", "2", enumType(1250003)) + "," +
                        usageItem("kUsageTypeValidValues", "[0,1]", enumType(1250003))),
            outcome(root));
  // A refusal writes nothing, so setting keeps the 0 from the earlier pass.
  EXPECT_EQ(zusdo::VerticalCoupling(0), setting.get());
}

TEST_F(ChoiceBuilders, ListsOfTheOtherEnumerations) {
  // With a null channel name, the refusal carries no channel item.
  midt::DependencyAttribute<zusdo::AcquisitionType> acquisition(1250101, nullptr, registry,
                                                                zusdo::AcquisitionType(0), nullptr, nullptr);
  Node<std::vector<zusdo::AcquisitionType> > allowedTypes("Allowed AcquisitionTypes",
                                                          {zusdo::AcquisitionType(0)});
  midt::DependencyAttribute<zusdo::FetchDataType> dataType(1150502, nullptr, registry,
                                                           zusdo::FetchDataType(2), nullptr, nullptr);
  Node<std::vector<zusdo::FetchDataType> > allowedData(
      "Allowed FetchDataType",
      {zusdo::FetchDataType(1), zusdo::FetchDataType(2), zusdo::FetchDataType(4), zusdo::FetchDataType(8)});
  Node<zusdo::FetchDataType> fetchType("Fetch Data Type", zusdo::FetchDataType(2));
  midt::RootNode verify("Verify Root Node"), fetch("Fetch Root Node");
  // The attribute is also the builder's output here, so an accepted value is written as the
  // attribute's coerced value.
  verify.addBuilder(new dsi::VectorChoiceBuilder<zusdo::AcquisitionType>(&verify.getDependency(), acquisition,
                                                                         allowedTypes, acquisition));
  fetch.addBuilder(new dsi::VectorChoiceBuilder<zusdo::FetchDataType>(&fetch.getDependency(), dataType,
                                                                      allowedData, fetchType));

  acquisition.getAttribute().setValue(zusdo::AcquisitionType(1001));
  EXPECT_EQ(refusal("builders/VectorChoiceBuilder.h",
                    usageItem("kUsageTypeAttributeIdentifier", "1250101", "\"uint32_t\"") + "," +
                        usageItem("kUsageTypeInvalidValue", "1001", enumType(1250101)) + "," +
                        usageItem("kUsageTypeValidValues", "[0]", enumType(1250101))),
            outcome(verify));
  // 3 is not in {1, 2, 4, 8}; the 8 set afterwards passes and reaches fetchType.
  dataType.getAttribute().setValue(zusdo::FetchDataType(3));
  EXPECT_EQ(refusal("builders/VectorChoiceBuilder.h",
                    usageItem("kUsageTypeAttributeIdentifier", "1150502", "\"uint32_t\"") + "," +
                        usageItem("kUsageTypeInvalidValue", "3", enumType(1150502)) + "," +
                        usageItem("kUsageTypeValidValues", "[1,2,4,8]", enumType(1150502))),
            outcome(fetch));
  dataType.getAttribute().setValue(zusdo::FetchDataType(8));
  EXPECT_EQ("accepted", outcome(fetch));
  EXPECT_EQ(zusdo::FetchDataType(8), fetchType.get());

  // A builder that checks an attribute may write the attribute's own coerced value.
  acquisition.getAttribute().setValue(zusdo::AcquisitionType(0));
  // On resolve, the coerced value 1002 is overwritten with the accepted desired value 0.
  acquisition.getAttribute().writeCoerced(zusdo::AcquisitionType(1002));
  EXPECT_EQ("accepted", outcome(verify));
  EXPECT_EQ(zusdo::AcquisitionType(0), acquisition.getAttribute().readCoerced());
}

TEST_F(ChoiceBuilders, EmptyListAllowsEveryValue) {
  midt::DependencyAttribute<zusdo::TriggerCoupling> coupling(1250014, nullptr, registry,
                                                             zusdo::TriggerCoupling(1), nullptr, nullptr);
  // An empty list refuses nothing, so 77 passes through unchanged.
  Node<std::vector<zusdo::TriggerCoupling> > allowed("Allowed TriggerCouplings", {});
  Node<zusdo::TriggerCoupling> setting("Trigger Coupling", zusdo::TriggerCoupling(1));
  midt::RootNode root("Verify Root Node");
  root.addBuilder(new dsi::VectorChoiceBuilder<zusdo::TriggerCoupling>(&root.getDependency(), coupling,
                                                                       allowed, setting));
  coupling.getAttribute().setValue(zusdo::TriggerCoupling(77));
  EXPECT_EQ("accepted", outcome(root));
  EXPECT_EQ(zusdo::TriggerCoupling(77), setting.get());
}

TEST_F(ChoiceBuilders, DoubleChoiceWritesTheDesiredValueItself) {
  // An impedance attribute on channel "0" whose desired value starts at 1e6.
  midt::DependencyAttribute<double> impedance(1250103, "0", registry, 1e6, &zusdo::actuallyNullRange<double>,
                                              nullptr, nullptr);
  Node<std::vector<double> > allowed("Allowed Impedances", {50.0, 1e6});
  Node<double> setting("impedance setting", 0.0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(new dsi::VectorChoiceBuilder<double>(&root.getDependency(), impedance, allowed, setting));
  // A value a tiny distance from 50.0 is accepted, and setting receives the desired value itself
  // rather than the list entry, as the next two checks show.
  impedance.getAttribute().setValue(50.0000000000001);
  EXPECT_EQ("accepted", outcome(root));
  EXPECT_EQ(50.0000000000001, setting.get());
  EXPECT_NE(50.0, setting.get());
  // 50.00000001 is already too far from 50.0, and NaN equals nothing, so all three values are
  // refused.
  for (double refused : {75.0, 50.00000001, std::numeric_limits<double>::quiet_NaN()}) {
    impedance.getAttribute().setValue(refused);
    EXPECT_NE("accepted", outcome(root)) << refused;
  }
  impedance.getAttribute().setValue(75.0);
  // Doubles appear in the refusal as quoted text typed "float"; for example, 75 appears as "75.0"
  // and 1e6 as "1.0e6".
  EXPECT_EQ(refusal("builders/VectorChoiceBuilder.h",
                    usageItem("kUsageTypeAttributeIdentifier", "1250103", "\"uint32_t\"") + "," +
                        usageItem("kUsageTypeChannelName", "\"0\"", "\"string\"") + "," +
                        usageItem("kUsageTypeInvalidValue", "\"75.0\"", "\"float\"") + "," +
                        usageItem("kUsageTypeValidValues", "[\"50.0\",\"1.0e6\"]", "\"float\"")),
            outcome(root));
  // The refused values leave the last accepted value in setting.
  EXPECT_EQ(50.0000000000001, setting.get());
}

TEST_F(ChoiceBuilders, TextChoiceIgnoresCaseAndKeepsTheRequestedCase) {
  Node<std::string> requested("Unqualified Trigger Source", "pfi0");
  // The requested text is compared with the list without regard to case, so "pfi0" matches "PFI0",
  // and the output keeps the requested spelling.
  Node<std::vector<std::string> > allowed("Allowed Trigger Sources", {"0", "PFI0", "VAL_IMMEDIATE"});
  Node<std::string> source("Trigger Source", "");
  midt::RootNode root("Verify Root Node");
  auto* builder = new dsi::NonAttributeVectorChoiceBuilder<std::string>(&root.getDependency(), requested,
                                                                        allowed, source);
  root.addBuilder(builder);
  EXPECT_EQ("NonAttributeVectorChoiceBuilder", builder->getName());
  EXPECT_EQ("accepted", outcome(root));
  EXPECT_EQ("pfi0", source.get());
  requested.set("PFI1");
  // With no attribute involved, the refusal holds only the value and the list.
  EXPECT_EQ(
      refusal("builders/NonAttributeVectorChoiceBuilder.h",
              usageItem("kUsageTypeInvalidValue", "\"PFI1\"", "\"string\"") + "," +
                  usageItem("kUsageTypeValidValues", "[\"0\",\"PFI0\",\"VAL_IMMEDIATE\"]", "\"string\"")),
      outcome(root));
  EXPECT_EQ("pfi0", source.get());
  // Emptying the list lets the previously refused "PFI1" through.
  allowed.set({});
  EXPECT_EQ("accepted", outcome(root));
  EXPECT_EQ("PFI1", source.get());
}

}  // namespace
