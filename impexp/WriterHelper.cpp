#include "impexp/WriterHelper.h"

#include <cmath>
#include <cstring>

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"

namespace impexp {

namespace {

constexpr std::size_t kInitialBufferSize = 256;
constexpr unsigned kIndent = 3;

void refuseNonFinite(const char* name) {
  miivi::Raise(ivierrors::ERR_INVALID_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_INVALID_VALUE))
      .string("kUsageTypeParameterName", name)
      .raise();
}

}  // namespace

DocumentWriter::DocumentWriter() : buffer(nullptr, kInitialBufferSize), writer(buffer) {
  writer.SetIndent(' ', kIndent);
}

void WriterHelper::key(const char* name) { writer_.Key(name, static_cast<rapidjson::SizeType>(std::strlen(name))); }

void WriterHelper::writeInt32(const char* name, const std::int32_t* value) {
  key(name);
  writer_.Int(*value);
}

void WriterHelper::writeInt64(const char* name, const std::int64_t* value) {
  key(name);
  writer_.Int64(*value);
}

void WriterHelper::writeUInt32(const char* name, const std::uint32_t* value) {
  key(name);
  writer_.Uint(*value);
}

void WriterHelper::writeReal64(const char* name, const double* value) {
  // The writer would refuse the number after the key went out, leaving a member without value.
  if (!std::isfinite(*value)) refuseNonFinite(name);
  key(name);
  writer_.Double(*value);
}

void WriterHelper::writeString(const char* name, const std::string* value) {
  key(name);
  writer_.String(value->c_str(), static_cast<rapidjson::SizeType>(std::strlen(value->c_str())));
}

void WriterHelper::writeBoolean(const char* name, const std::uint16_t* value) {
  key(name);
  writer_.Bool(*value != 0);
}

void WriterHelper::writeInt32Array(const std::vector<std::int32_t>& values) {
  startArray();
  for (std::int32_t v : values) writer_.Int(v);
  endArray();
}

void WriterHelper::writeInt64Array(const std::vector<std::int64_t>& values) {
  startArray();
  for (std::int64_t v : values) writer_.Int64(v);
  endArray();
}

void WriterHelper::writeUInt32Array(const std::vector<std::uint32_t>& values) {
  startArray();
  for (std::uint32_t v : values) writer_.Uint(v);
  endArray();
}

void WriterHelper::writeReal64Array(const std::vector<double>& values) {
  for (double v : values) {
    if (!std::isfinite(v)) refuseNonFinite("values");
  }
  startArray();
  for (double v : values) writer_.Double(v);
  endArray();
}

void WriterHelper::writeStringArray(const std::vector<const char*>& values) {
  startArray();
  for (const char* v : values) {
    const char* text = v != nullptr ? v : "";
    writer_.String(text, static_cast<rapidjson::SizeType>(std::strlen(text)));
  }
  endArray();
}

void WriterHelper::writeBooleanArray(const std::vector<std::uint16_t>& values) {
  startArray();
  for (std::uint16_t v : values) writer_.Bool(v != 0);
  endArray();
}

void WriterHelper::startObject() { writer_.StartObject(); }
void WriterHelper::endObject() { writer_.EndObject(); }
void WriterHelper::startArray() { writer_.StartArray(); }
void WriterHelper::endArray() { writer_.EndArray(); }

}  // namespace impexp
