// The driver's configuration import, export, save and restore: the session lock and the
// remote-control check of the export frame around the auxiliary library's function of the
// same name.
#include "impexp/ImportResetAttribute.h"
#include "wavex4410_aux.h"
#include "wavexCommon/ExportFrame.h"

using wavexcommon::mergedStatus;

namespace {

constexpr ViAttr kAttrImportReset = impexp::kAttributeImportReset;

template <class Operation>
ViStatus runComposite(ViSession vi, Operation&& operation) {
  ViStatus result = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (result >= 0) result = mergedStatus(result, wavexsdi::revokeRemoteControl(vi));
  if (result >= 0) result = mergedStatus(result, operation());
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

// Sets the request that the auxiliary import resets every attribute once it has checked the
// whole document, so that a refused document leaves the session as it was.
ViStatus requestImportReset(ViSession vi, ViBoolean requested) {
  if (!Ivi_AttributeIsAvailable(vi, kAttrImportReset)) {
    const ViStatus added =
        Ivi_AddAttributeViBoolean(vi, kAttrImportReset, "WAVEX_ATTR_IMPORT_RESET", VI_FALSE,
                                  IVI_VAL_NOT_USER_READABLE | IVI_VAL_NOT_USER_WRITABLE, VI_NULL, VI_NULL);
    if (added < 0) return added;
  }
  return Ivi_SetAttributeViBoolean(vi, "", kAttrImportReset, IVI_VAL_DONT_MARK_AS_SET_BY_USER, requested);
}

// The import with the reset requested; the request is withdrawn on every path.
template <class Import>
ViStatus importWithReset(ViSession vi, Import&& import) {
  ViStatus result = requestImportReset(vi, VI_TRUE);
  if (result >= 0) result = mergedStatus(result, import());
  const ViStatus cleared = requestImportReset(vi, VI_FALSE);
  return result < 0 ? result : mergedStatus(result, cleared);
}

}  // namespace

ViStatus wavex4410_ImportAttributeConfigurationBuffer(ViSession vi, ViInt32 sizeInBytes,
                                                      const ViChar configuration[]) {
  return runComposite(vi, [&] {
    return importWithReset(
        vi, [&] { return wavex4410_aux_ImportAttributeConfigurationBuffer(vi, sizeInBytes, configuration); });
  });
}

ViStatus wavex4410_ExportAttributeConfigurationBuffer(ViSession vi, ViInt32 sizeInBytes,
                                                      ViChar configuration[]) {
  ViInt32 needed = 0;
  const ViStatus result = runComposite(vi, [&] {
    const ViStatus exported =
        wavex4410_aux_ExportAttributeConfigurationBuffer(vi, sizeInBytes, configuration);
    // The size a query answers is no warning: it is returned whatever warned before.
    if (exported > 0) needed = exported;
    return exported > 0 ? 0 : exported;
  });
  return result >= 0 && needed > 0 ? needed : result;
}

ViStatus wavex4410_ImportAttributeConfigurationFile(ViSession vi, ViConstString filePath) {
  return runComposite(vi, [&] {
    return importWithReset(vi, [&] { return wavex4410_aux_ImportAttributeConfigurationFile(vi, filePath); });
  });
}

ViStatus wavex4410_ExportAttributeConfigurationFile(ViSession vi, ViConstString filePath) {
  return runComposite(vi, [&] { return wavex4410_aux_ExportAttributeConfigurationFile(vi, filePath); });
}

ViStatus wavex4410_SaveAttributes(ViSession vi) {
  return runComposite(vi, [&] { return wavex4410_aux_SaveAttributes(vi); });
}

ViStatus wavex4410_RestoreAttributes(ViSession vi) {
  return runComposite(vi, [&] { return wavex4410_aux_RestoreAttributes(vi); });
}
