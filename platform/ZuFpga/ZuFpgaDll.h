/* The C interface of the FPGA interface library (libZuFpga) as the device API calls it.
 * Every function returns a signed 32-bit status: negative error, positive warning, 0 success.
 * A session is an unsigned 32-bit handle (0: none); registers and DMA FIFOs are addressed by
 * indexes found by name in the open bitfile. Time-outs are milliseconds; 0xFFFFFFFF waits
 * without limit. */
#ifndef ZUFPGADLL_H
#define ZUFPGADLL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A GCC and Clang attribute that keeps these symbols exported when the library is built with
   hidden default visibility. */
#define ZUFPGA_EXPORT __attribute__((visibility("default")))

/* This library's own errors run from -63001 to -63008 (see ZuFpgaSim.h); an injected fault can
   return any code. */
typedef int32_t ZuFpgaStatus;
typedef uint32_t ZuFpgaSession;

/* Only bitfile, resource and session are used; signature and attribute are ignored. A resource
   names a board that keeps its state across sessions. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_Open(const char* bitfile, const char* signature, const char* resource,
                                          uint32_t attribute, ZuFpgaSession* session);
/* Reloads the session's design, so registers, FIFOs and buses start over, and counts the download
   on the board. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_Download(ZuFpgaSession session);
/* attribute is ignored; the call only marks the board running. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_Run(ZuFpgaSession session, uint32_t attribute);
/* The session is closed even when the call reports an error. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_Close(ZuFpgaSession session, uint32_t attribute);
/* *wordCount must be at least 4 on entry and is 4 on return; four words are written. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_GetBitfileSignature(ZuFpgaSession session, uint32_t* signature,
                                                         uint32_t* wordCount);
/* type is ignored. Register indexes start at 0x1000 in declaration order and FIFO indexes start at
   0, so a FIFO index passed to a register call is refused. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_FindRegisterPrivate(ZuFpgaSession session, const char* name, uint32_t type,
                                                         uint32_t* index);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_FindFifoPrivate(ZuFpgaSession session, const char* name, uint32_t type,
                                                     uint32_t* index);

/* The register's declared width must match the call, so a 32-bit read of a 64-bit register fails
   with the wrong-resource error. Bus status, data and control registers answer from the register
   bus. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_ReadU32(ZuFpgaSession session, uint32_t index, uint32_t* value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_ReadU64(ZuFpgaSession session, uint32_t index, uint64_t* value);
/* Every write is stored; a write to a bus control register is also passed to the bus, cut to 32
   bits. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_WriteU32(ZuFpgaSession session, uint32_t index, uint32_t value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_WriteU64(ZuFpgaSession session, uint32_t index, uint64_t value);

/* requestedDepth and actualDepth are handed to the FIFO unchanged. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_ConfigureFifo2(ZuFpgaSession session, uint32_t fifo, size_t requestedDepth,
                                                    size_t* actualDepth);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_StartFifo(ZuFpgaSession session, uint32_t fifo);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_StopFifo(ZuFpgaSession session, uint32_t fifo);

/* The element type must match the FIFO's element width, 1 byte for U8 and 8 for U64; a mismatch
   returns the wrong-resource error. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_ReadFifoU8(ZuFpgaSession session, uint32_t fifo, uint8_t* data, size_t count,
                                                uint32_t timeout, size_t* elementsRemaining);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_ReadFifoU64(ZuFpgaSession session, uint32_t fifo, uint64_t* data,
                                                 size_t count, uint32_t timeout, size_t* elementsRemaining);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_WriteFifoU8(ZuFpgaSession session, uint32_t fifo, const uint8_t* data,
                                                 size_t count, uint32_t timeout, size_t* emptyElementsRemaining);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_WriteFifoU64(ZuFpgaSession session, uint32_t fifo, const uint64_t* data,
                                                  size_t count, uint32_t timeout, size_t* emptyElementsRemaining);

/* The same width rule holds here. Acquired elements are handed back with
   ZuFpgaDll_ReleaseFifoElements, and releasing more than are acquired is an error. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_AcquireFifoReadElementsU8(ZuFpgaSession session, uint32_t fifo,
                                                               uint8_t** elements, size_t count, uint32_t timeout,
                                                               size_t* acquired, size_t* elementsRemaining);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_AcquireFifoReadElementsU64(ZuFpgaSession session, uint32_t fifo,
                                                                uint64_t** elements, size_t count,
                                                                uint32_t timeout, size_t* acquired,
                                                                size_t* elementsRemaining);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_AcquireFifoWriteElementsU8(ZuFpgaSession session, uint32_t fifo,
                                                                uint8_t** elements, size_t count, uint32_t timeout,
                                                                size_t* acquired, size_t* elementsRemaining);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_AcquireFifoWriteElementsU64(ZuFpgaSession session, uint32_t fifo,
                                                                 uint64_t** elements, size_t count,
                                                                 uint32_t timeout, size_t* acquired,
                                                                 size_t* elementsRemaining);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_ReleaseFifoElements(ZuFpgaSession session, uint32_t fifo, size_t count);
/* The endpoint is 0x10000 plus the FIFO index. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_GetPeerToPeerFifoEndpoint(ZuFpgaSession session, uint32_t fifo,
                                                               uint32_t* endpoint);

/* All typed setters and getters of a FIFO share one store per property number. A property never
   set reads as 0, and values are not sign-extended between widths. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_SetFifoPropertyI32(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        int32_t value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_SetFifoPropertyU32(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        uint32_t value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_SetFifoPropertyI64(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        int64_t value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_SetFifoPropertyU64(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        uint64_t value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_SetFifoPropertyPtr(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        void* value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_GetFifoPropertyI32(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        int32_t* value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_GetFifoPropertyU32(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        uint32_t* value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_GetFifoPropertyI64(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        int64_t* value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_GetFifoPropertyU64(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        uint64_t* value);
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_GetFifoPropertyPtr(ZuFpgaSession session, uint32_t fifo, uint32_t property,
                                                        void** value);
/* Checks only the session, an injected fault and the FIFO index; the FIFO itself is unchanged. */
ZUFPGA_EXPORT ZuFpgaStatus ZuFpgaDll_CommitFifoConfiguration(ZuFpgaSession session, uint32_t fifo);

#ifdef __cplusplus
}
#endif

#endif
