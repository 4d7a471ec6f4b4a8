// Reading the engine's error information back as described text.
#include "miivi/ErrorAccessor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "MiiviTestSupport.h"
#include "miivi/ErrorReporting.h"
#include "miivi/IviWrapper.h"
#include "support/zuerr/Exception.h"

namespace {

// The codes are written as unsigned hex and cast, so each is a negative int32. The parameter test
// adds a position to kParameterBase to build its secondaries.
constexpr std::int32_t kPrimary = static_cast<std::int32_t>(0xBFFA0010u);
constexpr std::int32_t kSecondary = static_cast<std::int32_t>(0xBFFA0020u);
constexpr std::int32_t kParameterBase = static_cast<std::int32_t>(0xBFFC0000u);

// Describes a code as "<code in hex>" and records what it was asked; fails on request.
struct CodeNamingMxl : miivi::MxlWrapper {
  bool fail = false;
  std::int32_t flagsSeen = 0;
  std::string translatorSeen;
  void translateStatus(const zuerr::Status* status, std::int32_t, std::int32_t flags, zuhtl::String* out,
                       zuerr::Status* error) override {
    flagsSeen = flags;
    // A status may carry no JSON text; an empty string is stored then.
    translatorSeen = status->jsonText() != nullptr ? status->jsonText() : "";
    if (fail) {
      // On failure, only the error status is set and the output string is left untouched, which is
      // the case the accessor must survive.
      error->setCode(-52006);
      return;
    }
    char text[16];
    // Eight uppercase hex digits, so kPrimary becomes "BFFA0010". The unsigned cast keeps %08X
    // from meeting a negative int.
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(status->code));
    zuerr::Status ignored;
    *out = zuhtl::String(text, &ignored);
  }
};

// SetUp wraps the engine session's handle, and the accessor describes codes through mxl_. Members
// are destroyed in reverse order, so the wrapper goes before the engine session it wraps.
class ErrorAccessorTest : public ::testing::Test {
 protected:
  void SetUp() override { wrapper_ = std::make_unique<miivi::IviWrapper>(engine_.vi()); }
  void record(std::int32_t primary, std::int32_t secondary, const char* elaboration) {
    // Clearing first means each record starts from a single error, with nothing left from an
    // earlier row.
    zuivi::Ivi_ClearErrorInfo(engine_.vi());
    zuivi::Ivi_SetErrorInfo(engine_.vi(), 1, primary, secondary, elaboration);
  }
  // Both accessor calls take the same arguments; only the clearing variant removes the error once
  // it is read.
  std::int32_t read(bool clearing, bool skip, std::int32_t* code, std::int32_t size, char* buffer) {
    return clearing ? accessor_.getError(0, wrapper_.get(), skip, code, size, buffer, 0)
                    : accessor_.getErrorWithoutClearing(0, wrapper_.get(), skip, code, size, buffer, 0);
  }

  miivi_test::EngineSession engine_;
  std::unique_ptr<miivi::IviWrapper> wrapper_;
  CodeNamingMxl mxl_;
  miivi::ErrorAccessor accessor_{&mxl_};
};

// A capacity of 6 holds five characters plus the terminator. "abc" followed by "defg" keeps
// "abcde" and drops "fg", and once the buffer is full, further appends change nothing.
// Construction writes the terminator at once, so the 'x' fill is never visible.
TEST(FixedTextBuffer, KeepsWhatFitsBelowItsCapacityAndStaysTerminated) {
  char data[6];
  std::memset(data, 'x', sizeof data);
  miivi::FixedTextBuffer text(data, sizeof data);
  EXPECT_STREQ(data, "");
  text.append("abc");
  text.append("");
  EXPECT_EQ(text.length(), 3u);
  text.append("defg");
  EXPECT_STREQ(data, "abcde");
  EXPECT_EQ(text.length(), 5u);
  text.append("h");
  EXPECT_STREQ(data, "abcde");

  char one[1] = {'x'};
  // A one-byte buffer has room only for the terminator, so the append leaves just '\0'.
  miivi::FixedTextBuffer none(one, 1);
  none.append("a");
  EXPECT_EQ(one[0], '\0');
}

TEST_F(ErrorAccessorTest, DescribesBothCodesAndTheElaborationAndClearsOnlyOnARead) {
  // Primary description, a blank line, secondary description, a blank line, then the elaboration:
  // 8 + 2 + 8 + 2 + 3 = 23 characters.
  const std::string expected = "BFFA0010\n\nBFFA0020\n\nwhy";
  for (const bool clearing : {true, false}) {
    SCOPED_TRACE(clearing);
    record(kPrimary, kSecondary, "why");
    // A size query with null pointers keeps the error.
    EXPECT_EQ(read(clearing, false, nullptr, 0, nullptr), static_cast<std::int32_t>(expected.size() + 1));
    EXPECT_EQ(miivi_test::errorInfo(engine_.vi()).primary, kPrimary);
    char buffer[64];
    std::int32_t code = 0;
    // A read into a buffer that fits answers 0 and writes the primary code to the out parameter.
    EXPECT_EQ(read(clearing, false, &code, sizeof buffer, buffer), 0);
    EXPECT_EQ(code, kPrimary);
    EXPECT_EQ(std::string(buffer), expected);
    // The description request sets bit 0x1 in the translator flags.
    EXPECT_EQ(mxl_.flagsSeen & 0x1, 0x1);
    // The status handed to the translator carries the translator's name in its JSON.
    EXPECT_NE(mxl_.translatorSeen.find("mxlator_wavex"), std::string::npos);
    const miivi_test::ErrorInfo after = miivi_test::errorInfo(engine_.vi());
    // Only the clearing read leaves the error cleared, with a zero primary and an empty
    // elaboration.
    EXPECT_EQ(after.primary, clearing ? 0 : kPrimary);
    EXPECT_EQ(after.elaboration, clearing ? "" : "why");
  }
}

// Parts are joined with a blank line only between those present. A primary code alone gives just
// its description, and an elaboration alone gives just its text.
TEST_F(ErrorAccessorTest, PartsThatAreMissingLeaveNoEmptyParagraphs) {
  const struct {
    std::int32_t primary, secondary;
    const char* elaboration;
    const char* text;
  } rows[] = {
      {kPrimary, 0, "", "BFFA0010"},
      {0, kSecondary, "", "BFFA0020"},
      {0, 0, "only", "only"},
      {kPrimary, 0, "why", "BFFA0010\n\nwhy"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    record(row.primary, row.secondary, row.elaboration);
    char buffer[64];
    std::int32_t code = -1;
    EXPECT_EQ(read(true, false, &code, sizeof buffer, buffer), 0);
    EXPECT_EQ(std::string(buffer), row.text);
    // The out parameter receives the primary code even when it is 0.
    EXPECT_EQ(code, row.primary);
  }
  // No error at all: the size query answers 0.
  zuivi::Ivi_ClearErrorInfo(engine_.vi());
  // With no error at all, the answer is 0 rather than 1 for a lone terminator.
  EXPECT_EQ(read(true, false, nullptr, 0, nullptr), 0);
}

// The secondary is kParameterBase plus a position, so position 9 gives "BFFC0009". Only positions
// 1 to 9 are dropped, and only when skip is asked for; positions 0 and 10 are always described.
TEST_F(ErrorAccessorTest, ParameterPositionSecondariesOneToNineAreSkippedOnRequest) {
  const struct {
    std::int32_t position;
    bool skippable;
  } rows[] = {{0, false}, {1, true}, {9, true}, {10, false}};
  for (const auto& row : rows) {
    for (const bool skip : {true, false}) {
      SCOPED_TRACE(::testing::Message() << row.position << (skip ? " skip" : " keep"));
      record(kPrimary, kParameterBase + row.position, "");
      char buffer[64];
      std::int32_t code = 0;
      // A non-clearing read leaves the recorded error in place for the next loop pass.
      read(false, skip, &code, sizeof buffer, buffer);
      // A described secondary follows a blank line and starts with BFFC, which is how its presence
      // is detected.
      const bool described = std::string(buffer).find("\n\nBFFC") != std::string::npos;
      EXPECT_EQ(described, !(skip && row.skippable));
    }
  }
}

// Five bytes hold four characters and the terminator, so only "BFFA" of the description fits. The
// call still succeeds and reports the code.
TEST_F(ErrorAccessorTest, AShortBufferGetsWhatFits) {
  record(kPrimary, 0, "why");
  char buffer[5];
  std::int32_t code = 0;
  EXPECT_EQ(read(true, false, &code, sizeof buffer, buffer), 0);
  EXPECT_STREQ(buffer, "BFFA");
  EXPECT_EQ(code, kPrimary);
}

// A null code or a null buffer with a size of 8 is refused with 0xBFFA0058. A negative size is
// refused with 0xBFFA0010.
TEST_F(ErrorAccessorTest, BadOutParametersAreRefused) {
  const struct {
    bool nullCode, nullBuffer;
    std::int32_t size;
    std::uint32_t refusal;
  } rows[] = {{true, false, 8, 0xBFFA0058u}, {false, true, 8, 0xBFFA0058u}, {false, false, -1, 0xBFFA0010u}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.refusal);
    record(kPrimary, 0, "why");
    char buffer[8];
    std::int32_t code = 0;
    try {
      read(true, false, row.nullCode ? nullptr : &code, row.size, row.nullBuffer ? nullptr : buffer);
      ADD_FAILURE() << "no refusal";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(e.status.code, static_cast<std::int32_t>(row.refusal));
    }
    // A refused call leaves the recorded error as it was.
    EXPECT_EQ(miivi_test::errorInfo(engine_.vi()).primary, kPrimary);
  }
  try {
    // A null message pointer is refused with the same code as a null out parameter.
    accessor_.getErrorMessage(0, kPrimary, nullptr, 0);
    ADD_FAILURE() << "no refusal";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, static_cast<std::int32_t>(0xBFFA0058u));
    const std::string json = e.status.jsonText();
    // The refusal's JSON carries the constant's expression text and the comment attached to it.
    EXPECT_NE(json.find("(((-2147483647L-1) + 0x3FFA0000L) + 0x58)"), std::string::npos);
    EXPECT_NE(json.find("{\"type\":\"comment\",\"comment\":\"Null parameter received.\"}"), std::string::npos);
  }
}

TEST_F(ErrorAccessorTest, AMessageIsTheCodesDescriptionOrTheFixedTextWithoutFullStop) {
  char message[256];
  // A message is only the code's translated description, with no secondary or elaboration added.
  accessor_.getErrorMessage(0, kPrimary, message, 0);
  EXPECT_STREQ(message, "BFFA0010");
  mxl_.fail = true;
  accessor_.getErrorMessage(0, kPrimary, message, 0);
  // When the translator fails, the message falls back to a fixed text, here without a full stop.
  EXPECT_STREQ(message, "Could not retrieve error description");
}

TEST(ErrorAccessorNullSession, ReadsTheThreadsErrorWithoutASessionAndOnlyTheOneAskedFor) {
  CodeNamingMxl mxl;
  miivi::ErrorAccessor accessor(&mxl);
  miivi::IviWrapperFactory factory;
  char buffer[64];

  std::strcpy(buffer, "untouched");
  zuivi::Ivi_SetErrorInfo(0, 1, kPrimary, 0, "why");
  // Asking for code 0 writes nothing and leaves the thread's error where it is.
  accessor.getNullSessionError(0, &factory, 0, sizeof buffer, buffer, 0);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(miivi_test::errorInfo(0).primary, kPrimary);

  // Asking for the stored primary code writes its description and elaboration, then clears the
  // thread's error.
  accessor.getNullSessionError(0, &factory, kPrimary, sizeof buffer, buffer, 0);
  EXPECT_STREQ(buffer, "BFFA0010\n\nwhy");
  EXPECT_EQ(miivi_test::errorInfo(0).primary, 0);

  zuivi::Ivi_SetErrorInfo(0, 1, kSecondary, 0, "other");
  // When the stored error has a different code, the buffer is set to an empty string.
  accessor.getNullSessionError(0, &factory, kPrimary, sizeof buffer, buffer, 0);
  EXPECT_STREQ(buffer, "");
  // Null buffer with a size, and a negative size, return quietly.
  accessor.getNullSessionError(0, &factory, kPrimary, sizeof buffer, nullptr, 0);
  accessor.getNullSessionError(0, &factory, kPrimary, -1, buffer, 0);
  // Clearing the thread-level error keeps it from leaking into later tests.
  zuivi::Ivi_ClearErrorInfo(0);
}

TEST(ErrorAccessorNullSession, TheProcessWideAccessorIsThere) {
  zuivi::Ivi_ClearErrorInfo(0);
  miivi::IviWrapper wrapper(0);
  // The process-wide accessor answers the size query with 0 when no error is recorded.
  EXPECT_EQ(miivi::processErrorAccessor().getError(0, &wrapper, true, nullptr, 0, nullptr, 0), 0);
}

}  // namespace
