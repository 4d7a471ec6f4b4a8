// Through the shared library: a refusal reaches the engine's error information of session 0,
// rendered by the driver's translator, which the translator manager supplies. A status that carries no items has no dynamic part
// to render; it reaches the engine with its code's own description.
#include <gtest/gtest.h>

#include <vector>

#include "support/iviengine/IviEngine.h"
#include "wavex4410_aux.h"

namespace {

std::string elaboration(zuivi::ViSession vi) {
  const zuivi::ViStatus needed = zuivi::Ivi_GetAttributeViString(vi, "", 1050103, 0, 0, nullptr);
  std::vector<char> text(static_cast<std::size_t>(needed > 0 ? needed : 1), '\0');
  if (needed > 0) zuivi::Ivi_GetAttributeViString(vi, "", 1050103, 0, needed, text.data());
  return text.data();
}

TEST(AuxLibraryReport, AnUnknownHandleIsRenderedByTheLibrarysTranslator) {
  zuivi::Ivi_ClearErrorInfo(0);
  EXPECT_EQ(wavex4410_aux_Close(4242), static_cast<std::int32_t>(0xBFFA1190u));
  zuivi::ViInt32 primary = 0;
  zuivi::Ivi_GetAttributeViInt32(0, "", 1050101, 0, &primary);
  EXPECT_EQ(primary, static_cast<std::int32_t>(0xBFFA1190u));
  EXPECT_EQ(elaboration(0), "The session handle is not valid. The session may already have been closed.");
}

TEST(AuxLibraryReport, AnEngineErrorIsRenderedByTheLibrarysTranslator) {
  zuivi::ViSession vi = 0;
  ASSERT_EQ(zuivi::Ivi_SpecificDriverNew("wavex4410", "", &vi), 0);
  zuivi::Ivi_ClearErrorInfo(0);
  // No product-code attribute: the engine refuses the read.
  EXPECT_EQ(wavex4410_aux_Initialize(vi), static_cast<std::int32_t>(0xBFFA000Cu));
  EXPECT_EQ(elaboration(0), "The specified property does not exist for this session or channel.");
  zuivi::Ivi_Dispose(vi);
  zuivi::Ivi_ClearErrorInfo(0);
}

}  // namespace
