#include "zuslid/utilities/StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/zuerr/ElaborationItems.h"
#include "support/zusysq/zusysq.h"
#include "support/zuxlator/json1.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/utilities/StateDirectory.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

namespace {

// Files that vanish between the exclusive create and the plain open, or lose their name
// between the open and the look at it, are tried again; a directory where that goes on is
// being played with.
constexpr int kOpenAttempts = 16;

// A directory that another user may change (write to without the sticky bit, or own) could
// hold links or files planted for this process.
const char* directoryProblem(const struct stat& info) noexcept {
  if (!S_ISDIR(info.st_mode)) return "not a directory";
  if (info.st_uid != geteuid() && info.st_uid != 0) return "owned by another user";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0)
    return "writable by other users";
  return nullptr;
}

const char* fileProblem(const struct stat& info, uid_t directoryOwner) noexcept {
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  if (info.st_nlink != 1) return "more than one name";
  if (info.st_uid != geteuid() && info.st_uid != directoryOwner) return "owned by another user";
  return nullptr;
}

// Opens one directory level below parent (or the absolute path when parent is AT_FDCWD) and
// checks it.
int openCheckedDirectory(int parent, const char* name, const zuhtl::String& path, uid_t& owner,
                         zuerr::Status& status) noexcept {
  const int directory = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (directory < 0) {
    const int error = errno;
    if (error == ELOOP || error == ENOTDIR) {
      raiseUnsafeStateFile(status, path.c_str(), error == ELOOP ? "a link" : "not a directory");
    } else if (status.setCodeWithConstant(zuapalerr_resourceNotFound,
                                          ZUERR_CONSTANT_SITE(zuapalerr_resourceNotFound))) {
      zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
      zuerr::addElaborationStringItem(cursor, "kUsageTypeFilePath", path.c_str());
      zuerr::addElaborationInt32Item(cursor, "kSidlUsageTypeErrno", error);
    }
    return -1;
  }
  struct stat info;
  const char* problem = fstat(directory, &info) != 0 ? "not readable" : directoryProblem(info);
  if (problem != nullptr) {
    raiseUnsafeStateFile(status, path.c_str(), problem);
    close(directory);
    return -1;
  }
  owner = info.st_uid;
  return directory;
}

int openStateDirectory(const char* subdirectory, zuhtl::String& path, uid_t& owner,
                       zuerr::Status& status) noexcept {
  // Creates what is missing; what is there is checked below.
  getStateDirectory(subdirectory, path, status);
  if (status.code < 0) return -1;
  const bool below = subdirectory != nullptr && subdirectory[0] != '\0';
  zuhtl::String base;
  const std::size_t baseLength = path.size() - (below ? std::strlen(subdirectory) + 1 : 0);
  base.append(path.c_str(), path.c_str() + baseLength, &status);
  if (status.code < 0) return -1;
  const int top = openCheckedDirectory(AT_FDCWD, base.c_str(), base, owner, status);
  if (top < 0 || !below) return top;
  const int directory = openCheckedDirectory(top, subdirectory, path, owner, status);
  close(top);
  return directory;
}

}  // namespace

void raiseUnsafeStateFile(zuerr::Status& status, const char* path, const char* reason) noexcept {
  if (!status.setCodeWithConstant(zuslid::kErrorUnsafeStateFile, ZUERR_CONSTANT_SITE(zuslid::kErrorUnsafeStateFile)))
    return;
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
  zuerr::addElaborationStringItem(cursor, "kUsageTypeFilePath", path);
  addTypedItem(cursor, "elaboration", "usage", reason);
}

int openStateDirectory(const char* subdirectory, zuhtl::String& path, zuerr::Status& status) noexcept {
  uid_t owner = 0;
  return openStateDirectory(subdirectory, path, owner, status);
}

StateFile openStateFile(const char* subdirectory, const char* name, StateFileMode mode, bool writeOnly,
                        zuhtl::String& path, zuerr::Status& status) noexcept {
  StateFile file;
  if (status.code < 0) return file;
  uid_t owner = 0;
  zuhtl::String directoryPath;
  const int directory = openStateDirectory(subdirectory, directoryPath, owner, status);
  path.clear();
  appendText(path, directoryPath.c_str(), status);
  appendText(path, "/", status);
  appendText(path, name, status);
  if (directory < 0 || status.code < 0) {
    if (directory >= 0) close(directory);
    file.error = ENOENT;
    return file;
  }
  const int access = (writeOnly ? O_WRONLY : O_RDWR) | O_NOFOLLOW | O_CLOEXEC;
  int fd = -1;
  const char* problem = nullptr;
  for (int attempt = 0; attempt < kOpenAttempts && fd < 0; ++attempt) {
    file.created = false;
    if (mode == StateFileMode::openOrCreate) {
      fd = openat(directory, name, access | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) {
        // Only a file this call made gets its mode: the creation mask is not ours to rely on.
        file.created = true;
        fchmod(fd, 0666);
      } else if (errno != EEXIST) {
        break;
      }
    }
    if (fd < 0) {
      fd = openat(directory, name, access);
      if (fd < 0) {
        if (errno != ENOENT || mode == StateFileMode::openExisting) break;
        continue;
      }
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
      problem = "not readable";
    } else if (info.st_nlink == 0) {
      // Removed by its last user between the open and this look: its name may already lead
      // to a new file, which is the one to open.
      close(fd);
      fd = -1;
      errno = ENOENT;
      continue;
    } else {
      problem = fileProblem(info, owner);
    }
  }
  if (fd < 0) {
    file.error = errno;
    file.created = false;
    close(directory);
    if (file.error == ELOOP) {
      raiseUnsafeStateFile(status, path.c_str(), "a link");
    } else if (file.error == ENOENT && mode == StateFileMode::openExisting) {
      file.missing = true;
    }
    return file;
  }
  close(directory);
  if (problem != nullptr) {
    close(fd);
    file.created = false;
    raiseUnsafeStateFile(status, path.c_str(), problem);
    return file;
  }
  file.descriptor = fd;
  return file;
}

void removeStateFile(const char* subdirectory, const char* name) noexcept {
  zuerr::Status status;
  zuhtl::String path;
  uid_t owner = 0;
  const int directory = openStateDirectory(subdirectory, path, owner, status);
  if (directory < 0) return;
  unlinkat(directory, name, 0);
  close(directory);
}

bool isRemoved(int descriptor) noexcept {
  struct stat info;
  return fstat(descriptor, &info) == 0 && info.st_nlink == 0;
}

}  // namespace zuslid
