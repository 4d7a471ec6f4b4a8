// The driver's translators for the test programs of the driver core, as the driver library
// registers them, reading the error descriptions of this tree from a scratch shared directory.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"
#include "support/zuxlatorlua/LuaXlator.h"
#include "support/zuxlatorlua/LuaTestSupport.h"

namespace {

zuxlator::LocalXlatorRegistration driverXlator("mxlator_wavex", luatest::kSettings, zuxlator::createLuaXlator);
zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}", zuxlator::createDefaultXlator);

class ErrorDescriptions : public ::testing::Environment {
 public:
  void SetUp() override {
    shared_.reset(new luatest::SharedDirectory);
    for (const char* language : {"English", "French", "German", "Japanese", "Korean", "ChineseS"}) {
      const std::string relative = std::string("errors/") + language + "/wavex4410_errors.txt";
      std::ifstream file(std::string(ZU_TEST_SOURCE_DIR_DEFAULT) + "/" + relative);
      std::stringstream content;
      content << file.rdbuf();
      shared_->write("share/" + relative, content.str());
    }
  }
  void TearDown() override { shared_.reset(); }

 private:
  std::unique_ptr<luatest::SharedDirectory> shared_;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ErrorDescriptions);

}  // namespace
