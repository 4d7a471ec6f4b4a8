#include "impexp/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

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

// A name beside the target that no other writer of this process or another one takes.
std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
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
  temporaryPath_ = temporaryName(path_);
  // The modes a new file of fopen(path, "wb") gets.
  const int fd = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 || (stream_ = ::fdopen(fd, "wb")) == nullptr) {
    if (fd >= 0) ::close(fd);
    temporaryPath_.clear();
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
  if (!written || closed != 0 || ::rename(temporaryPath_.c_str(), path_.c_str()) != 0) refuseWriting(path_);
  temporaryPath_.clear();
  return 0;
}

}  // namespace impexp
