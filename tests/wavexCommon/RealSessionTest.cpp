// Opens of a device of the system configuration (the stand-in's device list, marked simulated)
// through the cross-process session table, in a state directory of the test's own.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "wavex4410.h"

namespace {

constexpr ViStatus kNotSupported = static_cast<ViStatus>(0xBFFA0011u);

class RealDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* devices = std::getenv("ZUSYSAPI_DEVICES");
    ASSERT_NE(devices, nullptr) << "the test runs with its environment (ctest)";
    const std::string path = devices;
    mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
    std::ofstream file(path, std::ios::trunc);
    file << "name=Dev1 candidate=1 location=0102030405060708090a0b0c0d0e0f10 productId=0x7791 simulated=1 "
            "serial=1A2B\n";
  }
  void TearDown() override { Ivi_ClearErrorInfo(0); }

  // The file that holds the size word of the session table's shared memory, below the test's
  // own state directory.
  static std::string tableSizeFile() {
    const char* relocate = std::getenv("ZURELOCATIONS_RELOCATE");
    const std::string prefix = "sharedstatedir=";
    if (relocate == nullptr || std::string(relocate).rfind(prefix, 0) != 0) return "";
    // The first relocation is the state directory's; others follow after a ";".
    const std::string relocations = std::string(relocate).substr(prefix.size());
    const std::string directory = relocations.substr(0, relocations.find(';'));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
      const std::string name = entry.path().filename().string();
      if (name.find("wavexSessionInformationGrowableSharedMemorySize") != std::string::npos)
        return entry.path().string();
    }
    return "";
  }

  // The session table's document of Dev1.
  static std::string openSessions() {
    char buffer[4096] = "";
    std::uint64_t required = 0;
    EXPECT_EQ(wavex4410_GetOpenSessionsInformation(const_cast<char*>("Dev1"), buffer, sizeof buffer, &required), 0);
    return buffer;
  }
};

TEST_F(RealDevice, AnOpenIsRecordedUntilItsClose) {
  const std::string before = openSessions();
  ViSession vi = 99;
  ASSERT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Dev1"), VI_FALSE, VI_FALSE,
                                      "DriverSetup=AutoCloseBehavior:SameProcess", &vi),
            0);
  ViBoolean simulate = VI_FALSE;
  EXPECT_EQ(wavex4410_GetAttributeViBoolean(vi, "", 1050005, &simulate), 0);
  EXPECT_EQ(simulate, VI_TRUE);
  // The device's serial number, hexadecimal with its letters as the device gives them.
  char serial[32] = "";
  EXPECT_EQ(wavex4410_GetAttributeViString(vi, "", 1150104, sizeof serial, serial), 0);
  EXPECT_STREQ(serial, "1A2B");
  EXPECT_NE(openSessions(), before);
  EXPECT_EQ(wavex4410_close(vi), 0);
  EXPECT_EQ(openSessions(), before);
}

TEST_F(RealDevice, RefusedOpensLeaveNothing) {
  const std::string before = openSessions();
  const struct {
    const char* resource;
    const char* options;
    ViStatus result;
  } rows[] = {
      {"Nope", "", static_cast<ViStatus>(0xBFFA0060u)},
      {"Dev1", "DriverSetup=AutoCloseBehavior:Sometimes", static_cast<ViStatus>(0xBFFA004Cu)},
      {"Dev1", "DriverSetup=Token2:4294967296", static_cast<ViStatus>(0xBFFA004Cu)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.resource << " " << row.options);
    ViSession vi = 99;
    EXPECT_EQ(wavex4410_InitWithOptions(const_cast<char*>(row.resource), VI_FALSE, VI_FALSE, row.options, &vi),
              row.result);
    EXPECT_EQ(vi, 0u);
    EXPECT_EQ(openSessions(), before);
    Ivi_ClearErrorInfo(0);
  }
}

// A size word that no table is made with makes every take of the table's lock fail, while the
// process's view of the table stays mapped.
TEST_F(RealDevice, AnOpenThatCannotTakeTheTableLockEndsWithTheLocksErrorAndLeavesNothing) {
  const std::string before = openSessions();
  const std::string path = tableSizeFile();
  ASSERT_FALSE(path.empty());
  std::uint32_t kept = 0;
  {
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(&kept), sizeof kept);
    ASSERT_TRUE(in.good());
  }
  auto writeSize = [&path](std::uint32_t size) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
  };
  writeSize(1);
  ViSession vi = 99;
  const ViStatus opened = wavex4410_InitWithOptions(const_cast<char*>("Dev1"), VI_FALSE, VI_FALSE, "", &vi);
  writeSize(kept);
  EXPECT_EQ(opened, static_cast<ViStatus>(0xBFFA0013u));
  EXPECT_EQ(vi, 0u);
  if (vi != 0 && vi != 99) wavex4410_close(vi);
  EXPECT_EQ(openSessions(), before);
}

TEST_F(RealDevice, ACalibrationSessionIsNotOfferedAndLeavesNothing) {
  const std::string before = openSessions();
  ViSession vi = 99;
  EXPECT_EQ(wavex4410_CalStart(const_cast<char*>("Dev1"), "password", &vi), kNotSupported);
  EXPECT_EQ(vi, 0u);
  EXPECT_EQ(openSessions(), before);
}

TEST_F(RealDevice, ReadinessAndReservationOfAKnownDevice) {
  ViBoolean ready = 0;
  EXPECT_EQ(wavex4410_IsDeviceReady(const_cast<char*>("Dev1"), "", &ready), 0);
  EXPECT_EQ(ready, 16);
  ViBoolean reserved = 1;
  char text[256];
  EXPECT_EQ(wavex4410_WiroIsDeviceReserved(const_cast<char*>("Dev1"), "", &reserved, sizeof text, text), 0);
  EXPECT_EQ(reserved, VI_FALSE);
}

// The session holder program in a process of its own, talking one line per command.
class Holder {
 public:
  static constexpr int kReplyMs = 10000;

  Holder() {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      execl(WAVEX_SESSION_HOLDER, WAVEX_SESSION_HOLDER, static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toHolder_ = in[1];
    fromHolder_ = out[0];
  }
  ~Holder() {
    if (toHolder_ >= 0) ::close(toHolder_);
    if (pid_ > 0) {
      // The input's end ends the holder; a hung one is killed.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyMs);
      int status = 0;
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        usleep(10000);
      }
    }
    if (fromHolder_ >= 0) ::close(fromHolder_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  // Opens Dev1 in the holder; the status, and the session in *vi.
  ViStatus open(const std::string& options, ViSession* vi) {
    std::istringstream reply(command("open Dev1 " + options));
    std::string word;
    long long status = 1;
    unsigned long session = 0;
    reply >> word >> status >> session;
    EXPECT_EQ(word, "opened");
    *vi = static_cast<ViSession>(session);
    return static_cast<ViStatus>(status);
  }
  ViStatus close(ViSession vi) {
    std::istringstream reply(command("close " + std::to_string(vi)));
    std::string word;
    long long status = 1;
    reply >> word >> status;
    EXPECT_EQ(word, "closed");
    return static_cast<ViStatus>(status);
  }
  // The next line; "" when none comes within the time.
  std::string line(int timeoutMs = kReplyMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const std::size_t end = buffered_.find('\n');
      if (end != std::string::npos) {
        std::string text = buffered_.substr(0, end);
        buffered_.erase(0, end + 1);
        return text;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd ready{fromHolder_, POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::string();
      char chunk[256];
      const ssize_t got = read(fromHolder_, chunk, sizeof chunk);
      if (got <= 0) return std::string();
      buffered_.append(chunk, static_cast<std::size_t>(got));
    }
  }

 private:
  std::string command(const std::string& text) {
    const std::string sent = text + "\n";
    if (write(toHolder_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) return std::string();
    return line();
  }

  pid_t pid_ = -1;
  int toHolder_ = -1;
  int fromHolder_ = -1;
  std::string buffered_;
};

// Runs where the general driver library cannot be loaded (its own ctest entry); skipped elsewhere.
TEST_F(RealDevice, WithoutTheGeneralDriverARealOpenFailsAndLeavesNothing) {
  if (void* library = dlopen("libwavex.so", RTLD_NOW)) {
    dlclose(library);
    GTEST_SKIP() << "the general driver library is present";
  }
  const std::string before = openSessions();
  ViSession vi = 99;
  EXPECT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Dev1"), VI_FALSE, VI_FALSE, "", &vi), -52005);
  EXPECT_EQ(vi, 0u);
  EXPECT_EQ(openSessions(), before);
  // The error names the device whose open failed, the library that is missing and what the
  // loader said of it.
  char text[1024] = "";
  ViStatus code = 0;
  EXPECT_EQ(wavex4410_GetError(0, &code, sizeof text, text), 0);
  EXPECT_EQ(code, -52005);
  EXPECT_STREQ(text,
               "A parameter is invalid, or a name is too long.\n\nDevice: Dev1\nLibrary Name: libwavex.so\n"
               "Loader Message: libwavex.so: cannot open shared object file: No such file or directory");
}

constexpr ViStatus kDeviceInUse = static_cast<ViStatus>(0xBFFA402Eu);

TEST_F(RealDevice, ASessionOfAnotherProcessThatStaysOpenRefusesTheOpen) {
  Holder holder;
  ViSession held = 0;
  ASSERT_EQ(holder.open("DriverSetup=AutoCloseBehavior:SameProcess", &held), 0);
  const std::string recorded = openSessions();

  ViSession vi = 99;
  EXPECT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Dev1"), VI_FALSE, VI_FALSE, "", &vi), kDeviceInUse);
  EXPECT_EQ(vi, 0u);
  // The holder's record is untouched and its session still works.
  EXPECT_EQ(openSessions(), recorded);
  EXPECT_EQ(holder.close(held), 0);
  EXPECT_NE(openSessions(), recorded);
}

TEST_F(RealDevice, ASessionOfAnotherProcessThatAllowsItIsClosedForTheOpen) {
  const std::string before = openSessions();
  Holder holder;
  ViSession held = 0;
  ASSERT_EQ(holder.open("DriverSetup=AutoCloseBehavior:AnyProcess", &held), 0);

  ViSession vi = 0;
  ASSERT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Dev1"), VI_FALSE, VI_FALSE, "", &vi), 0);
  // The holder's close ran before the open went on: its report is already on the way.
  EXPECT_EQ(holder.line(), "autoclosed " + std::to_string(held) + " 0");
  EXPECT_NE(openSessions(), before);
  EXPECT_EQ(wavex4410_close(vi), 0);
  EXPECT_EQ(openSessions(), before);
}

}  // namespace
