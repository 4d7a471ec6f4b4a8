/*
 * Tests convertStatusToIviStatus, which turns a zuerr::Status (a code plus JSON) into the driver's
 * IVI status. It returns the mapped code, writes it back into the status and records it on the
 * session unless the session already holds an error. The recorded elaboration can start with a
 * device line from the session descriptor, followed by the status's translator items explained in
 * the session language. Also covered are elaboration texts looked up by id, the read callbacks for
 * unsupported attributes, and the table of attribute display names used in usage items.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuxlator/json1.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/utilities/AttributeDisplayNames.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace {

using drivertest::DriverTestSession;

// Converts an error that names channel "3" and answers the session's error elaboration.
std::string convertChannelError(DriverTestSession& session) {
  zuerr::Status status;
  status.setCode(static_cast<std::int32_t>(0xBFFA0012u));
  // The translator info opens ordered_data, and each elaboration item is appended there.
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(&status, "mxlator_wavex");
  zuerr::addElaborationStringItem(cursor, "kUsageTypeChannelName", "3");
  wavexsdi::convertStatusToIviStatus(session.vi(), &status);
  return session.takeError().elaboration;
}

TEST(StatusConversion, CodesMapIntoTheDriversRange) {
  struct Row {
    std::int32_t code;
    std::int32_t expected;
  };
  // Rows pair an input code with the expected result. A negative and a positive code both move
  // into the driver's range, 0xBFFA8117 is remapped, and 0xBFFA4009, 0xBFFF003C and 7 pass
  // unchanged.
  const Row rows[] = {
      {-52000, static_cast<std::int32_t>(0xBFFA9400u)},
      {52001, 0x3FFA9401},
      {static_cast<std::int32_t>(0xBFFA8117u), static_cast<std::int32_t>(0xBFFA2003u)},
      {static_cast<std::int32_t>(0xBFFA4009u), static_cast<std::int32_t>(0xBFFA4009u)},
      {static_cast<std::int32_t>(0xBFFF003Cu), static_cast<std::int32_t>(0xBFFF003Cu)},
      {7, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    DriverTestSession session;
    zuerr::Status status;
    status.setCode(row.code);
    EXPECT_EQ(wavexsdi::convertStatusToIviStatus(session.vi(), &status), row.expected);
    EXPECT_EQ(status.code, row.expected);
    EXPECT_EQ(session.takeError().primary, row.expected);
  }
}

TEST(StatusConversion, SuccessSetsNoErrorInformation) {
  DriverTestSession session;
  zuerr::Status status;
  // A zero code and a null status both return 0 and leave no error on the session.
  EXPECT_EQ(wavexsdi::convertStatusToIviStatus(session.vi(), &status), 0);
  EXPECT_EQ(wavexsdi::convertStatusToIviStatus(session.vi(), nullptr), 0);
  const auto info = session.takeError();
  EXPECT_EQ(info.primary, 0);
  EXPECT_EQ(info.elaboration, "");
}

// The session's error information keeps the first error, whether the engine or an earlier
// conversion recorded it; the later conversion still answers its own code.
TEST(StatusConversion, TheSessionsFirstErrorSurvivesALaterConversion) {
  constexpr std::int32_t kFirst = static_cast<std::int32_t>(0xBFFA0010u);
  constexpr std::int32_t kLater = static_cast<std::int32_t>(0xBFFA0012u);
  // Runs once with the first error set by an earlier conversion and once with it set directly on
  // the engine. Only the engine's case checks the elaboration, "the first".
  for (const bool firstConverted : {false, true}) {
    SCOPED_TRACE(firstConverted ? "first error converted" : "first error recorded by the engine");
    DriverTestSession session;
    if (firstConverted) {
      zuerr::Status first;
      first.setCode(kFirst);
      ASSERT_EQ(wavexsdi::convertStatusToIviStatus(session.vi(), &first), kFirst);
    } else {
      ASSERT_EQ(Ivi_SetErrorInfo(session.vi(), VI_FALSE, kFirst, 0, "the first"), 0);
    }
    zuerr::Status later;
    later.setCode(kLater);
    EXPECT_EQ(wavexsdi::convertStatusToIviStatus(session.vi(), &later), kLater);
    const auto info = session.takeError();
    EXPECT_EQ(info.primary, kFirst);
    if (!firstConverted) {
      EXPECT_EQ(info.elaboration, "the first");
    }
  }
}

TEST(StatusConversion, ForeignErrorIsWrappedWithTheOriginalNested) {
  struct Row {
    const char* json;
    const char* nested;
  };
  // A code with no translator info becomes 0xBFFA4001. The status JSON is replaced by file, line
  // and component, with the original JSON nested. An empty "{}" nests as just its code,
  // {"code":-1}.
  const Row rows[] = {
      {"{}", "{\"code\":-1}"},
      {"{\"code\":-1,\"api\":\"x\"}", "{\"code\":-1,\"api\":\"x\"}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.json);
    DriverTestSession session;
    zuerr::Status status;
    status.setCode(-1);
    status.setJson(row.json);
    EXPECT_EQ(wavexsdi::convertStatusToIviStatus(session.vi(), &status), static_cast<std::int32_t>(0xBFFA4001u));
    // The expected line is read back from the output itself, so the test does not depend on where
    // the error is raised.
    const char* line = jsonz_findMember(status.jsonText(), "line");
    ASSERT_NE(line, nullptr);
    const std::string expected = std::string("{\"file\":\"wavexSDI/utilities/StatusConversion.cpp\",\"line\":") +
                                 std::to_string(jsonz_getInt(line, 0, nullptr)) +
                                 ",\"component\":\"wavex4410\",\"nested_error\":[" + row.nested + "]}";
    EXPECT_EQ(std::string(status.jsonText()), expected);
    EXPECT_EQ(session.takeError().primary, static_cast<std::int32_t>(0xBFFA4001u));
  }
}

// The message explains the elaboration's items in the session's language; 7 is not a language.
TEST(StatusConversion, MessageFollowsTheSessionLanguage) {
  struct Row {
    std::int32_t language;
    const char* text;
  };
  // Language 2 gives the German label. The unknown 7 falls back to English, the same as 0.
  const Row rows[] = {{2, "Kanalname: 3"}, {7, "Channel Name: 3"}, {0, "Channel Name: 3"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    DriverTestSession session;
    session.setLanguage(row.language);
    const std::string text = convertChannelError(session);
    EXPECT_NE(text.find(row.text), std::string::npos) << text;
  }
}

TEST(StatusConversion, DeviceLineOnlyForAPlainDescriptor) {
  struct Row {
    const char* descriptor;
    bool line;
  };
  // A plain or empty descriptor puts a "Device: ..." first line before the items. A descriptor
  // with bytes beyond ASCII gets no device line, so the items start at offset 0.
  const Row rows[] = {{"PXI1Slot2", true}, {"", true}, {"Ger\xc3\xa4t", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.descriptor);
    DriverTestSession session;
    session.setDescriptor(row.descriptor);
    const std::string text = convertChannelError(session);
    const std::string message = "Channel Name: 3";
    if (row.line) {
      const std::size_t newline = text.find('\n');
      ASSERT_NE(newline, std::string::npos);
      EXPECT_NE(text.substr(0, newline).find(std::string("Device: ") + row.descriptor), std::string::npos)
          << text;
      EXPECT_EQ(text.find(message), newline + 1) << text;
    } else {
      EXPECT_EQ(text.find(message), 0u) << text;
    }
  }
}

TEST(StatusConversion, ElaborationIdsReadInTheSessionLanguage) {
  DriverTestSession session;
  zuhtl::String text;
  // Id 3227 reads in English by default and in German after setLanguage(2). Id 0 gives an empty
  // text with success.
  EXPECT_EQ(wavexsdi::getElaborationText(session.vi(), 3227, text), 0);
  EXPECT_STREQ(text.c_str(), "Channel list:");
  session.setLanguage(2);
  EXPECT_EQ(wavexsdi::getElaborationText(session.vi(), 3227, text), 0);
  EXPECT_STREQ(text.c_str(), "Kanalliste:");
  EXPECT_EQ(wavexsdi::getElaborationText(session.vi(), 0, text), 0);
  EXPECT_STREQ(text.c_str(), "");

  const std::int32_t invalid = static_cast<std::int32_t>(0xBFFA000Fu);
  // The session is still set to language 2, so id 3225's elaboration is recorded in German, along
  // with the given primary and secondary codes.
  EXPECT_EQ(wavexsdi::setErrorInfoWithElaboration(session.vi(), 0, invalid, IVI_ERROR_PARAMETER_BASE + 2, 3225), 0);
  const auto info = session.takeError();
  EXPECT_EQ(info.primary, invalid);
  EXPECT_EQ(info.secondary, IVI_ERROR_PARAMETER_BASE + 2);
  EXPECT_EQ(info.elaboration, "Gültige Namen:");
}

TEST(StatusConversion, UnsupportedAttributeReadNamesTheAttribute) {
  DriverTestSession session;
  // Both callbacks fail the read with 0xBFFA0012. The elaboration names the attribute id in hex,
  // e.g. 1150047 is 0x00118C5F.
  ASSERT_EQ(Ivi_AddAttributeViInt32(session.vi(), 1150047, "unsupported", 0, IVI_VAL_NEVER_CACHE,
                                    &wavexsdi::unsupportedAttributeReadCallback<zuivi::ViInt32>, nullptr, nullptr),
            0);
  ASSERT_EQ(Ivi_AddAttributeViString(session.vi(), 1150048, "unsupported text", "", IVI_VAL_NEVER_CACHE,
                                     &wavexsdi::unsupportedStringAttributeReadCallback, nullptr),
            0);
  ViInt32 value = 0;
  EXPECT_EQ(Ivi_GetAttributeViInt32(session.vi(), "", 1150047, 0, &value), static_cast<ViStatus>(0xBFFA0012u));
  auto info = session.takeError();
  EXPECT_EQ(info.primary, static_cast<ViStatus>(0xBFFA0012u));
  EXPECT_NE(info.elaboration.find("Property: 0x00118C5F"), std::string::npos) << info.elaboration;
  char text[16];
  EXPECT_EQ(Ivi_GetAttributeViString(session.vi(), "", 1150048, 0, sizeof text, text),
            static_cast<ViStatus>(0xBFFA0012u));
  info = session.takeError();
  EXPECT_NE(info.elaboration.find("Property: 0x00118C60"), std::string::npos) << info.elaboration;
}

TEST(AttributeDisplayNames, TableHasUniqueIdsAndAFallback) {
  std::size_t count = 0;
  const wavexsdi::AttributeDisplayName* rows = wavexsdi::attributeDisplayNames(&count);
  // The table has exactly 246 rows, and the set having as many entries proves that no id repeats.
  EXPECT_EQ(count, 246u);
  std::set<std::int32_t> ids;
  for (std::size_t i = 0; i < count; ++i) ids.insert(rows[i].id);
  EXPECT_EQ(ids.size(), count);
  EXPECT_STREQ(wavexsdi::getAttributeDisplayName(1150375), "FPGA Bitfile Path");
  EXPECT_STREQ(wavexsdi::getAttributeDisplayName(1250005), "Channel Enabled");
  EXPECT_STREQ(wavexsdi::getAttributeDisplayName(1150139), "Skeilon Enable");
  EXPECT_STREQ(wavexsdi::getAttributeDisplayName(1050515), "Class Specification Major Version");
  EXPECT_STREQ(wavexsdi::getAttributeDisplayName(1050516), "Class Specification Minor Version");
  // An id missing from the table gets "Not Available".
  EXPECT_STREQ(wavexsdi::getAttributeDisplayName(42), "Not Available");
}

TEST(AttributeDisplayNames, AttributeUsageItemsCarryTheName) {
  zuerr::Status status;
  status.setCode(-1);
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(&status, "mxlator_wavex");
  // Only the kUsageTypeAttributeId item gets the display name as its comment. The same number
  // under kUsageTypeValue gets none.
  wavexsdi::addAttributeUsageItem(cursor, "kUsageTypeAttributeId", 1150375);
  wavexsdi::addAttributeUsageItem(cursor, "kUsageTypeValue", 1150375);
  EXPECT_STREQ(status.jsonText(),
               "{\"translator\":\"mxlator_wavex\",\"translator_info\":{\"is_debug\":\"0\",\"version\":1,"
               "\"ordered_data\":[{\"type\":\"usage\",\"usage\":\"kUsageTypeAttributeId\",\"value\":1150375,"
               "\"value_type\":\"uint32_t\",\"comment\":\"FPGA Bitfile Path\"},{\"type\":\"usage\",\"usage\":"
               "\"kUsageTypeValue\",\"value\":1150375,\"value_type\":\"uint32_t\"}]}}");
}

}  // namespace
