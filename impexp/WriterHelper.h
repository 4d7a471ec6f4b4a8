// The operations the renderers write a document with, in front of RapidJSON's pretty writer.
#ifndef IMPEXP_WRITERHELPER_H
#define IMPEXP_WRITERHELPER_H

#include <cstdint>
#include <string>
#include <vector>

#include "impexp/RapidJson.h"

namespace impexp {

// A finite double in the document's number form: the shortest digits that read back to the
// same double.
std::string formatReal64(double value);

// The writer of one rendering: a string buffer of 256 bytes to start with and the pretty
// writer over it, indented by 3 spaces per level.
struct DocumentWriter {
  DocumentWriter();
  DocumentWriter(const DocumentWriter&) = delete;
  DocumentWriter& operator=(const DocumentWriter&) = delete;
  // The text written so far.
  std::string text() const { return std::string(buffer.GetString(), buffer.GetSize()); }

  rapidjson::StringBuffer buffer;
  PrettyWriter writer;
};

// Member operations write the key, then the value; array operations write a whole array and
// no key. Keys and strings end at their first NUL.
class WriterHelper {
 public:
  explicit WriterHelper(PrettyWriter& writer) noexcept : writer_(writer) {}
  WriterHelper(const WriterHelper&) = delete;
  WriterHelper& operator=(const WriterHelper&) = delete;
  virtual ~WriterHelper() = default;

  virtual void writeInt32(const char* key, const std::int32_t* value);
  virtual void writeInt64(const char* key, const std::int64_t* value);
  virtual void writeUInt32(const char* key, const std::uint32_t* value);
  // A NaN or an infinity has no form in the document: 0xBFFA0010 naming the member, before
  // anything of the member is written.
  virtual void writeReal64(const char* key, const double* value);
  virtual void writeString(const char* key, const std::string* value);
  // true when the whole 16-bit value is not 0.
  virtual void writeBoolean(const char* key, const std::uint16_t* value);
  virtual void writeInt32Array(const std::vector<std::int32_t>& values);
  virtual void writeInt64Array(const std::vector<std::int64_t>& values);
  virtual void writeUInt32Array(const std::vector<std::uint32_t>& values);
  // Non-finite elements: 0xBFFA0010 before the array is opened.
  virtual void writeReal64Array(const std::vector<double>& values);
  virtual void writeStringArray(const std::vector<const char*>& values);
  virtual void writeBooleanArray(const std::vector<std::uint16_t>& values);
  virtual void key(const char* name);
  virtual void startObject();
  virtual void endObject();
  virtual void startArray();
  virtual void endArray();

 private:
  void writeNumber(double value);

  PrettyWriter& writer_;
};

}  // namespace impexp

#endif
