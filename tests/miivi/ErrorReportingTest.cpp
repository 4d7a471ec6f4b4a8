// From the exception in flight to the returned status and the engine's error information.
#include "miivi/ErrorReporting.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "MiiviTestSupport.h"
#include "miivi/IviWrapper.h"
#include "miivi/Raise.h"

namespace {

// Renders a fixed text, or fails.
struct FixedMxl : miivi::MxlWrapper {
  std::string text;
  bool fail = false;
  std::int32_t flagsSeen = 0;
  void translateStatus(const zuerr::Status*, std::int32_t, std::int32_t flags, zuhtl::String* out,
                       zuerr::Status* error) override {
    // The flags are recorded before the failure check, so failing calls are captured as well.
    flagsSeen = flags;
    if (fail) {
      // A failing call sets only the error status and leaves out untouched.
      error->setCode(-52006);
      return;
    }
    zuerr::Status ignored;
    *out = zuhtl::String(text.c_str(), &ignored);
  }
};

// Code and elaboration of the status an exception becomes.
template <typename E>
std::pair<std::int32_t, std::string> translated(const E& exception) {
  // The exception is thrown and caught here because translateException reads the exception in
  // flight, so it works only inside a catch handler.
  zuerr::Status status;
  try {
    throw exception;
  } catch (...) {
    miivi::translateException(&status);
  }
  return {status.code, status.jsonText()};
}

TEST(ErrorReporting, StandardExceptionsBecomeStatusesWithTheirText) {
  // bad_alloc and runtime_error become different codes, each with its own error constant in the
  // JSON.
  const auto [memoryCode, m] = translated(std::bad_alloc());
  EXPECT_EQ(memoryCode, static_cast<std::int32_t>(0xBFFA0056u));
  EXPECT_NE(m.find("\"error_constant\":\"Errors::outOfMemoryError\""), std::string::npos);
  EXPECT_NE(m.find("\"component\":\"wavex4410_aux\""), std::string::npos);
  EXPECT_NE(m.find("\"std_exception_what\":\"std::bad_alloc\""), std::string::npos);
  const auto [runtimeCode, r] = translated(std::runtime_error("broken \"here\""));
  EXPECT_EQ(runtimeCode, static_cast<std::int32_t>(0xBFFA0000u));
  EXPECT_NE(r.find("\"error_constant\":\"Errors::internalSoftwareError\""), std::string::npos);
  // Quotes in what() are escaped in the JSON: broken "here" is stored as broken \"here\".
  EXPECT_NE(r.find("\"std_exception_what\":\"broken \\\"here\\\"\""), std::string::npos);
  // A status built from a standard exception carries no translator field.
  EXPECT_EQ(r.find("translator"), std::string::npos);
}

TEST(ErrorReporting, ARaisedStatusIsTakenOver) {
  zuerr::Status status;
  try {
    // A raised status keeps its own code, -5 here, and its comment, with no remapping.
    miivi::Raise(-5, ZUERR_CONSTANT_SITE(code)).comment("x").raise();
  } catch (...) {
    miivi::translateException(&status);
  }
  EXPECT_EQ(status.code, -5);
  EXPECT_NE(std::string(status.jsonText()).find("{\"type\":\"comment\",\"comment\":\"x\"}"), std::string::npos);
}

TEST(ErrorReporting, LongTextsAreMarkedAtTheirEndOfRoomAndKeptWhole) {
  miivi_test::EngineSession engine;
  const struct {
    std::size_t length;
    bool marked;
  } rows[] = {{1021, false}, {1022, false}, {1023, true}, {1500, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.length);
    zuivi::Ivi_ClearErrorInfo(engine.vi());
    FixedMxl mxl;
    // The repeating a-to-z pattern makes any shifted or lost character show up in the comparison.
    for (std::size_t i = 0; i < row.length; ++i) mxl.text += static_cast<char>('a' + i % 26);
    zuerr::Status status;
    miivi::IviWrapper wrapper(engine.vi());
    try {
      throw std::runtime_error("x");
    } catch (...) {
      miivi::reportErrorToIvi(&status, &wrapper, &mxl, 0, 0x40000000);
    }
    // The caller's 0x40000000 reaches the translator with 0xA added.
    EXPECT_EQ(mxl.flagsSeen, 0x4000000A);
    const miivi_test::ErrorInfo info = miivi_test::errorInfo(engine.vi());
    EXPECT_EQ(info.primary, static_cast<std::int32_t>(0xBFFA0000u));
    // The secondary is left at 0 for a translated exception.
    EXPECT_EQ(info.secondary, 0);
    std::string expected = mxl.text;
    if (row.marked) expected.replace(1020, 3, "...");
    EXPECT_EQ(info.elaboration, expected);
  }
}

TEST(ErrorReporting, AFailingTranslatorLeavesTheFixedText) {
  miivi_test::EngineSession engine;
  FixedMxl mxl;
  mxl.fail = true;
  zuerr::Status status;
  miivi::IviWrapper wrapper(engine.vi());
  try {
    miivi::Raise(-7, ZUERR_CONSTANT_SITE(code)).raise();
  } catch (...) {
    miivi::reportErrorToIvi(&status, &wrapper, &mxl, 0, 0x40000000);
  }
  // A failing translator still leaves the status code at the raised -7.
  EXPECT_EQ(status.code, -7);
  const miivi_test::ErrorInfo info = miivi_test::errorInfo(engine.vi());
  EXPECT_EQ(info.primary, -7);
  // The fallback here ends with a full stop, unlike the accessor's message fallback.
  EXPECT_EQ(info.elaboration, "Could not retrieve error description.");
}

// Renders nothing for the dynamic part and "described" for the code's own text, or fails there.
struct StaticOnlyMxl : miivi::MxlWrapper {
  bool failStatic = false;
  std::vector<std::int32_t> flagsSeen;
  void translateStatus(const zuerr::Status*, std::int32_t, std::int32_t flags, zuhtl::String* out,
                       zuerr::Status* error) override {
    flagsSeen.push_back(flags);
    zuerr::Status ignored;
    *out = zuhtl::String("", &ignored);
    // Only calls carrying bit 0x1 get a description; any other call renders empty.
    if ((flags & 0x1) == 0) return;
    if (failStatic) {
      error->setCode(-52006);
      return;
    }
    *out = zuhtl::String("described", &ignored);
  }
};

TEST(ErrorReporting, AStatusWithoutItemsIsReportedWithItsCodesDescription) {
  for (const bool failStatic : {false, true}) {
    SCOPED_TRACE(failStatic);
    miivi_test::EngineSession engine;
    StaticOnlyMxl mxl;
    mxl.failStatic = failStatic;
    zuerr::Status status;
    miivi::IviWrapper wrapper(engine.vi());
    try {
      miivi::Raise(-7, ZUERR_CONSTANT_SITE(code)).raise();
    } catch (...) {
      miivi::reportErrorToIvi(&status, &wrapper, &mxl, 0, 0x40000000);
    }
    // The first translation comes back empty, so a second call asks for the code's own description
    // with flags 0x40000001. If that call fails as well, the fixed text is stored.
    EXPECT_EQ(mxl.flagsSeen, (std::vector<std::int32_t>{0x4000000A, 0x40000001}));
    EXPECT_EQ(miivi_test::errorInfo(engine.vi()).elaboration,
              failStatic ? "Could not retrieve error description." : "described");
  }
}

}  // namespace
