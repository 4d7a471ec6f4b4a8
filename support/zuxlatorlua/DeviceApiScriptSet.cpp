/*
 * Names the scripts the device API library embeds and builds its Lua translators from them:
 * createDeviceApiLuaXlator hands this set to zuxlatorlua::createXlator, which preloads the scripts
 * in list order.
 */
#include "support/zuxlatorlua/EmbeddedScripts.h"
#include "support/zuxlatorlua/LuaXlator.h"

namespace zuxlatorlua {

namespace {
// List order is preload order, and a later script with the same preload key replaces an earlier
// one.
const EmbeddedScript* const kScripts[] = {
    &kScript_json,
    &kScript_util,
    &kScript_commonTerms_eng,
    &kScript_commonTerms_jpn,
    &kScript_commonTerms_kor,
    &kScript_commonTerms_chs,
    &kScript_commonTerms_fra,
    &kScript_commonTerms_deu,
    &kScript_zumxl_defaultAttrTable,
    &kScript_mxlator,
    &kScript_zumxl_utilities,
    &kScript_wavex_attributes_eng,
    &kScript_wavex_attributes_jpn,
    &kScript_zuxlatorlua,
};
}  // namespace

const ScriptSet kDeviceApiScripts = {kScripts, sizeof kScripts / sizeof kScripts[0]};

}  // namespace zuxlatorlua

namespace zuxlator {

zuxlator_xlator* createDeviceApiLuaXlator(const char* name, const char* registrationInfo,
                                          zuerr::Status* status) noexcept {
  return zuxlatorlua::createXlator(name, registrationInfo, status, zuxlatorlua::kDeviceApiScripts);
}

}  // namespace zuxlator
