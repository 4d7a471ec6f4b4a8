#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace zuslid {

// Files below the state directory are opened as if another user had prepared them: every
// directory on the way from "<sharedstatedir>/wavex" down is opened without following links and
// must be a directory owned by this user (or root) that no other user may write unless it is
// sticky; every file is opened without following links and must be a regular file with one
// name, owned by this user or by the directory's owner. Anything else is refused with
// 0xBFFA4140 naming the path.
enum class StateFileMode {
  // Creates the file (mode 0666, set explicitly) when it is missing.
  openOrCreate,
  // Only an existing file; a missing one is not an error (the result is -1 and missing set).
  openExisting,
};

struct StateFile {
  int descriptor = -1;
  // This call made the file.
  bool created = false;
  // openExisting found no file.
  bool missing = false;
  // errno of a failed open (0 otherwise).
  int error = 0;
};

// Opens "<state>/wavex/<subdirectory>/<name>" read-write (writeOnly: write only). The path is
// stored in path for the caller's messages. A failed open of the file itself (other than a
// refused one) raises nothing: the caller reports it with its own code from error.
StateFile openStateFile(const char* subdirectory, const char* name, StateFileMode mode, bool writeOnly,
                        zuhtl::String& path, zuerr::Status& status) noexcept;

// Removes "<state>/wavex/<subdirectory>/<name>" when the directory passes the checks above.
void removeStateFile(const char* subdirectory, const char* name) noexcept;

// Whether the open file has lost its last name (another process removed it).
bool isRemoved(int descriptor) noexcept;

// The names in "<state>/wavex/<subdirectory>" that start with prefix.
template <class Visit>
void forEachStateFile(const char* subdirectory, const char* prefix, Visit visit) noexcept;

// Raises 0xBFFA4140 for path with the reason.
void raiseUnsafeStateFile(zuerr::Status& status, const char* path, const char* reason) noexcept;

// Opens the checked directory "<state>/wavex/<subdirectory>"; -1 on failure (raised).
int openStateDirectory(const char* subdirectory, zuhtl::String& path, zuerr::Status& status) noexcept;

}  // namespace zuslid

#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace zuslid {

template <class Visit>
void forEachStateFile(const char* subdirectory, const char* prefix, Visit visit) noexcept {
  zuerr::Status status;
  zuhtl::String path;
  const int directory = openStateDirectory(subdirectory, path, status);
  if (directory < 0) return;
  DIR* listing = fdopendir(directory);
  if (listing == nullptr) {
    close(directory);
    return;
  }
  // The names are taken first: the visit may remove files of the directory.
  std::vector<std::string> names;
  const std::size_t prefixLength = std::strlen(prefix);
  try {
    while (dirent* entry = readdir(listing)) {
      if (std::strncmp(entry->d_name, prefix, prefixLength) == 0) names.emplace_back(entry->d_name);
    }
  } catch (const std::bad_alloc&) {
  }
  closedir(listing);
  for (const std::string& name : names) visit(name.c_str());
}

}  // namespace zuslid
