#include "impexp/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <random>

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"

namespace impexp {

namespace {

[[noreturn]] void refuseReading(const std::string& path, const char* comment) {
  miivi::Raise raise(ivierrors::ERR_READING_FILE, ZUERR_CONSTANT_SITE(ivierrors::ERR_READING_FILE));
  if (comment != nullptr) raise.comment(comment);
  raise.string("kUsageTypeFilePath", path).raise();
}

[[noreturn]] void refuseWriting(const std::string& path) {
  miivi::Raise(ivierrors::ERR_WRITING_FILE, ZUERR_CONSTANT_SITE(ivierrors::ERR_WRITING_FILE))
      .string("kUsageTypeFilePath", path)
      .raise();
}

// A name in the folder of the target for the new file: a dot and random letters, as long as
// the target's name but no longer than 12 characters and no shorter than 8.
std::string temporaryName(const std::string& target) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::size_t nameLength = target.size() - folder.size();
  const std::size_t length = std::min<std::size_t>(std::max<std::size_t>(nameLength, 8), 12);
  std::string name = ".";
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  while (name.size() < length) name += kLetters[letter(random)];
  return folder + name;
}

}  // namespace

TextFileReader::TextFileReader(const char* path) : path_(path != nullptr ? path : ""), stream_(nullptr) {
  if (path == nullptr || (stream_ = std::fopen(path, "rb")) == nullptr) refuseReading(path_, nullptr);
}

TextFileReader::~TextFileReader() {
  if (stream_ != nullptr) std::fclose(stream_);
}

std::string TextFileReader::read() {
  // Only a regular file has a size to read up to (a folder or a pipe has none).
  struct stat info {};
  if (::fstat(::fileno(stream_), &info) != 0 || !S_ISREG(info.st_mode)) refuseReading(path_, "Failed to read file");
  if (std::fseek(stream_, 0, SEEK_END) != 0) refuseReading(path_, "Failed to read file");
  const long size = std::ftell(stream_);
  if (size < 0 || std::fseek(stream_, 0, SEEK_SET) != 0) refuseReading(path_, "Failed to read file");
  std::string content(static_cast<std::size_t>(size), '\0');
  const std::size_t count = content.empty() ? 0 : std::fread(&content[0], 1, content.size(), stream_);
  if (std::ferror(stream_) != 0 || count != content.size()) refuseReading(path_, "Failed to read file");
  return content;
}

TextFileWriter::TextFileWriter(const char* path) : path_(path != nullptr ? path : ""), stream_(nullptr) {
  if (path == nullptr || path_.empty()) refuseWriting(path_);
  struct stat target {};
  if (::stat(path, &target) == 0) {
    if (!S_ISREG(target.st_mode)) {
      // A device or a pipe is what the caller means to write to; a pipe nobody reads from
      // is refused rather than waited on.
      openInPlace(O_NONBLOCK);
      return;
    }
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path, nullptr), &std::free);
    if (real == nullptr) refuseWriting(path_);
    openBeside(real.get(), &target);
    return;
  }
  struct stat link {};
  if (errno == ENOENT && ::lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
    openInPlace(O_CREAT);
    return;
  }
  openBeside(path_, nullptr);
}

void TextFileWriter::openInPlace(int flags) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | flags, 0666);
  if (fd < 0) refuseWriting(path_);
  struct stat opened {};
  // Emptied only once it is known to be a regular file; a device has nothing to empty.
  const bool ready = ::fstat(fd, &opened) == 0 && (!S_ISREG(opened.st_mode) || ::ftruncate(fd, 0) == 0) &&
                     ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  if (!ready || (stream_ = ::fdopen(fd, "wb")) == nullptr) {
    ::close(fd);
    refuseWriting(path_);
  }
}

void TextFileWriter::openBeside(const std::string& target, const struct stat* replaced) {
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporaryPath_ = temporaryName(target);
    // The modes a new file of fopen(path, "wb") gets.
    fd = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    temporaryPath_.clear();
    // A folder that takes no new file may still let an existing file be written.
    if (replaced != nullptr) {
      openInPlace(0);
      return;
    }
    refuseWriting(path_);
  }
  targetPath_ = target;
  if (replaced != nullptr) {
    // The owner is kept where the caller may keep it; the mode always.
    struct stat created {};
    if (::fstat(fd, &created) == 0 &&
        (created.st_uid != replaced->st_uid || created.st_gid != replaced->st_gid)) {
      (void)::fchown(fd, replaced->st_uid, replaced->st_gid);
    }
    if (::fchmod(fd, replaced->st_mode & 07777) != 0) {
      ::close(fd);
      refuseWriting(path_);
    }
  }
  if ((stream_ = ::fdopen(fd, "wb")) == nullptr) {
    ::close(fd);
    refuseWriting(path_);
  }
}

TextFileWriter::~TextFileWriter() {
  if (stream_ != nullptr) std::fclose(stream_);
  if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
}

std::int32_t TextFileWriter::write(const void* data, std::size_t length) {
  if (stream_ == nullptr || (data == nullptr && length != 0)) refuseWriting(path_);
  const std::size_t count = length == 0 ? 0 : std::fwrite(data, 1, length, stream_);
  const bool written = count == length && std::fflush(stream_) == 0;
  const int closed = std::fclose(stream_);
  stream_ = nullptr;
  if (!written || closed != 0) refuseWriting(path_);
  if (!temporaryPath_.empty()) {
    if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) refuseWriting(path_);
    temporaryPath_.clear();
  }
  return 0;
}

}  // namespace impexp
