// Whole-file reading and writing of configuration documents, byte for byte.
#ifndef IMPEXP_TEXTFILE_H
#define IMPEXP_TEXTFILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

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

// The document goes into a new file beside the target, which then replaces the target in
// one step: a failed export leaves the earlier file as it was, and a reader never sees half a
// document. A folder that cannot take the file, or a failed write, flush or replacement:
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
  std::string path_;
  std::string temporaryPath_;
  std::FILE* stream_;
};

}  // namespace impexp

#endif
