#pragma once

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace zuslid {

// Creates one directory level (the status reports -52006 when its parent is missing).
using CreateOneDirectory = void (*)(const char* path, zuerr::Status* status, bool* existed);

// "<sharedstatedir>/wavex", or "<sharedstatedir>/wavex/<subdirectory>" for a non-empty name,
// created with its missing parents. A failure to create is not reported here: the caller
// learns of it when it opens a file there.
void getStateDirectory(const char* subdirectory, zuhtl::String& out, zuerr::Status& status) noexcept;

// Creates the directory and its missing ancestors, parents first, with createOne.
void createDirectoryTree(const char* path, CreateOneDirectory createOne, zuerr::Status& status) noexcept;

}  // namespace zuslid
