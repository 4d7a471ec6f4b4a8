/*
 * Finds the static description of a status code in XML-like description files on disk. The
 * errors-directory search builds the language subdirectory path and scans it, then the errors
 * directory itself. Each directory scan lists entries with DirectoryLister, keeps regular *.txt
 * and *.err files and parses them one at a time until a text is found or the status fails. The
 * parser reads line by line, matches tags by prefix, collects only the lines of the matching
 * definition and skips comments. Failures become resource-not-found raises carrying a
 * "zuxlator_debug" object.
 */
#include "support/zuxlator/ErrorDescriptionFiles.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "support/zumxl/Languages.h"
#include "support/zusysq/zusysq.h"
#include "support/zuxlator/ElaborationWriter.h"

namespace {

using zuxlator::kComponent;

// Lines are read in pieces of at most this many bytes; a longer line reads as several.
constexpr int kLineBufferSize = 1024;
// Lengths exclude the terminating NUL, so the buffers below are one byte larger.
constexpr std::size_t kMaxPathLength = 4095;
constexpr std::size_t kMaxNameLength = 255;

// Only the first 19 characters of the header count, so an encoding declaration may follow.
constexpr const char* kHeaderTag = "<?xml version=\"1.0\">";
// Example: <?xml version="1.0" encoding="UTF-8"?> matches, since the 19 compared characters stop
// just before the first ">".
constexpr std::size_t kHeaderTagCompared = 19;
constexpr const char* kDocumentTag = "<zudocument>";
constexpr const char* kDocumentEndTag = "</zudocument>";
constexpr const char* kDefinitionTag = "<zuerror code=\"";
constexpr const char* kDefinitionEndTag = "</zuerror>";
constexpr const char* kCommentTag = "<zucomment>";
constexpr const char* kCommentEndTag = "</zucomment>";

// A null status counts as failed, so every entry point returns before touching it.
bool failed(const zuerr::Status* status) noexcept { return status == nullptr || status->code < 0; }

// strncasecmp makes tags case-insensitive; only the prefix is compared, so text after a tag on the
// same line is ignored.
bool startsWith(const char* line, const char* tag, std::size_t length) noexcept {
  return strncasecmp(line, tag, length) == 0;
}

bool startsWith(const char* line, const char* tag) noexcept {
  return startsWith(line, tag, std::strlen(tag));
}

bool isLineBreak(char c) noexcept { return c == '\r' || c == '\n'; }

void raiseBrokenFile(zuerr::Status* status, const char* debug) noexcept {
  if (status->setCodeWithConstant(zuapalerr_resourceNotFound,
                                  ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_resourceNotFound))) {
    zuxlator::ElaborationWriter(status).beginObject("zuxlator_debug").add("debug", debug).endObject();
  }
}

class FileCloser {
 public:
  explicit FileCloser(std::FILE* file) noexcept : file_(file) {}
  // Only created after a successful fopen, so the pointer is never null here.
  ~FileCloser() { std::fclose(file_); }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  std::FILE* file_;
};

// What the directory lister tells about one entry.
struct FileRecord {
  char fullPath[kMaxPathLength + 1];
  char name[kMaxNameLength + 1];
  // Points into this record's own name buffer, so a copied record's extension still points at the
  // original.
  const char* extension;  // after the name's last ".", "" when there is none
  bool isDirectory;
  bool isRegularFile;  // after following symbolic links
};

// Lists a directory entry by entry. Every failure gives -1 with errno set.
class DirectoryLister {
 public:
  DirectoryLister() noexcept = default;
  ~DirectoryLister() { close(); }
  DirectoryLister(const DirectoryLister&) = delete;
  DirectoryLister& operator=(const DirectoryLister&) = delete;

  // Opens the directory and reads its first entry.
  int open(const char* path) noexcept {
    // Closing any previous directory first lets one lister be reused.
    close();
    if (path == nullptr || path[0] == '\0') {
      errno = EINVAL;
      return -1;
    }
    const std::size_t length = std::strlen(path);
    if (length > kMaxPathLength) {
      errno = ENAMETOOLONG;
      return -1;
    }
    dir_ = opendir(path);
    if (dir_ == nullptr) {
      // Whatever the system said, the directory is not there for us.
      errno = ENOENT;
      return -1;
    }
    std::memcpy(path_, path, length + 1);
    // Reading the first entry here lets hasNext work straight after open; an empty listing leaves
    // entry_ null.
    next();
    return 0;
  }

  bool hasNext() const noexcept { return entry_ != nullptr; }

  void next() noexcept { entry_ = dir_ != nullptr ? readdir(dir_) : nullptr; }

  int readFileRecord(FileRecord& record) const noexcept {
    if (entry_ == nullptr) {
      errno = ENOENT;
      return -1;
    }
    const std::size_t nameLength = std::strlen(entry_->d_name);
    const std::size_t pathLength = std::strlen(path_);
    // Example: a 4000-byte path and a 100-byte name need 4101 bytes before the NUL, above 4095, so
    // the entry fails with ENAMETOOLONG.
    if (nameLength > kMaxNameLength || pathLength + 1 + nameLength > kMaxPathLength) {
      errno = ENAMETOOLONG;
      return -1;
    }
    std::memcpy(record.fullPath, path_, pathLength);
    record.fullPath[pathLength] = '/';
    std::memcpy(record.fullPath + pathLength + 1, entry_->d_name, nameLength + 1);
    std::memcpy(record.name, entry_->d_name, nameLength + 1);
    const char* dot = std::strrchr(record.name, '.');
    record.extension = dot != nullptr ? dot + 1 : record.name + nameLength;
    struct stat info;
    // stat follows symbolic links, so a link to a regular file is searched, while a dangling link
    // fails here with stat's errno.
    if (stat(record.fullPath, &info) != 0) return -1;
    record.isDirectory = S_ISDIR(info.st_mode);
    record.isRegularFile = S_ISREG(info.st_mode);
    return 0;
  }

  void close() noexcept {
    if (dir_ != nullptr) closedir(dir_);
    dir_ = nullptr;
    // Clearing entry_ too makes hasNext false after close, so a loop over a closed lister stops.
    entry_ = nullptr;
  }

 private:
  DIR* dir_ = nullptr;
  struct dirent* entry_ = nullptr;
  char path_[kMaxPathLength + 1] = {};
};

// errno arrives as a value captured by the caller before this function's own calls can overwrite
// it.
void raiseDirectoryFailure(zuerr::Status* status, int error, const char* debugKey, const char* debug,
                           const char* directory) noexcept {
  if (status->setCodeWithConstant(zuapalerr_resourceNotFound,
                                  ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_resourceNotFound))) {
    zuxlator::ElaborationWriter(status)
        .addErrno(error)
        .beginObject("zuxlator_debug")
        .add(debugKey, debug)
        .add("path", directory)
        .endObject();
  }
}

// Skips the lines of a comment up to and including its closing tag; false at the end of the file.
bool skipComment(std::FILE* file, char* line) noexcept {
  // Reads into the caller's buffer, so on return it holds the closing tag line; the line holding
  // the opening tag is never checked for the end tag.
  while (std::fgets(line, kLineBufferSize, file) != nullptr) {
    if (startsWith(line, kCommentEndTag)) return true;
  }
  return false;
}

// Removes the final line breaks of a definition's text, unless it is nothing but line breaks.
void trimFinalLineBreaks(zuhtl::String& text) noexcept {
  // Example: "Disk full\r\n" becomes "Disk full", while "\n\n" stays as it is because end reaches
  // 0.
  std::size_t end = text.length();
  while (end > 0 && isLineBreak(text[end - 1])) --end;
  if (end > 0) text.erase(end);
}

}  // namespace

void zuxlator_parseErrorFile(const char* path, std::int32_t code, zuhtl::String* result,
                             zuerr::Status* status) noexcept {
  if (failed(status) || result == nullptr) return;
  // A null path is treated like a file that cannot be opened.
  std::FILE* file = path != nullptr ? std::fopen(path, "r") : nullptr;
  if (file == nullptr) {
    if (status->setCodeWithConstant(zuapalerr_resourceNotFound,
                                    ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_resourceNotFound))) {
      zuxlator::ElaborationWriter(status)
          .beginObject("zuxlator_debug")
          .add("debug", "Could not open status explanations file")
          .add("path", path)
          .endObject();
    }
    return;
  }
  FileCloser closer(file);
  char line[kLineBufferSize];
  // A wrong header or document tag returns without raising, so the caller sees no description and
  // moves on to the next file.
  if (std::fgets(line, sizeof line, file) == nullptr || !startsWith(line, kHeaderTag, kHeaderTagCompared))
    return;
  if (std::fgets(line, sizeof line, file) == nullptr || !startsWith(line, kDocumentTag)) return;

  bool more = std::fgets(line, sizeof line, file) != nullptr;
  while (more) {
    if (startsWith(line, kDocumentEndTag)) break;
    if (startsWith(line, kDefinitionTag)) {
      long long written = 0;
      // Reading starts right after the opening quote; the closing quote and ">" are left unread
      // and do not affect the count of items.
      const int items = std::sscanf(line + std::strlen(kDefinitionTag), "%lli", &written);
      if (items != 1) {
        if (status->setCodeWithConstant(zuapalerr_resourceNotFound,
                                        ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_resourceNotFound))) {
          zuxlator::ElaborationWriter(status)
              .beginObject("zuxlator_debug")
              .add("debug", "Could not successfully read the status data!")
              .add("sscanf", static_cast<std::int32_t>(items))
              .endObject();
        }
        break;
      }
      // Codes compare as signed 32-bit numbers, so 0xBFFA0010 and -1074135024 are one code.
      const bool matches = static_cast<std::int32_t>(static_cast<std::uint32_t>(written)) == code;
      zuhtl::String text;
      bool closed = false;
      // Every definition is read to its end tag, matching or not, so reading resumes after it;
      // only a matching definition keeps its lines.
      while (std::fgets(line, sizeof line, file) != nullptr) {
        if (startsWith(line, kDefinitionEndTag)) {
          closed = true;
          break;
        }
        if (startsWith(line, kCommentTag)) {
          // A comment left open consumes the rest of the file and leaves closed false.
          if (!skipComment(file, line)) break;
          continue;
        }
        if (matches) text.append(line, line + std::strlen(line), status);
      }
      if (!closed) {
        raiseBrokenFile(status,
                        "Bad explanation file. Could not find the end of the status code definition !");
        break;
      }
      // An empty text (end tag straight after the opening line) appends nothing, so the directory
      // search goes on to the next file.
      if (matches) {
        trimFinalLineBreaks(text);
        result->append(text.begin(), text.end(), status);
        break;
      }
    } else if (startsWith(line, kCommentTag)) {
      if (!skipComment(file, line)) break;
    } else if (line[0] == '\0') {
      raiseBrokenFile(status, "Bad explanation file. Unidentified section heading !");
      break;
    }
    // Lines outside definitions that match no tag and are not empty strings are passed over
    // silently.
    more = std::fgets(line, sizeof line, file) != nullptr;
  }
  // Clears the whole result, including anything the caller had in it before this call.
  if (failed(status)) result->clear();
}

void zuxlator_findErrorDescriptionFromFile(const char* path, std::int32_t code, zuhtl::String* result,
                                           zuerr::Status* status) noexcept {
  if (failed(status) || result == nullptr) return;
  result->clear();
  zuxlator_parseErrorFile(path, code, result, status);
}

void zuxlator_findErrorDescriptionFromDir(const char* directory, std::int32_t code, zuhtl::String* result,
                                          zuerr::Status* status) noexcept {
  if (failed(status) || result == nullptr) return;
  result->clear();
  // Both hold path buffers too large for the stack of a translation that may run deep in a
  // caller's error path.
  DirectoryLister* lister = new (std::nothrow) DirectoryLister;
  FileRecord* record = new (std::nothrow) FileRecord;
  struct Release {
    DirectoryLister* lister;
    FileRecord* record;
    ~Release() {
      delete lister;
      delete record;
    }
  } release{lister, record};
  if (lister == nullptr || record == nullptr) {
    if (status->setCodeWithConstant(zuapalerr_memoryFull,
                                    ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_memoryFull))) {
      zuxlator::ElaborationWriter(status)
          .beginObject("zuxlator_debug")
          .add("zuxlator", "failed to allocate memory")
          .endObject();
    }
    return;
  }
  if (lister->open(directory) != 0) {
    raiseDirectoryFailure(status, errno, "debug", "open dir failed", directory);
    return;
  }
  for (; lister->hasNext(); lister->next()) {
    if (lister->readFileRecord(*record) != 0) {
      raiseDirectoryFailure(status, errno, "zuxlator", "get file info failed", directory);
      return;
    }
    // Directories are skipped, which covers "." and ".." and, in the errors directory, the
    // language subdirectories.
    if (!record->isRegularFile) continue;
    // The comparison is case-sensitive and applies to the text after the last dot: "codes.TXT" and
    // "readme" are skipped, while "a.b.err" is searched.
    if (std::strcmp(record->extension, "txt") != 0 && std::strcmp(record->extension, "err") != 0) continue;
    zuxlator_findErrorDescriptionFromFile(record->fullPath, code, result, status);
    if (failed(status) || !result->empty()) return;
  }
}

void zuxlator_findErrorDescriptionFromErrorsDir(const char* errorsDirectory, std::int32_t code, int language,
                                                zuhtl::String* result, zuerr::Status* status) noexcept {
  if (failed(status) || result == nullptr) return;
  result->clear();
  const char* languageDirectory = zuxlator_languageDirName(language, status);
  if (failed(status)) return;
  zuhtl::String path(errorsDirectory, status);
  const char separator = '/';
  path.append(&separator, &separator + 1, status);
  path.append(languageDirectory, languageDirectory + std::strlen(languageDirectory), status);
  // Memory failures from the three String operations all surface here before any directory is
  // opened.
  if (failed(status)) return;
  zuxlator_findErrorDescriptionFromDir(path.c_str(), code, result, status);
  // A missing language subdirectory leaves the status failed, so the errors directory itself is
  // searched only when the subdirectory was readable but gave nothing.
  if (!failed(status) && result->empty()) {
    zuxlator_findErrorDescriptionFromDir(errorsDirectory, code, result, status);
  }
}

void zuxlator_errorsDir(zuhtl::String* result, zuerr::Status* status) noexcept {
  if (failed(status) || result == nullptr) return;
  zuhtl::String directory;
  zusysq_zuShared32Dir(directory, status);
  static const char kErrors[] = "/errors";
  // sizeof minus one leaves out the NUL, appending exactly the 7 characters of "/errors".
  directory.append(kErrors, kErrors + sizeof kErrors - 1, status);
  if (failed(status)) return;
  // Built in a local string so that result is assigned only when every earlier step succeeded.
  result->assign(directory.c_str(), status);
}
