#!/usr/bin/env python3
"""Writes miivi/IviWrapperOperations.h: the engine wrapper's operations, in the wrapper's order,
with the parameters and result of each engine function as the product's engine table
(support/iviengine/IviEngineFunctions.h) declares them.

  generate_wrapper.py          rewrite the file
  generate_wrapper.py --check  fail when the file differs from what the table gives
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
TABLE = os.path.join(ROOT, "support", "iviengine", "IviEngineFunctions.h")
OUTPUT = os.path.join(ROOT, "miivi", "IviWrapperOperations.h")

# The wrapper's operations in order: operation name, engine function.
OPERATIONS = """
specificDriverNew applyDefaultSetup getSpecificDriverStatusDesc needToCheckStatus setNeedToCheckStatus
queueInstrSpecificError dequeueInstrSpecificError clearInstrSpecificErrorQueue instrSpecificErrorQueueSize
readToFile writeFromFile viWrite viRead performClassInterchangeCheck classDriverNew classFunctionCapabilities
getClassDriverStatusDesc specificDriverSession setSpecificDriverSession loadSimulationDriver getSimulationSession
closeSimulationSession getFunctionPtr getFunctionPtrByName getSimulationDriverFunctionPtr simulationDriverNew
applySimulationDriverDefaultSetup validateSession sessionIsAvailable dispose lockSession unlockSession
buildChannelTable addToChannelTable restrictAttrToChannels validateAttrForChannel coerceChannelName
getChannelIndex getNthChannelString getUserChannelName buildRepCapTable addToRepCapTable restrictAttrToInstances
validateAttrForRepCapName coerceRepCapName getRepCapIndex getNthRepCapName getAttributeRepCapName
validateAttribute attributeIsAvailable resetAttribute deleteAttribute addAttributeViInt32 addAttributeViInt64
addAttributeViReal64 addAttributeViString addAttributeViBoolean addAttributeViSession addAttributeViAddr
addRepeatedAttributeViInt32 addRepeatedAttributeViInt64 addRepeatedAttributeViReal64 addRepeatedAttributeViString
addRepeatedAttributeViBoolean addRepeatedAttributeViSession addRepeatedAttributeViAddr setAttributeViInt32
setAttributeViInt64 setAttributeViReal64 setAttributeViString setAttributeViBoolean setAttributeViSession
setAttributeViAddr checkAttributeViInt32 checkAttributeViInt64 checkAttributeViReal64 checkAttributeViString
checkAttributeViBoolean checkAttributeViSession checkAttributeViAddr getAttributeViInt32 getAttributeViInt64
getAttributeViReal64 getAttributeViString getAttributeViBoolean getAttributeViSession getAttributeViAddr
invalidateAttribute invalidateAllAttributes addAttributeInvalidation deleteAttributeInvalidation
getInvalidationList disposeInvalidationList attributeIsCached getCoercedValViInt32 getCoercedValViReal64
getNextCoercionInfo getNextCoercionString setAttrRangeTableCallback defaultCheckCallbackViInt32
defaultCoerceCallbackViInt32 defaultCheckCallbackViInt64 defaultCoerceCallbackViInt64 defaultCheckCallbackViReal64
defaultCoerceCallbackViReal64 defaultCompareCallbackViReal64 defaultCoerceCallbackViBoolean
setAttrReadCallbackViInt32 setAttrReadCallbackViInt64 setAttrReadCallbackViReal64 setAttrReadCallbackViString
setAttrReadCallbackViBoolean setAttrReadCallbackViSession setAttrReadCallbackViAddr setAttrWriteCallbackViInt32
setAttrWriteCallbackViInt64 setAttrWriteCallbackViReal64 setAttrWriteCallbackViString setAttrWriteCallbackViBoolean
setAttrWriteCallbackViSession setAttrWriteCallbackViAddr setAttrCheckCallbackViInt32 setAttrCheckCallbackViInt64
setAttrCheckCallbackViReal64 setAttrCheckCallbackViString setAttrCheckCallbackViBoolean
setAttrCheckCallbackViSession setAttrCheckCallbackViAddr setAttrCoerceCallbackViInt32 setAttrCoerceCallbackViInt64
setAttrCoerceCallbackViReal64 setAttrCoerceCallbackViString setAttrCoerceCallbackViBoolean
setAttrCoerceCallbackViAddr setAttrCoerceCallbackViSession setAttrCompareCallbackViInt32
setAttrCompareCallbackViInt64 setAttrCompareCallbackViReal64 setAttrCompareCallbackViString
setAttrCompareCallbackViBoolean setAttrCompareCallbackViSession setAttrCompareCallbackViAddr ioSession
rangeChecking queryInstrStatus simulating useSpecificSimulation spying interchangeCheck setAttrComparePrecision
getAttrComparePrecision getNumAttributes getNthAttribute getAttributeFlags setAttributeFlags getAttributeType
getAttributeName getAttrMinMaxViInt32 getAttrMinMaxViInt64 getAttrMinMaxViReal64 attributeWasSetByUser
attributeEverSetByUser setErrorInfo getErrorInfo clearErrorInfo getErrorMessage getAttrRangeTable
validateRangeTable getRangeTableNumEntries getViInt32EntryFromValue getViInt32EntryFromString
getViInt32EntryFromIndex getViInt32EntryFromCmdValue getViInt32EntryFromCoercedVal getViInt64EntryFromValue
getViInt64EntryFromString getViInt64EntryFromIndex getViInt64EntryFromCmdValue getViInt64EntryFromCoercedVal
getViReal64EntryFromValue getViReal64EntryFromString getViReal64EntryFromIndex getViReal64EntryFromCmdValue
getViReal64EntryFromCoercedVal getStoredRangeTablePtr setStoredRangeTablePtr rangeTableNew rangeTableFree
setRangeTableEntry setRangeTableEntryViInt64 setRangeTableEnd getConfigStoreHandle attachToConfigStoreHandle
getInfoFromResourceName getLogicalNamesList getNthLogicalName disposeLogicalNamesList getNextInterchangeCheckString
clearInterchangeWarnings resetInterchangeCheck logInterchangeWarning alloc free freeAll setValInStringCallback
getStringFromTable getValueFromTable checkNumericRange checkBooleanRange coerceBoolean compareWithPrecision
getViReal64Type getPtrToSpecialViReal64Value lockSessionClass unlockSessionClass setAttrCallback getAttrCallback
getErrorMessageLocalized getSpyingFromLogicalName logInterchangeWarning2 paramPositionError
interchangeCheckAttribute performInterchangeCheck setInterchangeCheckMethod iviDCPwrInterchangeCheck
iviDmmInterchangeCheck iviFgenInterchangeCheck iviScopeInterchangeCheck iviSwtchInterchangeCheck
iviDmmDisableUnusedExtensions iviFgenDisableUnusedExtensions iviScopeDisableUnusedExtensions
""".split()

ENGINE_NAMES = {
    "ioSession": "Ivi_IOSession",
    "viWrite": "Ivi_viWrite",
    "viRead": "Ivi_viRead",
    "lockSessionClass": "Ivi_LockSession_Class",
    "unlockSessionClass": "Ivi_UnlockSession_Class",
    "iviDCPwrInterchangeCheck": "IviDCPwr_InterchangeCheck",
    "iviDmmInterchangeCheck": "IviDmm_InterchangeCheck",
    "iviFgenInterchangeCheck": "IviFgen_InterchangeCheck",
    "iviScopeInterchangeCheck": "IviScope_InterchangeCheck",
    "iviSwtchInterchangeCheck": "IviSwtch_InterchangeCheck",
    "iviDmmDisableUnusedExtensions": "IviDmm_DisableUnusedExtensions",
    "iviFgenDisableUnusedExtensions": "IviFgen_DisableUnusedExtensions",
    "iviScopeDisableUnusedExtensions": "IviScope_DisableUnusedExtensions",
}

SIZE = set("getAttributeViString getNextCoercionString getAttributeName getNthLogicalName "
           "getNextInterchangeCheckString getErrorMessageLocalized".split())
VALUE = set("needToCheckStatus specificDriverSession sessionIsAvailable attributeIsAvailable disposeInvalidationList "
            "ioSession rangeChecking queryInstrStatus simulating useSpecificSimulation spying interchangeCheck "
            "attributeWasSetByUser attributeEverSetByUser disposeLogicalNamesList getPtrToSpecialViReal64Value "
            "iviDCPwrInterchangeCheck iviDmmInterchangeCheck iviFgenInterchangeCheck iviScopeInterchangeCheck "
            "iviSwtchInterchangeCheck iviDmmDisableUnusedExtensions iviFgenDisableUnusedExtensions "
            "iviScopeDisableUnusedExtensions".split())
# Engine functions that take no session: they get the caller's arguments only.
SESSIONLESS = set("specificDriverNew classDriverNew simulationDriverNew disposeInvalidationList getErrorMessage "
                  "validateRangeTable getRangeTableNumEntries getViInt32EntryFromValue getViInt32EntryFromString "
                  "getViInt32EntryFromIndex getViInt32EntryFromCmdValue getViInt32EntryFromCoercedVal "
                  "getViInt64EntryFromValue getViInt64EntryFromString getViInt64EntryFromIndex "
                  "getViInt64EntryFromCmdValue getViInt64EntryFromCoercedVal getViReal64EntryFromValue "
                  "getViReal64EntryFromString getViReal64EntryFromIndex getViReal64EntryFromCmdValue "
                  "getViReal64EntryFromCoercedVal setRangeTableEntry setRangeTableEntryViInt64 setRangeTableEnd "
                  "getConfigStoreHandle attachToConfigStoreHandle getInfoFromResourceName getLogicalNamesList "
                  "getNthLogicalName disposeLogicalNamesList getStringFromTable getValueFromTable "
                  "checkNumericRange checkBooleanRange coerceBoolean compareWithPrecision getViReal64Type "
                  "getPtrToSpecialViReal64Value getErrorMessageLocalized getSpyingFromLogicalName "
                  "paramPositionError".split())

ENTRY = re.compile(r"^\s*X\((?P<ret>[^,]+),\s*(?P<name>\w+),\s*\((?P<params>[^()]*)\),\s*\((?P<args>[^()]*)\)\)")


TYPE = re.compile(r"\b(Vi\w+|Ivi\w+|\w+CallbackPtr)\b")


def qualified(declaration):
    """The engine's type names of a parameter or result, written in namespace zuivi."""
    return TYPE.sub(r"zuivi::\1", declaration)


def engine_name(operation):
    return ENGINE_NAMES.get(operation, "Ivi_" + operation[0].upper() + operation[1:])


def read_table():
    entries = {}
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            m = ENTRY.match(line)
            if m:
                params = [p.strip() for p in m.group("params").split(",") if p.strip()]
                args = [a.strip() for a in m.group("args").split(",") if a.strip()]
                entries[m.group("name")] = (m.group("ret").strip(), params, args)
    return entries


def fail(text):
    sys.stderr.write("generate_wrapper.py: %s\n" % text)
    sys.exit(1)


def render(entries):
    if len(OPERATIONS) != 232 or len(set(OPERATIONS)) != 232:
        fail("the wrapper has 232 distinct operations, the list %d" % len(OPERATIONS))
    lines = []
    for op in OPERATIONS:
        name = engine_name(op)
        if name not in entries:
            fail("%s is not in %s" % (name, os.path.relpath(TABLE, ROOT)))
        ret, params, args = entries[name]
        kind = "VALUE" if op in VALUE else "SIZE" if op in SIZE else "STATUS"
        if kind != "VALUE" and ret != "ViStatus":
            fail("%s returns %s, not a status" % (name, ret))
        if op in SESSIONLESS:
            if params and params[0] == "ViSession vi":
                fail("%s takes a session" % name)
            own, call = params, args
        else:
            if not params or params[0] != "ViSession vi":
                fail("%s takes no session first" % name)
            own, call = params[1:], ["vi_"] + args[1:]
        own = [qualified(p) for p in own]
        if kind != "VALUE":
            own = own + ["zuivi::ViInt32 noThrow"]
        lines.append("  %s(%s, %s, %s, (%s), (%s)) \\" % (kind, qualified(ret), op, name, ", ".join(own), ", ".join(call)))
    lines[-1] = lines[-1][:-2]
    counts = {k: sum(1 for op in OPERATIONS if (op in VALUE and k == "VALUE") or (op in SIZE and k == "SIZE")
                     or (op not in VALUE and op not in SIZE and k == "STATUS")) for k in ("STATUS", "SIZE", "VALUE")}
    return ("// Generated by miivi/generate_wrapper.py from support/iviengine/IviEngineFunctions.h; do not edit.\n"
            "// The engine wrapper's operations in order, one entry each:\n"
            "//   KIND(result, operation, engine function, (parameters), (engine arguments))\n"
            "// The parameters are the engine's but the session, and for STATUS and SIZE a last noThrow.\n"
            "// KIND is STATUS (%(STATUS)d), SIZE (%(SIZE)d) or VALUE (%(VALUE)d); the arguments name the wrapper's handle vi_.\n"
            "#ifndef MIIVI_IVIWRAPPEROPERATIONS_H\n#define MIIVI_IVIWRAPPEROPERATIONS_H\n\n"
            "// clang-format off\n#define MIIVI_WRAPPER_OPERATIONS(STATUS, SIZE, VALUE) \\\n%(body)s\n// clang-format on\n\n#endif\n"
            % dict(counts, body="\n".join(lines)))


def main():
    text = render(read_table())
    if "--check" in sys.argv[1:]:
        with open(OUTPUT, encoding="utf-8") as f:
            if f.read() != text:
                fail("%s is stale: run miivi/generate_wrapper.py" % os.path.relpath(OUTPUT, ROOT))
        return 0
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
