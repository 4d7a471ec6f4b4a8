#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace zuslid {

// Reads the driver-specific part of an IVI option string: the "DriverSetup" value, a list of
// tag:value entries separated by ";" (e.g. "Model:4410; BoardType:PXIe").
//
// Every operation takes the caller's status last and returns at once when it already holds
// an error; getString and the typed getters still clear their outputs first. Tags compare
// caselessly (UTF-8). Errors are 0xBFFA004C for text the caller wrote and -52003 for misuse.
// Use: addValidTag for each tag of interest, one parseTags, then the getters.
class DriverSetupParserInterface {
 public:
  virtual ~DriverSetupParserInterface() = default;

  // Declares a tag for strict parsing and lookup; an empty or already declared name is -52003.
  virtual void addValidTag(const char* name, zuerr::Status* status) = 0;
  // parseTags(text, true).
  virtual void parseStrict(const char* text, zuerr::Status* status) = 0;
  // Parses a DriverSetup value into the table, stopping at the first error (values stored
  // before it stay). With onlyValidTags an undeclared tag is refused, else it is added. The
  // table is not reset: a tag given again by a later parse is reported as repeated.
  virtual void parseTags(const char* text, bool onlyValidTags, zuerr::Status* status) = 0;

  // Copies the tag's value and a NUL when bufferSize exceeds its length n and returns n;
  // otherwise copies nothing and returns n + 1. Returns 0 when the tag has no value.
  virtual std::int32_t getString(const char* tag, char* buffer, std::int32_t bufferSize, bool& found,
                                 zuerr::Status* status) const = 0;
  // Typed values. found is true when the tag was given a value. A value that does not convert
  // replaces whatever the status held by 0xBFFA004C naming the value; value is 0 then.
  virtual void getInt64(const char* tag, std::int64_t& value, bool& found, zuerr::Status* status) const = 0;
  virtual void getUInt64(const char* tag, std::uint64_t& value, bool& found, zuerr::Status* status) const = 0;
  virtual void getInt32(const char* tag, std::int32_t& value, bool& found, zuerr::Status* status) const = 0;
  virtual void getUInt32(const char* tag, std::uint32_t& value, bool& found, zuerr::Status* status) const = 0;
  virtual void getBoolean(const char* tag, bool& value, bool& found, zuerr::Status* status) const = 0;
  // AutoCloseBehavior from its text; kAutoCloseSameProcess when not given. Unknown text: 0xBFFA004C.
  virtual void getAutoCloseBehavior(const char* tag, std::int32_t& value, bool& found,
                                    zuerr::Status* status) const = 0;
  // CoexistenceBehavior from its text; kCoexistRespectAutoCloseBehavior when not given.
  virtual void getCoexistenceBehavior(const char* tag, std::int32_t& value, bool& found,
                                      zuerr::Status* status) const = 0;

  // As parseOptionString into a 16-byte language buffer and a 512-byte option buffer (or
  // null); longer texts are cut to 15 and 511 characters.
  virtual void parseOptionStringToBuffers(const char* optionString, char* language, char* remainingOptions,
                                          zuerr::Status* status) const = 0;
  // Splits the DriverSetup entry "Language" off an option string: its value goes to language
  // ("" when absent) and the trimmed option string without that entry to remainingOptions
  // (when not null). Does not touch the table.
  virtual void parseOptionString(const char* optionString, zuhtl::String& language,
                                 zuhtl::String* remainingOptions, zuerr::Status* status) const = 0;
  // The DriverSetup value of an option string, or the whole trimmed text when it holds no
  // "="; out is left unchanged when there is none.
  virtual void extractDriverSetup(const char* optionString, zuhtl::String& out,
                                  zuerr::Status* status) const = 0;
};

}  // namespace zuslid
