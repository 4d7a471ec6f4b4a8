/*
 * Writes a session's configuration as one JSON object: the format versions, a UTC time stamp from
 * the clock, the session's resource and options, the writing library, the device list, then the
 * members the entity renderers add. The attribute renderer first has the copier fill the container
 * from the session, then writes one entry per container record in container order.
 */
#include "impexp/DocumentRendering.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"

namespace impexp {

std::string formatUtcTime(long long secondsSinceEpoch) {
  const std::time_t seconds = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm utc{};
  // gmtime_r returns null for a time it cannot convert to a broken-down UTC time.
  if (gmtime_r(&seconds, &utc) == nullptr) throw std::runtime_error("could not convert calendar time to UTC time");
  const long long year = 1900LL + utc.tm_year;
  // tm_year counts from 1900, so the range check is on the full year; e.g. 0 seconds gives tm_year
  // 70, year 1970, text "1970-01-01T00:00:00".
  if (year < 1400 || year > 10000) throw std::out_of_range("Year is out of valid range: 1400..10000");
  char text[64];
  std::snprintf(text, sizeof text, "%lld-%02d-%02dT%02d:%02d:%02d", year, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                utc.tm_min, utc.tm_sec);
  return text;
}

std::string UTCTimeGetter::getTime() {
  const std::time_t now = std::time(nullptr);
  // std::time returns -1 when the clock cannot be read.
  if (now == static_cast<std::time_t>(-1)) throw std::runtime_error("could not convert calendar time to UTC time");
  return formatUtcTime(static_cast<long long>(now));
}

std::string ConfigurationBufferRenderer::render(const EntityRenderers& renderers) {
  DocumentWriter out;
  WriterHelper w(out.writer);
  w.startObject();
  w.writeInt32("formatVersion", &session_->formatVersion);
  w.writeInt32("oldestCompatibleFormatVersion", &session_->oldestCompatibleFormatVersion);
  // Held in a named local because writeString takes its address.
  const std::string stamp = clock_->getTime();
  w.writeString("timeStamp", &stamp);
  w.key("session");
  w.startObject();
  w.writeString("resourceName", &session_->resourceName);
  w.writeString("channels", &session_->channels);
  w.writeString("optionString", &session_->optionString);
  w.endObject();
  w.key("generatedBy");
  w.startObject();
  const std::string name = kLibraryFileName, version = kLibraryVersion;
  w.writeString("name", &name);
  w.writeString("version", &version);
  w.endObject();
  w.key("devices");
  w.startArray();
  for (const DeviceDescription& device : session_->devices) {
    w.startObject();
    w.writeString("alias", &device.alias);
    w.writeInt32("modelNumber", &device.modelNumber);
    w.endObject();
  }
  w.endArray();
  // Each entity adds its own top-level member inside the still-open root object, in the order of
  // the list.
  for (const auto& renderer : renderers) renderer->render(w);
  w.endObject();
  return out.text();
}

void AttributeJSONRenderer::render(WriterHelper& w) {
  // The container is filled from the session before anything is read from it, so the count is
  // taken after the copy.
  copier_->copyTo(*facades_, *container_);
  const std::uint64_t n = container_->size();
  w.key("attributes");
  w.startArray();
  for (std::uint64_t i = 0; i < n; ++i) {
    const AttributeKey key = container_->keyAt(i);
    const std::string name = container_->getName(key);
    const std::int32_t type = container_->getType(key);
    // Checked before the entry opens: the writer would refuse the number after its key.
    double real = 0;
    if (type == kTypeViReal64) {
      real = container_->get<double>(key);
      if (!std::isfinite(real)) {
        miivi::Raise raise(ivierrors::ERR_INVALID_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_INVALID_VALUE));
        raise.uint32("kUsageTypeAttributeId", key.id);
        if (!key.channel.empty()) raise.string("kUsageTypeChannelName", key.channel);
        raise.raise();
      }
    }
    w.startObject();
    w.writeUInt32("id", &key.id);
    w.writeString("name", &name);
    w.writeString("channel", &key.channel);
    switch (type) {
      case kTypeViInt32: {
        const auto v = container_->get<std::int32_t>(key);
        w.writeInt32("value", &v);
        break;
      }
      case kTypeViInt64: {
        const auto v = container_->get<std::int64_t>(key);
        w.writeInt64("value", &v);
        break;
      }
      case kTypeViReal64:
        w.writeReal64("value", &real);
        break;
      case kTypeViString: {
        const auto v = container_->get<std::string>(key);
        w.writeString("value", &v);
        break;
      }
      case kTypeViSession: {
        const auto v = container_->get<std::uint32_t>(key);
        w.writeUInt32("value", &v);
        break;
      }
      case kTypeViBoolean: {
        const auto v = container_->get<std::uint16_t>(key);
        w.writeBoolean("value", &v);
        break;
      }
      default:
        break;
    }
    w.endObject();
  }
  w.endArray();
}

}  // namespace impexp
