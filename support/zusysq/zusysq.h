#pragma once
// Where things live on the machine: install directories (optionally moved by the
// relocation library "libzurelocations.so.0"), the maker's shared directory, the
// common application-data directory and the temporary directory; plus reading a
// whole file and creating one directory level.
//
// Every function takes the status record last and does nothing when it already
// holds an error (result strings then stay as they were).

#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"

#include <cstdint>

namespace zuerr {
struct Status;
}

// Install directories from the per-library table ("/var/lib", "/usr/share",
// "/usr/lib/x86_64-linux-gnu" unless relocated). An error of building the table
// (-52006 when the relocation library reported an error, -52000) reaches every query.
void zusysq_sharedStateDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept;
void zusysq_dataRootDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept;
void zusysq_multiarchLibDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept;

// The maker's shared directory: the relocation library's answer for "zushareddir" when
// it gives one; else the content of "/etc/korvex/share/share.dir" without leading white
// space and without trailing white space, NULs and slashes; when the file cannot be
// read, "/usr/local/korvex/share". An unreadable file is no error, and neither is an
// error of the relocation library here (the file and the default then apply).
void zusysq_zuSharedDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept;
// The same; returns the status code when it was negative at entry, else 0.
std::int32_t zusysq_zuShared32Dir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept;

// "/var/local/korvex".
void zusysq_commonAppDataDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept;

// The value of TMPDIR (even when empty), else "/tmp".
void zusysq_tempDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept;

// The file's bytes followed by one NUL. Raises -52006 when the file cannot be opened
// ("error opening file"), -52008 when its size cannot be determined ("couldn't get
// size of file") or it reads short ("didn't read full content of file"), -52000
// when the vector cannot hold it.
void zusysq_readWholeFile(const char* path, zuhtl::Vector<char>& bytes, zuerr::Status* status) noexcept;

// Creates one directory level with permissions 0700; existed (when given) tells
// whether it was there already. An existing directory is no error; an existing
// non-directory raises -52013, a missing parent -52006 ("parent not found"), any
// other failure -52008 ("mkdir failed").
void zusysq_makeDirectory(const char* path, zuerr::Status* status, bool* existed = nullptr) noexcept;

// Name under which the session-information code creates its directory levels.
inline void zusysq_createDirectory(const char* path, zuerr::Status* status, bool* existed) noexcept
{
    zusysq_makeDirectory(path, status, existed);
}
