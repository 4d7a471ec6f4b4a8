/*
 * Renders configuration values as pretty-printed JSON through RapidJSON. formatReal64 turns a
 * finite double into its shortest round-trip digits and places them by the exponent, and
 * writeNumber hands that text to the writer as a raw number. Member operations emit the key and
 * then the value; array operations open, fill and close an array with no key; both real-valued
 * forms refuse a non-finite value before writing anything.
 */
#include "impexp/WriterHelper.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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

std::string formatReal64(double value) {
  // The shortest digits that read back to the same double (the writer's own conversion is not
  // always the shortest: 0.30000000000000004 came out as 0.30000000000000007), placed as the
  // document's number form places them.
  if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";
  // Room for the longest shortest-form double, such as -1.2345678901234567e-308 (24 characters).
  char scientific[32];
  const auto converted =
      std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
  const std::string text(scientific, converted.ptr);
  const std::size_t e = text.find('e');
  std::string result = text[0] == '-' ? "-" : "";
  std::string digits;
  // Collects the significant digits, skipping the sign and the decimal point: 1.23e+02 gives 123.
  for (std::size_t i = result.size(); i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  const int n = static_cast<int>(digits.size());
  const int kk = std::atoi(text.c_str() + e + 1) + 1;  // value = 0.d1d2...dn x 10^kk
  // Whole number padded with zeros: 1.23e+02 has n 3 and kk 3, giving 123.0; up to 21 integer
  // digits keep this form.
  if (n <= kk && kk <= 21) {
    result += digits + std::string(static_cast<std::size_t>(kk - n), '0') + ".0";
  } else if (0 < kk && kk <= 21) {
    result +=
        digits.substr(0, static_cast<std::size_t>(kk)) + "." + digits.substr(static_cast<std::size_t>(kk));
  } else if (-6 < kk && kk <= 0) {
    result += "0." + std::string(static_cast<std::size_t>(-kk), '0') + digits;
  } else {
    result += digits.substr(0, 1);
    if (n > 1) result += "." + digits.substr(1);
    result += "e" + std::to_string(kk - 1);
  }
  return result;
}

// buffer is declared before writer, so it exists when the writer is bound to it; the null
// allocator lets the buffer make its own.
DocumentWriter::DocumentWriter() : buffer(nullptr, kInitialBufferSize), writer(buffer) {
  writer.SetIndent(' ', kIndent);
}

// The length comes from strlen, so a key ends at its first NUL.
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
  writeNumber(*value);
}

void WriterHelper::writeString(const char* name, const std::string* value) {
  key(name);
  // Measured with strlen rather than size(), so a string with an embedded NUL is cut there.
  writer_.String(value->c_str(), static_cast<rapidjson::SizeType>(std::strlen(value->c_str())));
}

void WriterHelper::writeBoolean(const char* name, const std::uint16_t* value) {
  key(name);
  // Any nonzero value counts as true, 256 included.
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
  // Every element is checked before the array opens, so a refused array leaves no partial output;
  // the refusal names the member values.
  for (double v : values) {
    if (!std::isfinite(v)) refuseNonFinite("values");
  }
  startArray();
  for (double v : values) writeNumber(v);
  endArray();
}

void WriterHelper::writeStringArray(const std::vector<const char*>& values) {
  startArray();
  for (const char* v : values) {
    // A null element is written as an empty string.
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

void WriterHelper::writeNumber(double value) {
  const std::string text = formatReal64(value);
  // Written raw, so the writer emits this text as it is instead of converting the double itself.
  writer_.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
}

void WriterHelper::startObject() { writer_.StartObject(); }
void WriterHelper::endObject() { writer_.EndObject(); }
void WriterHelper::startArray() { writer_.StartArray(); }
void WriterHelper::endArray() { writer_.EndArray(); }

}  // namespace impexp
