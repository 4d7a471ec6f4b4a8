/* The auxiliary library of the wavex4410 driver: configuration import and export of the
 * driver's IVI sessions. Its only caller is the driver library, which calls it with the IVI
 * session handle; every function returns an IVI status (0 success, negative error, positive
 * warning) and leaves the explanation of an error in the IVI engine's error information of the
 * session (of session 0 where a function says so). */
#ifndef WAVEX4410_AUX_H
#define WAVEX4410_AUX_H

#include <stdint.h>

#include "zu_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Builds and registers the auxiliary session of the IVI session vi from its engine attributes
 * (resource name, product code, message language and options). A handle that has a session
 * keeps it. Failures are recorded for session 0. */
ZU_EXPORT int32_t wavex4410_aux_Initialize(uint32_t vi);

/* Removes the auxiliary session of vi; an unknown handle gives 0xBFFA1190, recorded for
 * session 0. */
ZU_EXPORT int32_t wavex4410_aux_Close(uint32_t vi);

/* The session's configuration as a JSON configuration document, and such a document back into
 * the session's attributes. Each function takes the IVI session lock of vi for the whole call;
 * a handle without a session gives 0xBFFA1190. An import checks the whole document before it
 * writes the first attribute and stops at the first value the instrument refuses; the
 * attributes written before it keep their new values. */
ZU_EXPORT int32_t wavex4410_aux_ImportAttributeConfigurationFile(uint32_t vi, const char* filePath);
/* The file holds exactly the new document, or after a failure what it held before. */
ZU_EXPORT int32_t wavex4410_aux_ExportAttributeConfigurationFile(uint32_t vi, const char* filePath);
/* Exactly sizeInBytes bytes of the configuration; a NUL among them ends the document. */
ZU_EXPORT int32_t wavex4410_aux_ImportAttributeConfigurationBuffer(uint32_t vi, int32_t sizeInBytes,
                                                                  const char* configuration);
/* sizeInBytes 0: returns the size the document needs (its length + 1) and writes nothing.
 * Otherwise writes the document and its NUL and nothing beyond, and returns 0; a buffer too
 * small for both gives 0xBFFA87B5 and writes nothing; a negative size or a null buffer gives
 * 0xBFFA0010. */
ZU_EXPORT int32_t wavex4410_aux_ExportAttributeConfigurationBuffer(uint32_t vi, int32_t sizeInBytes,
                                                                  char* configuration);
/* Keeps the session's configuration in memory (a failed save keeps the previous one); restore
 * imports it again, as often as asked. A restore before any save gives 0xBFFA87B6. */
ZU_EXPORT int32_t wavex4410_aux_SaveAttributes(uint32_t vi);
ZU_EXPORT int32_t wavex4410_aux_RestoreAttributes(uint32_t vi);

#ifdef __cplusplus
}
#endif

#endif
