// The driver library's entry points, called through the shared library.
#include <gtest/gtest.h>

#include "ivi.h"
#include "wavex4410.h"

extern "C" ViStatus initialiseFromC(ViSession vi);

namespace {

constexpr ViStatus kLibraryInvalidSession = static_cast<ViStatus>(0xBFFA1190u);

TEST(DriverLibrary, InitialisationNeedsTheSessionsDriverObject) {
  ViSession vi = 0;
  ASSERT_EQ(Ivi_SpecificDriverNew("wavex4410", "Simulate=1", &vi), 0);
  // The attribute that carries the driver object is missing: the engine's error comes back as it is.
  EXPECT_LT(initialiseFromC(vi), 0);
  Ivi_ClearErrorInfo(vi);
  ASSERT_EQ(Ivi_AddAttributeViAddr(vi, 1100111, "WAVEX_ATTR_CPP_CLASS_PTR", nullptr, 0x18, nullptr, nullptr),
            0);
  EXPECT_EQ(initialiseFromC(vi), kLibraryInvalidSession);
  ViStatus primary = 0;
  ViStatus secondary = 0;
  char elaboration[256];
  Ivi_GetErrorInfo(vi, &primary, &secondary, elaboration);
  EXPECT_EQ(primary, kLibraryInvalidSession);
  Ivi_Dispose(vi);
}

}  // namespace
