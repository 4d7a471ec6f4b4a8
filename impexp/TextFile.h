// Whole-file reading and writing of configuration documents, byte for byte.
#ifndef IMPEXP_TEXTFILE_H
#define IMPEXP_TEXTFILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct stat;

namespace impexp {

class TextFileReaderInterface {
 public:
  // The whole content of the file.
  virtual std::string read() = 0;
  virtual ~TextFileReaderInterface() = default;
};

class TextFileWriterInterface {
 public:
  // Writes the bytes as the file's whole content; returns 0.
  virtual std::int32_t write(const void* data, std::size_t length) = 0;
  virtual ~TextFileWriterInterface() = default;
};

// Refusals carry the path as "kUsageTypeFilePath": a file that cannot be opened or read
// (pipes and other files without a size included) 0xBFFA0003, the second with the comment
// "Failed to read file".
class TextFileReader : public TextFileReaderInterface {
 public:
  explicit TextFileReader(const char* path);
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  ~TextFileReader() override;

  std::string read() override;

 private:
  std::string path_;
  std::FILE* stream_;
};

// Writes into what the path names. A regular file (also one reached through symbolic links) is
// replaced in one step by a new file beside it that takes its mode: a failed export leaves the
// earlier file as it was, and a reader never sees half a document. A path that names nothing
// gets a new file the same way. A link to nothing creates the file it names; other targets (a
// device, a pipe with a reader) are written in place. The new file's name is never longer than
// the target's (8 characters at the least), so it fits wherever the target's does. A folder
// that cannot take the file, a pipe without a reader, or a failed write, flush or replacement:
// 0xBFFA0004 with the path.
class TextFileWriter : public TextFileWriterInterface {
 public:
  explicit TextFileWriter(const char* path);
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  // Removes the new file unless it replaced the target.
  ~TextFileWriter() override;

  std::int32_t write(const void* data, std::size_t length) override;

 private:
  void openInPlace(int flags);
  void openBeside(const std::string& target, const struct stat* replaced);

  std::string path_;
  // The file that the new one replaces, and the new one; both empty when writing in place.
  std::string targetPath_;
  std::string temporaryPath_;
  std::FILE* stream_;
};

}  // namespace impexp

#endif
