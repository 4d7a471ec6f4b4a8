// Every translation builds and closes its own Lua state; nothing of them may stay behind. The
// leak checker of the sanitizer build looks at the end of the run, so this stays a process of
// its own.
#include <gtest/gtest.h>

#include <string>

#include "LuaTestSupport.h"
#include "support/zumxl/translateStatus.h"
#include "support/zuxlator/Registration.h"
#include "support/zuxlatorlua/LuaXlator.h"

namespace {

zuxlator::LocalXlatorRegistration driverXlator("mxlator_wavex", luatest::kSettings,
                                               zuxlator::createLuaXlator);

TEST(LuaXlatorTranslations, ManyTranslationsLeaveNothingBehind) {
  zuerr::Status status;
  status.setCode(-1074118654);
  status.setJson(
      R"({"translator":"mxlator_wavex","translator_info":{"is_debug":"0","version":1,"ordered_data":[)"
      R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1250001,"value_type":"uint32_t"},)"
      R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":2,"value_type":{"type":"enum","id":1250012,"value_type":"int32_t"}}]}})");
  const char* const expected[] = {
      "Property: Vertical Range\nInvalid Value: Width", "Propriété: Vertical Range\nValeur non valide: Width",
      "Eigenschaft: Vertical Range\nUngültiger Wert: Width", "プロパティ: 垂直レンジ\n無効な値: 幅"};
  for (int i = 0; i < 10000; ++i) {
    zuhtl::String text;
    zuerr::Status error;
    zumxl_translateStatus(&status, static_cast<std::uint32_t>(i % 4), 0x40000002, &text, &error);
    if (error.code != 0 || std::string(text.c_str()) != expected[i % 4]) {
      ADD_FAILURE() << "translation " << i << ": " << text.c_str() << "\n" << error.jsonText();
      break;
    }
  }
}

}  // namespace
