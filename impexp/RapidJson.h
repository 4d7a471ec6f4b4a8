// RapidJSON as this library uses it: every file includes it through this header, so that all
// of them see the same configuration.
#ifndef IMPEXP_RAPIDJSON_H
#define IMPEXP_RAPIDJSON_H

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/schema.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>

namespace impexp {

// A parsed document: UTF-8, its own memory pool of 64 KiB chunks; it records its parse result.
using JsonDocument = rapidjson::Document;
using JsonDocumentPtr = std::shared_ptr<JsonDocument>;
using PrettyWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

}  // namespace impexp

#endif
