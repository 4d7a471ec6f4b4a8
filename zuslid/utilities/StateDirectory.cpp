/*
 * getStateDirectory builds the state path and hands it to createDirectoryTree. createDirectoryTree
 * cuts the path back at its last slash until one level can be made. It then puts the slashes back,
 * innermost cut last, and creates each deeper level in turn.
 */
#include "zuslid/utilities/StateDirectory.h"

#include <cstring>

#include "support/zuhtl/Vector.h"
#include "support/zusysq/zusysq.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

void getStateDirectory(const char* subdirectory, zuhtl::String& out, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  zusysq_sharedStateDir(out, &status);
  if (status.code < 0) return;
  appendText(out, "/wavex", status);
  if (subdirectory != nullptr && subdirectory[0] != '\0') {
    appendText(out, "/", status);
    appendText(out, subdirectory, status);
  }
  if (status.code < 0) return;
  zuerr::Status creation;
  // A separate status that is then dropped receives any creation failure, so out is returned even
  // when the directory could not be made.
  createDirectoryTree(out.c_str(), zusysq_createDirectory, creation);
}

void createDirectoryTree(const char* path, CreateOneDirectory createOne, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  zuhtl::String copy(path != nullptr ? path : "", &status);
  if (status.code < 0) return;
  // Positions where the copy was cut, innermost last.
  zuhtl::Vector<std::size_t> cuts;
  zuerr::Status attempt;
  for (;;) {
    createOne(copy.c_str(), &attempt, nullptr);
    if (attempt.code >= 0) break;
    if (attempt.code != zuapalerr_resourceNotFound) {
      status.mergeFrom(attempt);
      return;
    }
    const char* text = copy.c_str();
    const char* slash = std::strrchr(text, '/');
    // A path with no slash, or only the leading root slash, has no parent left to make, so the
    // not-found error is reported.
    if (slash == nullptr || slash == text) {
      status.mergeFrom(attempt);
      return;
    }
    const std::size_t position = static_cast<std::size_t>(slash - text);
    cuts.insertFill(cuts.size(), 1, position, &status);
    if (status.code < 0) return;
    // Example: with only /a present, /a/b/c fails and is cut at 4, /a/b fails and is cut at 2, and
    // /a succeeds. The loop below then restores position 2 to make /a/b, and position 4 to make
    // /a/b/c.
    copy[position] = '\0';
    attempt.setJson();
    // The attempt status is reset so the next, shorter path is judged on its own result.
    attempt.code = 0;
  }
  for (std::size_t i = cuts.size(); i > 0; --i) {
    copy[cuts[i - 1]] = '/';
    createOne(copy.c_str(), &status, nullptr);
    if (status.code < 0) return;
  }
}

}  // namespace zuslid
