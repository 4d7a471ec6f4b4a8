// The registers a board keeps between processes, in a file per resource name.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ZuFpgaBoardModel.h"

namespace zufpgasim {

namespace {

// Keeps the block-400 configuration records and the variant-flags register of block 401 in one
// text file per resource name, so that a later process loading the same board finds them again.
// attachPersistence hooks bus writes to savePersistentRegisters, which rewrites the whole file
// under an exclusive flock. restorePersistentRegisters reads the file under a shared lock and
// applies its lines only after all of them pass. forgetPersistentRegisters deletes the file, and
// all three do nothing without the state directory. The file holds kHeader on its first line and
// then one "uid instance offset value" line per register.
constexpr const char* kHeader = "zufpgasim board state 1";
// Far more than the kept registers take; a larger file is not one of ours.
constexpr off_t kMaxStateBytes = 8192;
// The uids are written into the file as decimal numbers, and restore accepts no other uid, so a
// file written with other values here is rejected as a whole.
constexpr std::uint16_t kRecordsBlock = 400;
constexpr std::uint16_t kPublicBlock = 401;

// Another process holds the file's lock for one read or write: wait for it, but not forever.
bool lockBounded(int fd, int operation) {
  // This makes 200 non-blocking tries 5 ms apart, which is about one second. EINTR counts as a
  // busy try, and any other error ends the wait at once.
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The check runs on the open, locked descriptor rather than the path, so it covers the very file
// that is then read or written. Save skips a file that fails it, and restore returns false.
bool usable(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
         info.st_size <= kMaxStateBytes;
}

// Closing on every early return also drops the flock taken on this descriptor.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// An unset or empty variable gives an empty string, which every caller takes as having no file at
// all.
std::string directory() {
  const char* value = std::getenv(BoardModel::kStateDirectoryVariable);
  return value != nullptr ? value : "";
}

}  // namespace

// For example, "RIO0" gives dir/RIO0.board and "a/b" gives dir/a%2Fb.board. Because '.' is escaped
// too, no name can become "..". Each escape takes 3 characters plus the terminator, which exactly
// fills escaped[4].
std::string BoardModel::stateFile(const std::string& directory, const std::string& resource) {
  std::string name;
  for (unsigned char c : resource) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      name += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      name += escaped;
    }
  }
  return directory + "/" + name + ".board";
}

void BoardModel::attachPersistence() {
  // Any record write saves the file, but in block 401 only the variant-flags offset does. A block
  // the design lacks gets no hook.
  if (RegisterFile* records = block(kRecordsBlock)) {
    records->onAnyWrite = [this](std::uint32_t, std::uint64_t) { savePersistentRegisters(); };
  }
  if (RegisterFile* publicRegisters = block(kPublicBlock)) {
    publicRegisters->onWrite[kVariantFlags] = [this](std::uint64_t) { savePersistentRegisters(); };
  }
}

// The whole text is built before the file is opened, so the lock covers only the truncate and the
// writes. Every record offset below count is written, and unset ones come out as 0.
void BoardModel::savePersistentRegisters() {
  const std::string dir = directory();
  RegisterFile* records = block(kRecordsBlock);
  if (dir.empty() || records == nullptr) return;
  std::string text = std::string(kHeader) + "\n";
  char line[96];
  for (std::uint32_t offset = 0; offset < records->count; ++offset) {
    std::snprintf(line, sizeof line, "%u 0 %" PRIu32 " %" PRIu64 "\n", unsigned{kRecordsBlock}, offset,
                  records->value(offset));
    text += line;
  }
  std::snprintf(line, sizeof line, "%u 0 %" PRIu32 " %" PRIu64 "\n", unsigned{kPublicBlock},
                std::uint32_t{kVariantFlags}, value(kPublicBlock, 0, kVariantFlags));
  text += line;

  Descriptor file{
      open(stateFile(dir, board_.resource).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (file.fd < 0 || !lockBounded(file.fd, LOCK_EX) || !usable(file.fd)) return;
  // fchmod brings a file that already existed back to owner-only access. Truncating happens under
  // the exclusive lock, so a reader holding the shared lock never sees the file emptied.
  if (fchmod(file.fd, 0600) != 0 || ftruncate(file.fd, 0) != 0) return;
  const char* at = text.data();
  std::size_t left = text.size();
  // The loop advances by what each write took and retries on EINTR. It stops without reporting on
  // any other error or a zero return.
  while (left > 0) {
    const ssize_t written = write(file.fd, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    at += written;
    left -= static_cast<std::size_t>(written);
  }
}

// True with nothing changed when there is no directory, no block 400 or no file (ENOENT). Any
// other open error, a lock time-out, a read error or a bad line gives false.
bool BoardModel::restorePersistentRegisters() {
  const std::string dir = directory();
  if (dir.empty() || block(kRecordsBlock) == nullptr) return true;
  Descriptor file{open(stateFile(dir, board_.resource).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  if (file.fd < 0) return errno == ENOENT;
  if (!lockBounded(file.fd, LOCK_SH) || !usable(file.fd)) return false;
  // One byte beyond the limit tells a file of exactly kMaxStateBytes from one that grew after the
  // check. A larger file fills the buffer and is refused by the size test.
  char buffer[kMaxStateBytes + 1];
  std::size_t size = 0;
  while (size < sizeof buffer) {
    const ssize_t got = read(file.fd, buffer + size, sizeof buffer - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  if (size > static_cast<std::size_t>(kMaxStateBytes)) return false;
  std::istringstream in(std::string(buffer, size));
  std::string header;
  if (!std::getline(in, header) || header != kHeader) return false;
  // Checked whole before anything is taken, so that a damaged file changes nothing.
  struct Kept {
    unsigned uid, instance;
    std::uint32_t offset;
    std::uint64_t value;
  };
  std::vector<Kept> kept;
  std::string line;
  while (std::getline(in, line)) {
    Kept k{};
    char rest = 0;
    // A fifth field makes sscanf return 5, and an empty line returns EOF, so both are rejected.
    // For example, "401 0 40964 7" gives 4 fields, uid 401 and offset 0xA004.
    if (std::sscanf(line.c_str(), "%u %u %" SCNu32 " %" SCNu64 " %c", &k.uid, &k.instance, &k.offset,
                    &k.value, &rest) != 4 ||
        k.instance != 0)
      return false;
    // A record offset is valid only below block 400's current count, so a file from a design with
    // more records fails whole. Duplicate lines pass, and the later one is applied last.
    const bool record = k.uid == kRecordsBlock && k.offset < block(kRecordsBlock)->count;
    const bool flags = k.uid == kPublicBlock && k.offset == kVariantFlags;
    if (!record && !flags) return false;
    kept.push_back(k);
  }
  for (const Kept& k : kept) setValue(static_cast<std::uint16_t>(k.uid), 0, k.offset, k.value);
  return true;
}

void BoardModel::forgetPersistentRegisters() {
  const std::string dir = directory();
  // unlink's result is not checked, so a missing file is the same as a removed one.
  if (!dir.empty()) unlink(stateFile(dir, board_.resource).c_str());
}

}  // namespace zufpgasim
