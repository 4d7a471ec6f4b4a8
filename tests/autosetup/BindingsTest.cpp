// The bindings of the two libraries that auto setup opens by name.
#include "autosetup/Bindings.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "autosetup/ModelDescriptor.h"
#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"

namespace {

// Reads one name per line and skips blank lines and lines starting with '#', so the committed
// names files may carry comments. A file that cannot be opened fails the check but still returns
// an empty list, so the comparison that follows fails as well.
std::vector<std::string> namesInFile(const char* path) {
  std::ifstream file(path);
  EXPECT_TRUE(file.good()) << path;
  std::vector<std::string> names;
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

// Finds the symbol name in the status's JSON text under zudynlib_debug, then zudynlib_symbol. The
// string is sized by the length the call reports, so no terminator is relied on.
std::string missingSymbol(const zuerr::Status& status) {
  std::size_t length = 0;
  const char* name =
      jsonz_getString(jsonz_findMember(jsonz_findMember(status.jsonText(), "zudynlib_debug"), "zudynlib_symbol"), "",
                      &length);
  return std::string(name, length);
}

// Stringizes each name the wrapper's list macro passes in and adds a comma, so each braced vector
// holds the names in the macro's own order.
#define BINDINGS_TEST_NAME(name) #name,
const std::vector<std::string> kWavexBindingNames = {WAVEX_WRAPPER_NAMES(BINDINGS_TEST_NAME)};
const std::vector<std::string> kIviBindingNames = {IVI_WRAPPER_NAMES(BINDINGS_TEST_NAME)};
#undef BINDINGS_TEST_NAME

// The lists beside the stand-ins are the ones the stand-ins are checked against.
TEST(Bindings, NameListsAreTheCommittedOnes) {
  EXPECT_EQ(kWavexBindingNames, namesInFile(WAVEX_NAMES_FILE));
  EXPECT_EQ(kIviBindingNames, namesInFile(IVI_ENGINE_NAMES_FILE));
  // These counts pin the sizes of both lists, so adding or dropping a binding means updating the
  // names file and these numbers together.
  EXPECT_EQ(kWavexBindingNames.size(), 187u);
  EXPECT_EQ(kIviBindingNames.size(), 234u);
}

TEST(Bindings, EngineBindingResolvesEveryNameAndForwards) {
  void* library = dlopen(IVI_ENGINE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(library, nullptr);
  ivi_wrapper::IVILibrary engine;
  // Before entry points are loaded, no pointer is resolved.
  EXPECT_FALSE(engine.has_Ivi_ReadInstrData());
  zuerr::Status status;
  ivi_wrapper::loadEntryPoints(library, engine.entryPoints(), &status, "", "");
  EXPECT_EQ(status.code, 0) << status.jsonText();
  EXPECT_TRUE(engine.complete());
  EXPECT_TRUE(engine.has_Ivi_WriteInstrData() && engine.has_Ivi_ReadInstrData());
  zuivi::ViInt32 entries = 0;
  // The 0x7794 default range table has eight rows, which ModelDescriptorTest also checks row by
  // row.
  EXPECT_EQ(engine.Ivi_GetRangeTableNumEntries(wavexautosetup::findModelDescriptor(0x7794)->defaultRanges, &entries),
            0);
  EXPECT_EQ(entries, 8);
}

// A name missing from the library leaves its pointer null and the others resolved; the first
// missing name is the one the status reports.
TEST(Bindings, MissingNamesAreReportedAndTheOthersResolved) {
  void* library = dlopen(IVI_ENGINE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(library, nullptr);
  ivi_wrapper::IVILibrary engine;
  zuerr::Status status;
  // A suffix makes every name but none missing: the first one is reported.
  ivi_wrapper::loadEntryPoints(library, engine.entryPoints(), &status, "", "_x");
  EXPECT_EQ(status.code, -52005);
  EXPECT_EQ(missingSymbol(status), "Ivi_SpecificDriverNew_x");
  // Under the suffix this name is missing too, so its has_ query stays false.
  EXPECT_FALSE(engine.has_Ivi_SetErrorInfo());

  wavex_wrapper::WavexLibrary driver;
  zuerr::Status driverStatus;
  // The driver's names are looked up in the engine library, which lacks them, so the first wavex
  // name is the one reported.
  wavex_wrapper::loadEntryPoints(library, driver.entryPoints(), &driverStatus, "", "");
  EXPECT_EQ(driverStatus.code, -52005);
  EXPECT_EQ(missingSymbol(driverStatus), "wavex_init");
  EXPECT_FALSE(driver.complete());
}

TEST(Bindings, StatusHoldingAnErrorResolvesNothing) {
  void* library = dlopen(IVI_ENGINE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ivi_wrapper::IVILibrary engine;
  zuerr::Status status;
  // An error already held in the status makes loadEntryPoints skip every lookup and keep the code
  // as it was.
  status.setCode(-1);
  ivi_wrapper::loadEntryPoints(library, engine.entryPoints(), &status, "", "");
  EXPECT_EQ(status.code, -1);
  EXPECT_FALSE(engine.has_Ivi_SpecificDriverNew());
  EXPECT_FALSE(engine.has_IviScope_DisableUnusedExtensions());
}

}  // namespace
