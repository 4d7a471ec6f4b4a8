// Attribute terminal values, route terminal names, terminal lists and the published qualified
// names of the device.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "midt/ConstNode.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/expert/TerminalNames.h"

namespace {

TEST(TerminalNames, AttributeValuesMapToRouteTerminals) {
  // The matches are exact and case-sensitive. PFI covers only 0 to 7, so VAL_PFI_8 passes through
  // unchanged. The TTL and VOKA values map to PXI_Trig lines. ECL0 and ECL1 share the lines of
  // TTL5 and TTL6, while VAL_ECL2 has no mapping. A leading blank defeats any match.
  const std::pair<const char*, const char*> cases[] = {
      {"VAL_IMMEDIATE", ""},
      {"VAL_NO_SOURCE", ""},
      {"", ""},
      {"VAL_PFI_0", "PFI0"},
      {"VAL_PFI_7", "PFI7"},
      {"VAL_PFI_8", "VAL_PFI_8"},
      {"VAL_AUX_0_PFI_2", "AUX0/PFI2"},
      {"VAL_VOKA_3", "PXI_Trig3"},
      {"VAL_TTL0", "PXI_Trig0"},
      {"VAL_TTL4", "PXI_Trig4"},
      {"VAL_VOKA_5", "PXI_Trig5"},
      {"VAL_TTL5", "PXI_Trig5"},
      {"VAL_ECL0", "PXI_Trig5"},
      {"VAL_TTL6", "PXI_Trig6"},
      {"VAL_ECL1", "PXI_Trig6"},
      {"VAL_VOKA_7", "PXI_Trig7"},
      {"VAL_TTL7", "PXI_Trig7"},
      {"VAL_ECL2", "VAL_ECL2"},
      {"VAL_PXI_STAR", "PXI_Star"},
      {"val_pfi_0", "val_pfi_0"},
      {"PFI0", "PFI0"},
      {" VAL_NO_SOURCE", " VAL_NO_SOURCE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(zusdo::routeTerminalFromValue(c.first), c.second);
    // A value counts as "no route" exactly when it maps to an empty terminal: the two immediate
    // values, the no-source values and the empty string.
    EXPECT_EQ(zusdo::isNoRouteTerminal(c.first), std::string(c.second).empty());
  }
}

TEST(TerminalNames, ListsSplitAtCommasWithoutNoRouteValues) {
  using List = std::vector<std::string>;
  // The result is sorted, not in list order. In "PFI0, PFI1" the entry " PFI1" starts with a
  // blank, which sorts before letters, so it comes first. Empty entries are dropped.
  const std::pair<const char*, List> cases[] = {
      {"PFI0,PFI1", {"PFI0", "PFI1"}},
      {"", {}},
      {",", {}},
      {"VAL_NO_SOURCE", {}},
      {"VAL_IMMEDIATE,VAL_NO_SOURCE", {}},
      {",,PFI2,", {"PFI2"}},
      // The first of two entries that differ in case stays, in either order.
      {"PFI0,pfi0", {"PFI0"}},
      {"pfi0,PFI0", {"pfi0"}},
      // Entries are not trimmed: a blank makes " VAL_NO_SOURCE" an ordinary entry.
      {"PFI0, PFI1", {" PFI1", "PFI0"}},
      {" VAL_NO_SOURCE", {" VAL_NO_SOURCE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const auto split = zusdo::splitTerminalList(c.first);
    EXPECT_EQ(List(split.begin(), split.end()), c.second);
  }
}

TEST(TerminalNames, QualifiedNamesTrimTheTerminalOnly) {
  // Blanks and tabs are trimmed from the terminal only; the device name is kept exactly as given.
  EXPECT_EQ(zusdo::qualifyTerminalName("Dev1", " \tPFI0 \t"), "/Dev1/PFI0");
  EXPECT_EQ(zusdo::qualifyTerminalName(" Dev 1", "ExportedSyncPulse"), "/ Dev 1/ExportedSyncPulse");
  EXPECT_EQ(zusdo::qualifyTerminalName("Dev1", ""), "/Dev1/");
  // A terminal that already starts with a slash is not treated specially, so the result contains a
  // double slash.
  EXPECT_EQ(zusdo::qualifyTerminalName("Dev1", "/Other/PFI0"), "/Dev1//Other/PFI0");
}

TEST(TerminalNames, ExportedTerminalNamesArePublishedInOrder) {
  midt::ConstNode<std::string> resource("IO Resource Descriptor", "PXI1Slot2");
  std::vector<std::unique_ptr<midt::IntermediateNode<std::string> > > outputs;
  for (int i = 0; i < 8; ++i) outputs.emplace_back(new midt::IntermediateNode<std::string>("out"));
  // The builder goes before the nodes it is bound to.
  midt::RootNode root("Verify Root Node");
  // One input, the resource descriptor, and eight outputs, written in the order they are passed.
  // The builder is added before resolve, so the resolve runs it.
  root.addBuilder(new zusdo::BuilderAdapter9<decltype(&zusdo::qualifyExportedTerminalNames)>(
      &root.getDependency(), resource, *outputs[0], *outputs[1], *outputs[2], *outputs[3], *outputs[4],
      *outputs[5], *outputs[6], *outputs[7], &zusdo::qualifyExportedTerminalNames));
  root.resolve();
  std::vector<std::string> written;
  for (const auto& output : outputs) written.push_back(output->getCoercedReader()->readCoerced());
  EXPECT_EQ(written,
            std::vector<std::string>({"/PXI1Slot2/ExportedStartTrigger", "/PXI1Slot2/ExportedAdvanceTrigger",
                                      "/PXI1Slot2/ExportedReferenceTrigger", "/PXI1Slot2/Done",
                                      "/PXI1Slot2/EndOfRecord", "/PXI1Slot2/ReadyForStart",
                                      "/PXI1Slot2/ReadyForAdvance", "/PXI1Slot2/ReadyForReference"}));
}

}  // namespace
