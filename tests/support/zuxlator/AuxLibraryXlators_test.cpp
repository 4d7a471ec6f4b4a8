// The auxiliary library registers the default translator alone: its statuses, which all name
// "mxlator_wavex", are explained by the translator manager where one is installed, and from the
// error-description files without one. Built apart from the other translator tests, whose fixtures
// register translators of their own; this program finds no translator manager.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/jsonz/jsonz.h"
#include "support/zumxl/translateStatus.h"
#include "support/zusysq/zusysqTesting.h"
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Session.h"

namespace {

// An errors tree whose English directory describes kCode; the shared directory points at it.
class AuxLibraryXlators : public ::testing::Test {
 protected:
  static constexpr std::int32_t kCode = static_cast<std::int32_t>(0xBFFA4001u);

  void SetUp() override {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/auxxlator-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/errors/English");
    std::ofstream(root_ + "/errors/English/a.txt")
        << "<?xml version=\"1.0\"?>\n<zudocument>\n<zuerror code=\"0xBFFA4001\">\nThe driver failed.\n"
           "</zuerror>\n</zudocument>\n";
    shareDirFile_ = root_ + "/share.dir";
    std::ofstream(shareDirFile_) << root_ << "\n";
    zusysq::internal::setSharedDirectoryFileForTesting(shareDirFile_.c_str());
  }
  void TearDown() override {
    zusysq::internal::setSharedDirectoryFileForTesting(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::string root_;
  std::string shareDirFile_;  // the directory table keeps the pointer
};

TEST_F(AuxLibraryXlators, OnlyTheDefaultTranslatorIsLocal) {
  zuerr::Status status;
  zuxlator::Session* session = zuxlator_createSession(&status);
  ASSERT_NE(nullptr, session);
  EXPECT_EQ(&zuxlator_defaultTranslator, zuxlator_findXlator(session, zuxlator::kDefaultXlatorName, &status));
  EXPECT_EQ(0, status.code) << status.jsonText();

  // The driver's translator is the manager's to give, and there is none here.
  zuerr::Status driver;
  EXPECT_EQ(nullptr, zuxlator_findXlator(session, "mxlator_wavex", &driver));
  EXPECT_EQ(-52005, driver.code) << driver.jsonText();
  zuxlator_destroySession(session);
}

TEST_F(AuxLibraryXlators, WithoutAManagerADriverStatusIsExplainedFromTheDescriptionFiles) {
  zuerr::Status status;
  status.setCode(kCode);
  status.setJson(
      R"({"translator":"mxlator_wavex","translator_info":{"is_debug":"0","version":1,"ordered_data":[)"
      R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"}]}})");
  zuhtl::String text;
  zuerr::Status error;
  zumxl_translateStatus(&status, 0, 0x4000000B, &text, &error);
  EXPECT_EQ(0, error.code) << error.jsonText();
  EXPECT_STREQ("The driver failed.", text.c_str());
}

}  // namespace
