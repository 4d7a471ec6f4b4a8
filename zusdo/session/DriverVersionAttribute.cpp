/*
 * Reads the driver's version text for a model: the data root comes from zusysq, the file path is
 * built under it, and the whole file is read into a string. The status-passing steps each return
 * at once when the status already holds an error, so the first failure stops the chain.
 * readDriverVersion turns any failure into "N/A".
 */
#include "zusdo/session/DriverVersionAttribute.h"

#include <cstdio>
#include <memory>
#include <new>

#include "support/zusysq/zusysq.h"

namespace zusdo {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

}  // namespace

// Plain concatenation, so there is no length limit: root "/d", product "wavex" and model "m1" give
// "/d/wavex/version/m1.txt".
std::string versionFilePathUnder(const std::string& dataRoot, const char* model,
                                 const char* productDirectory) {
  std::string path = dataRoot;
  path += '/';
  path += productDirectory;
  path += "/version/";
  path += model;
  path += ".txt";
  return path;
}

void versionFilePath(const char* model, const char* productDirectory, std::string& path,
                     zuerr::Status& status) {
  if (status.code < 0) return;
  zuhtl::BasicString<char> root;
  zusysq_dataRootDir(root, &status);
  if (status.code < 0) return;
  path = versionFilePathUnder(std::string(root.c_str(), root.length()), model, productDirectory);
}

void readTextFile(const char* path, std::string& text, zuerr::Status& status) {
  if (status.code < 0) return;
  text.clear();
  // The closer runs only for a file that opened, and it runs on every return path.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "r"));
  if (!file) {
    status.setCode(kErrorFileNotReadable);
    return;
  }
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
  // fread returns 0 both at end of file and on a read error, and ferror tells the two apart. Bytes
  // read before an error stay in text.
  if (std::ferror(file.get())) status.setCode(kErrorFileNotReadable);
}

void readVersionFile(const char* model, const char* productDirectory, std::string& text,
                     zuerr::Status& status) {
  if (status.code < 0) return;
  // The whole path, however long: a data root of any length still finds the file.
  std::string path;
  versionFilePath(model, productDirectory, path, status);
  readTextFile(path.c_str(), text, status);
}

std::string readDriverVersion(const char* model) {
  zuerr::Status status;
  std::string text;
  try {
    readVersionFile(model, "wavex", text, status);
  } catch (const std::bad_alloc&) {
    return "N/A";
  }
  return status.code < 0 ? std::string("N/A") : text;
}

}  // namespace zusdo
