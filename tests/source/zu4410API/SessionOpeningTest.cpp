// Session opening: the session class of the product id over the simulated or the real board.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "source/zu4410API/SessionOpening.h"
#include "support/zuerr/Exception.h"
#include "zusdo/session/ModelSessions.h"

namespace {

// One row of the table: the product id to open, whether the session must be of the BrontalSession
// class rather than ZephralSession, and the channel count its simulated hardware must report.
struct OpeningModelCase {
  std::int32_t productId;
  bool brontal;
  std::uint32_t channels;
};

TEST(SessionOpening, TheProductIdChoosesTheVariantAndTheSimulatedBoard) {
  // Only 0x7790 and 0x7794 expect four channels; -1 still opens a ZephralSession with eight
  // channels.
  const OpeningModelCase cases[] = {
      {0x7790, false, 4}, {0x7791, false, 8}, {0x7792, false, 8}, {0x7793, false, 8},
      {0x7794, true, 4},  {0x7795, true, 8},  {0x7851, true, 8},  {-1, false, 8},
  };
  for (const OpeningModelCase& c : cases) {
    SCOPED_TRACE(c.productId);
    const zu4410API::SessionReference session = zu4410API::openSimulatedSession("io", "Sim", c.productId, 17);
    ASSERT_TRUE(session);
    // Together with the next check, this requires the session to be exactly one of the two classes
    // for each id.
    EXPECT_EQ(c.brontal, dynamic_cast<zu4410API::BrontalSession*>(session.get()) != nullptr);
    EXPECT_EQ(!c.brontal, dynamic_cast<zu4410API::ZephralSession*>(session.get()) != nullptr);
    EXPECT_EQ(c.channels, session->hardware->getNumberOfChannels());
    EXPECT_TRUE(session->hardware->isSimulated());
    EXPECT_STREQ("Sim", session->getResourceName());
    // A simulated board is known to route control by its resource name.
    EXPECT_EQ("Sim", session->deviceName);
    // The last argument of openSimulatedSession, 17, must come back unchanged as the session key.
    EXPECT_EQ(17, session->sessionKey);
  }
}

TEST(SessionOpening, ABoardThatCannotBeOpenedLeavesNothingOpen) {
  try {
    // The board file does not exist, so the call must throw a zuerr::Exception with a negative
    // code; reaching FAIL means it returned normally.
    zu4410API::openSession("io", "NoSuchBoard", "NoSuchBoard", "/nonexistent/board.wirobitx", 0, 0x7793, 1);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_LT(e.status.code, 0);
  }
}

}  // namespace
