/*
 * Checks how the system-API device retriever turns declared devices into device information: a
 * name that matches exactly one candidate is found, and any other outcome raises one not-found
 * error carrying the framework's own error. Each test first declares devices with writeDevices,
 * one device per line as key=value pairs, where a "fail.<key>=<code>" pair makes reading that
 * property fail with the given code. Lookups go through the process-wide retriever, and the
 * live-object count checks that every framework object a lookup opened was released again. Further
 * tests cover property fallbacks, instantiating the framework only once under concurrent first
 * use, and the conversion of narrow strings to wide ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"
#include "zuslid/deviceFinder/COMString.h"
#include "zuslid/deviceFinder/SystemAPIDeviceInformationRetriever.h"
#include "zuslid/deviceFinder/stringUtils.h"
#include "zusysapiStandIn.h"

namespace {

using zuslid::DeviceInformation;
using zuslid_test::writeDevices;

// The code that every failed name lookup raises, whatever error the framework itself gave.
constexpr std::int32_t kNotFound = static_cast<std::int32_t>(0xBFFA0060);

class DeviceInformationLookup : public zuslid_test::SessionFixture {
 protected:
  // Always goes through the shared, process-wide retriever, so every test exercises the same
  // instance that the library uses.
  DeviceInformation lookup(const char* name, zuerr::Status& status) {
    return zuslid::getSystemAPIDeviceInformationRetriever().getDeviceInformation(name, status);
  }
  // The ordered data that a not-found error carries: a single comment item quoting the framework's
  // error number as text.
  static std::string notFoundItems(const char* originalError) {
    return std::string("[{\"type\":\"comment\",\"comment\":\"Original error: ") + originalError + "\"}]";
  }
};

// Hex dump of the 16 location bytes in memory order, not as numbers, so on a little-endian host a
// 32-bit field of 0x11223344 reads "44332211".
std::string locationOf(const DeviceInformation& information) {
  std::string hex;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&information.location);
  for (int i = 0; i < 16; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    hex += pair;
  }
  return hex;
}

TEST_F(DeviceInformationLookup, ADeclaredBoardIsFound) {
  // The line starting with "#" is not a device, so the two board lines below are the only entries.
  writeDevices(
      "# a board and a simulated one\n"
      "name=Dev1 candidate=1 location=0102030405060708090a0b0c0d0e0f10 productId=0x7A55 simulated=0 "
      "serial=1A2B\n"
      "name=Sim1 candidate=1 location=" +
      zuslid_test::locationText(7) + " productId=0x7A56 simulated=1 serial=\n");
  zuerr::Status status;
  DeviceInformation board = lookup("Dev1", status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(locationOf(board), "0102030405060708090a0b0c0d0e0f10");
  EXPECT_EQ(board.productId, 0x7A55u);
  EXPECT_FALSE(board.isSimulated);
  // The serial text is read as hexadecimal: "1A2B" becomes 0x1A2B.
  EXPECT_EQ(board.serialNumber, 0x1A2B);
  DeviceInformation simulated = lookup("Sim1", status);
  EXPECT_EQ(status.code, 0);
  // locationText(7) sets the first location word to 7, which is enough to tell this entry from
  // Dev1.
  EXPECT_EQ(simulated.location.first, 7u);
  EXPECT_TRUE(simulated.isSimulated);
  EXPECT_EQ(simulated.serialNumber, 0) << "an empty serial number is no error";
  // The framework holds its one reference; every filter, enumerator and item was released.
  EXPECT_EQ(zusysStandIn_LiveObjects(), 1);
}

TEST_F(DeviceInformationLookup, NoSingleMatchIsReportedWithTheOriginalError) {
  struct Case {
    const char* what;
    std::string devices;
    const char* originalError;
  };
  // A complete candidate apart from its name, so each case only varies the name, the candidate
  // flag and the secondary flag.
  const std::string device =
      " candidate=1 location=" + zuslid_test::locationText(1) + " productId=1 simulated=0 serial=1";
  // With no match the original error is "0"; with matches that cannot be narrowed to one, it is
  // the framework's ambiguity error. In the last case the first item matches, and the code
  // injected on the second item's flag becomes the original error.
  const Case cases[] = {
      {"no such name", "name=Other" + device + "\n", "0"},
      {"not a device of the search", "name=Dev1 candidate=0 productId=1\n", "0"},
      {"three matches", "name=Dev1" + device + "\nname=Dev1" + device + "\nname=Dev1" + device + "\n",
       "-2147220619"},
      {"two that cannot be told apart",
       "name=Dev1" + device + " secondary=0\nname=Dev1" + device + " secondary=0\n", "-2147220619"},
      {"two secondary ones", "name=Dev1" + device + " secondary=1\nname=Dev1" + device + " secondary=1\n",
       "-2147220619"},
      {"a third match, though one is primary",
       "name=Dev1" + device + " secondary=0\nname=Dev1" + device + " secondary=1\nname=Dev1" + device +
           " secondary=1\n",
       "-2147220619"},
      {"a match, then an item whose flag cannot be read",
       "name=Dev1" + device + "\nname=Dev1 fail.candidate=-2147467259 productId=1\n", "-2147467259"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeDevices(c.devices);
    zuerr::Status status;
    const DeviceInformation information = lookup("Dev1", status);
    // Splits the raised error into its code, error constant and ordered data, so all three can be
    // compared.
    const zuslid_test::Raised raised = zuslid_test::raisedOf(status);
    EXPECT_EQ(raised.code, kNotFound);
    EXPECT_EQ(raised.errorConstant, "errorCodeIfAliasNotFound");
    EXPECT_EQ(raised.orderedData, notFoundItems(c.originalError));
    // A failed lookup returns zeroed information rather than any partly read candidate.
    EXPECT_EQ(locationOf(information), std::string(32, '0'));
    EXPECT_EQ(information.productId, 0u);
  }
  // A retriever that reports nothing leaves the status clear.
  zuerr::Status quiet;
  zuslid::SystemAPIDeviceInformationRetriever silent("wavex4410", 0);
  silent.getDeviceInformation("Dev1", quiet);
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(zusysStandIn_LiveObjects(), 1);
}

TEST_F(DeviceInformationLookup, OfTwoMatchesThePrimaryOneIsTaken) {
  const std::string common = " candidate=1 productId=1 simulated=0 serial=1";
  // Running both orders shows that the primary entry wins by its secondary=0 flag, not by coming
  // first; the location word 1 identifies it.
  for (const bool primaryFirst : {true, false}) {
    SCOPED_TRACE(primaryFirst);
    const std::string primary =
        "name=Dev1 secondary=0 location=" + zuslid_test::locationText(1) + common + "\n";
    const std::string secondary =
        "name=Dev1 secondary=1 location=" + zuslid_test::locationText(2) + common + "\n";
    writeDevices(primaryFirst ? primary + secondary : secondary + primary);
    zuerr::Status status;
    EXPECT_EQ(lookup("Dev1", status).location.first, 1u);
    EXPECT_EQ(status.code, 0);
  }
}

TEST_F(DeviceInformationLookup, PropertiesAndTheirFallbacks) {
  // A location of all zeros counts as unknown, so the bus, slot and address properties are read in
  // its place.
  const std::string zero(32, '0');
  writeDevices(
      "name=NoModel candidate=1 location=" + zuslid_test::locationText(3) +
      " pciProductId=0x7A57 simulated=0 serial=ff\n"
      "name=Substitute candidate=1 location=" +
      zero +
      " busKnown=1 bus=0x11223344 slot=0x55667788 address=0xAABBCCDD productId=2 simulated=0 serial=1\n"
      "name=NoBus candidate=1 location=" +
      zero +
      " busKnown=0 productId=2 simulated=0 serial=1\n"
      "name=BadSerial candidate=1 location=" +
      zuslid_test::locationText(4) +
      " productId=2 simulated=1 serial=zz\n"
      "name=Failing candidate=1 location=" +
      zuslid_test::locationText(5) + " productId=3 simulated=1 fail.simulated=-2147467259 serial=1\n");
  zuerr::Status status;
  const DeviceInformation noModel = lookup("NoModel", status);
  // Without productId, pciProductId supplies the product; the serial "ff" reads as 0xFF.
  EXPECT_EQ(noModel.productId, 0x7A57u);
  EXPECT_EQ(noModel.serialNumber, 0xFF);
  const DeviceInformation substitute = lookup("Substitute", status);
  EXPECT_EQ(status.code, 0);
  // Bus 0x11223344 fills bytes 0 to 3, slot 0x55667788 fills bytes 4 to 7, and address 0xAABBCCDD
  // fills bytes 10 to 13; all other bytes stay zero.
  EXPECT_EQ(locationOf(substitute), "44332211887766550000ddccbbaa0000");
  EXPECT_EQ(substitute.productId, 2u);

  zuerr::Status noBus;
  const DeviceInformation unplaced = lookup("NoBus", noBus);
  // With no usable location and busKnown=0 the lookup fails with -52003 instead of returning a
  // zero location.
  EXPECT_EQ(noBus.code, -52003);
  EXPECT_EQ(locationOf(unplaced), zero);
  EXPECT_EQ(unplaced.productId, 0u) << "the fields after a failure stay zero";

  zuerr::Status badSerial;
  // The serial "zz" holds no hex digits, so parsing fails; isSimulated was already read and stays
  // set, while the serial stays 0.
  const DeviceInformation unnumbered = lookup("BadSerial", badSerial);
  const zuslid_test::Raised raised = zuslid_test::raisedOf(badSerial);
  EXPECT_EQ(raised.code, -52003);
  EXPECT_EQ(raised.orderedData, "[{\"type\":\"elaboration\",\"usage\":\"Integer not found in string!\"}]");
  EXPECT_TRUE(unnumbered.isSimulated);
  EXPECT_EQ(unnumbered.serialNumber, 0);

  zuerr::Status failing;
  // Reading "simulated" fails with the injected code: that code reaches the status unchanged, the
  // product id read before it is kept, and isSimulated stays false despite simulated=1.
  const DeviceInformation partial = lookup("Failing", failing);
  EXPECT_EQ(zuslid_test::raisedOf(failing).errorConstant, "error");
  EXPECT_EQ(failing.code, -2147467259);
  EXPECT_EQ(partial.productId, 3u);
  EXPECT_FALSE(partial.isSimulated);
  EXPECT_EQ(zusysStandIn_LiveObjects(), 1);
}

TEST_F(DeviceInformationLookup, TheFrameworkIsInstantiatedOncePerProcess) {
  writeDevices("name=Dev1 candidate=1 location=" + zuslid_test::locationText(1) +
               " productId=1 simulated=0 serial=1\n");
  // Each thread writes only its own element, and both threads are joined before the values are
  // read, so the array needs no lock.
  std::uint32_t found[2] = {};
  std::thread threads[2];
  for (int i = 0; i < 2; ++i)
    threads[i] = std::thread([&found, i] {
      zuerr::Status status;
      found[i] = zuslid::getSystemAPIDeviceInformationRetriever()
                     .getDeviceInformation("Dev1", status)
                     .location.first;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(found[0], 1u);
  EXPECT_EQ(found[1], 1u);
  // Two concurrent first uses of the shared retriever still instantiate the framework exactly
  // once.
  EXPECT_EQ(zusysStandIn_Instantiations(), 1);
}

TEST(WideStrings, Utf8BecomesUtf16UnitsInWideCharacters) {
  zuerr::Status status;
  zuslid::WideString wide;
  // The four-byte sequence becomes a surrogate pair, and the trailing byte that is not valid UTF-8
  // comes through as the single unit 0xFF with no error.
  zuslid::utf8ToWide("A\xC3\xA9\xF0\x9F\x98\x80\xFF", wide, status);
  EXPECT_EQ(status.code, 0);
  const std::wstring expected{L'A', static_cast<wchar_t>(0xE9), static_cast<wchar_t>(0xD83D),
                              static_cast<wchar_t>(0xDE00), static_cast<wchar_t>(0xFF)};
  EXPECT_EQ(std::wstring(wide.c_str()), expected);
  // An empty input yields an empty wide string.
  zuslid::utf8ToWide("", wide, status);
  EXPECT_STREQ(wide.c_str(), L"");

  // The C locale knows no character above 0x7F.
  zuslid::convertToWideString("plain", wide, status);
  EXPECT_STREQ(wide.c_str(), L"plain");
  // The two-byte sequence is outside what the C locale can convert, so the conversion raises the
  // error checked below.
  zuslid::convertToWideString("caf\xC3\xA9", wide, status);
  const zuslid_test::Raised raised = zuslid_test::raisedOf(status);
  EXPECT_EQ(raised.code, static_cast<std::int32_t>(0xBFFA914D));
  EXPECT_EQ(raised.errorConstant, "zumxl::kErrorPlomarCantUseStringDueToUnknownChar");
}

}  // namespace
