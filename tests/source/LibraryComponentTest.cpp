// The support code names the library it is linked into: this program plays a library that
// defines its own component, as each of the three shared libraries does.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "support/jsonz/jsonz.h"
#include "support/zudynlib/zudynlib.h"
#include "support/zuerr/Component.h"
#include "support/zuerr/Status.h"

const char* zuerr::libraryComponent() noexcept { return "wavex4410_aux"; }

namespace {

std::string componentOf(const zuerr::Status& status) {
  std::size_t length = 0;
  const char* text = jsonz_getString(jsonz_findMember(status.jsonText(), "component"), "", &length);
  return std::string(text, length);
}

std::string fileOf(const zuerr::Status& status) {
  std::size_t length = 0;
  const char* text = jsonz_getString(jsonz_findMember(status.jsonText(), "file"), "", &length);
  return std::string(text, length);
}

TEST(LibraryComponent, SharedCodeRaisesWithTheComponentOfItsLibrary) {
  zuerr::Status status;
  EXPECT_EQ(zudynlib_load("/nonexistent/libnothing.so", RTLD_NOW, &status), nullptr);
  EXPECT_LT(status.code, 0);
  EXPECT_EQ(componentOf(status), "wavex4410_aux");
}

TEST(LibraryComponent, RaiseSitesNameTheirFileRelativeToTheSourceRoot) {
  zuerr::Status status;
  zudynlib_load("/nonexistent/libnothing.so", RTLD_NOW, &status);
  EXPECT_EQ(fileOf(status), "support/zudynlib/zudynlib.cpp");
}

}  // namespace
