// Error-description files: the static descriptions of status codes, installed with the driver.
//
// An errors directory holds one subdirectory per language ("English", "French", "German",
// "Japanese", "Korean", "ChineseS") and may hold description files itself. A description file
// is a regular file named *.txt or *.err (lower case) in a small XML-like format:
//
//   <?xml version="1.0" encoding="UTF-8"?>      line 1: only its first 19 characters count
//   <zudocument>                                 line 2
//   <zucomment>                                  skipped up to and including </zucomment>
//   </zucomment>
//   <zuerror code="0xBFFA4001">                  a code as a C integer (decimal, 0x.., 0..)
//   text, one or more lines
//   </zuerror>
//   </zudocument>                                reading stops
//
// Tags are recognised at the start of a line whatever their case. A definition's text is its
// lines with the final line break removed; the first definition of a code in a file wins.
// Every operation here does nothing when the status already holds an error, and raises with
// component "wavex4410" and a "zuxlator_debug" object.
#ifndef ZUXLATOR_ERRORDESCRIPTIONFILES_H
#define ZUXLATOR_ERRORDESCRIPTIONFILES_H

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

// Appends the description of the code to result when the file defines it with a non-empty
// text. -52006 when the file cannot be opened or is broken (a code that cannot be read, a
// definition without end, a line that starts with a NUL byte); result is then emptied. A file
// whose first two lines are not the header and the document tag describes nothing.
void zuxlator_parseErrorFile(const char* path, std::int32_t code, zuhtl::String* result,
                             zuerr::Status* status) noexcept;

// As zuxlator_parseErrorFile, but empties result first.
void zuxlator_findErrorDescriptionFromFile(const char* path, std::int32_t code, zuhtl::String* result,
                                           zuerr::Status* status) noexcept;

// Empties result, then searches the description files of the directory in the order the
// system lists them, up to the first that describes the code or fails. -52006 when the
// directory cannot be opened ("open dir failed", errno 2) or an entry cannot be examined
// ("get file info failed", a dangling link for instance).
void zuxlator_findErrorDescriptionFromDir(const char* directory, std::int32_t code, zuhtl::String* result,
                                          zuerr::Status* status) noexcept;

// Empties result, then searches the language's subdirectory of the errors directory and, when
// that finds nothing, the errors directory itself. A missing language subdirectory is an error
// (-52006), an invalid language index too (-52005).
void zuxlator_findErrorDescriptionFromErrorsDir(const char* errorsDirectory, std::int32_t code, int language,
                                                zuhtl::String* result, zuerr::Status* status) noexcept;

// The errors directory of the default translator: the shared 32-bit directory followed by
// "/errors" (by default "/usr/local/korvex/share/errors").
void zuxlator_errorsDir(zuhtl::String* result, zuerr::Status* status) noexcept;

#endif
