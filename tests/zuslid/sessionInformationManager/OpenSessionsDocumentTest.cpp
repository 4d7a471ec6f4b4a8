/*
 * Checks the JSON document that SessionInformationJSONEncoder writes for one device's session
 * records. The encode helper takes the manager's lock, collects device 1's records, and encodes
 * them into a buffer of the requested size. The buffer is pre-filled with '#', so any byte the
 * encoder leaves untouched shows up in the returned text. The tests cover the size protocol, where
 * "required" excludes the terminating NUL and the buffer must hold one byte more, and then how
 * records become session entries.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"
#include "zuslid/sessionInformationManager/SessionInformationJSONEncoder.h"

namespace {

using zuslid_test::LocalSessions;

using Encoder = zuslid::SessionInformationJSONEncoder<unsigned int, zuslid::SessionInfoView<unsigned int>*>;

const std::string kEmpty = "{\"formatVersion\":2,\"oldestCompatibleFormatVersion\":2,\"sessions\":[]}";

class OpenSessionsDocument : public zuslid_test::SessionFixture {
 protected:
  // Encodes device 1's records into a buffer of the given size; the document written, or "".
  std::string encode(LocalSessions& sessions, std::uint64_t bufferSize, std::uint64_t& required,
                     zuerr::Status& status) {
    zuslid::ScopedLock lock(sessions.manager(), status);
    zuhtl::Vector<zuslid::SessionInfoView<unsigned int>> records;
    sessions.manager().getSessionRecords(lock, LocalSessions::device(1), records, status);
    // One byte more than bufferSize is allocated, but only bufferSize bytes are returned, so a
    // write past the given size would not appear in the result.
    std::vector<char> buffer(bufferSize + 1, '#');
    Encoder().encode(records.begin(), records.end(), buffer.data(), bufferSize, &required, status);
    return std::string(buffer.data(), bufferSize);
  }
  const std::string pid = std::to_string(getpid());
};

TEST_F(OpenSessionsDocument, NoSessionAndTheBufferProtocol) {
  LocalSessions sessions;
  struct Case {
    std::uint64_t size;
    std::int32_t code;
    std::string written;
  };
  // The empty document is 67 characters: a size of 0 writes nothing and succeeds, 67 leaves no
  // room for the NUL and is refused untouched, and 68 receives the text plus its terminator. Every
  // case reports 67 as required.
  const Case cases[] = {
      {0, 0, ""},
      {67, static_cast<std::int32_t>(0xBFFA0056), std::string(67, '#')},
      {68, 0, kEmpty + std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    zuerr::Status status;
    std::uint64_t required = 0;
    EXPECT_EQ(encode(sessions, c.size, required, status), c.written);
    EXPECT_EQ(status.code, c.code);
    EXPECT_EQ(required, 67u);
  }
}

TEST_F(OpenSessionsDocument, SessionsWithTheirRules) {
  LocalSessions sessions;
  sessions.add(1, 1, 1);
  // Two records of one parent session are listed once, under the parent's resource.
  sessions.add(2, 1, 1, 3, 0, 1, 5, "ChildA", "Parent \"5\"");
  sessions.add(3, 1, 2, 0, 0, 0, 5, "ChildB", "Other");
  sessions.add(4, 1, 7, -2, 0, 9, 0xFFFFFFFF, "Four", nullptr, 0x9, 4);
  // More channel bits than the device has channels: not "all" either.
  sessions.add(6, 1, 0, 0, 0, 0, 0xFFFFFFFF, "Six", nullptr, 0x7, 2);
  // This record belongs to device 2, so it is left out of device 1's document.
  sessions.add(5, 2, 1, 0, 0, 0, 0xFFFFFFFF, "OtherDevice");
  zuerr::Status status;
  std::uint64_t required = 0;
  const std::string document = encode(sessions, 4096, required, status);
  std::string channels;
  for (int i = 0; i < 64; ++i) channels += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
  // Child entries carry the parent's resource name, with quotes escaped, and no channel fields.
  // Mask 0x9 gives channels 0 and 3; mask 0x7 gives 0 to 2 and is not "all". Four's behaviours
  // come out as empty strings.
  const std::string expected =
      "{\"formatVersion\":2,\"oldestCompatibleFormatVersion\":2,\"sessions\":["
      "{\"resourceName\":\"PXI1Slot2\",\"channels\":[" +
      channels +
      "],\"usesAllChannels\":true,"
      "\"coexistenceBehavior\":\"respectAutoCloseBehavior\",\"autoCloseBehavior\":\"fromSameProcess\","
      "\"tokens\":[1,2,3,4],\"priority\":0,\"processID\":" +
      pid +
      "},"
      "{\"resourceName\":\"Parent \\\"5\\\"\",\"coexistenceBehavior\":\"allowSessionOverlapSameProcess\","
      "\"autoCloseBehavior\":\"fromSameProcess\",\"tokens\":[1,2,3,4],\"priority\":3,\"processID\":" +
      pid +
      "},"
      "{\"resourceName\":\"Four\",\"channels\":[\"0\",\"3\"],\"usesAllChannels\":false,"
      "\"coexistenceBehavior\":\"\",\"autoCloseBehavior\":\"\",\"tokens\":[1,2,3,4],\"priority\":-2,"
      "\"processID\":" +
      pid +
      "},"
      "{\"resourceName\":\"Six\",\"channels\":[\"0\",\"1\",\"2\"],\"usesAllChannels\":false,"
      "\"coexistenceBehavior\":\"respectAutoCloseBehavior\",\"autoCloseBehavior\":\"never\","
      "\"tokens\":[1,2,3,4],\"priority\":0,\"processID\":" +
      pid + "}]}";
  EXPECT_EQ(status.code, 0);
  // The 4096-byte buffer is cut at the encoder's NUL, and the required size equals the document
  // length without it.
  EXPECT_EQ(std::string(document.c_str()), expected);
  EXPECT_EQ(required, expected.size());
}

}  // namespace
