// The product's declarations link against the engine and call it.
#include <gtest/gtest.h>

#include "support/iviengine/IviEngine.h"

// A simulated session opened through the product's declarations must reach the engine: unknown
// attribute 42 reports invalid attribute, and parameter position 2 must give the status pinned
// below.
TEST(EngineDeclarations, ProductDeclarationsCallTheEngine) {
  zuivi::ViSession vi = 0;
  ASSERT_EQ(zuivi::Ivi_SpecificDriverNew("wavex4410", "Simulate=1", &vi), 0);
  EXPECT_EQ(zuivi::Ivi_Simulating(vi), zuivi::kViTrue);
  zuivi::ViInt32 flags = 0;
  EXPECT_EQ(zuivi::Ivi_GetAttributeFlags(vi, 42, &flags), zuivi::kErrorInvalidAttribute);
  EXPECT_EQ(zuivi::Ivi_Dispose(vi), 0);
  EXPECT_EQ(zuivi::Ivi_ParamPositionError(2), static_cast<zuivi::ViStatus>(0xBFFC0002u));
}
