// The library functions: each finds the board of its session, lets an injected fault of the
// test answer first, and then works on the board's model.
#include "ZuFpgaDll.h"

#include <cstring>

#include "ZuFpgaBoardModel.h"
#include "ZuFpgaSim.h"

namespace zufpgasim {
// ZuFpgaDll_Open passes openSession's status on unchanged, and ZuFpgaDll_Close calls closeSession
// after its own fault check. Open is the only entry point here that does not begin by looking up
// an existing session.
std::int32_t openSession(const char* bitfile, const char* resource, std::uint32_t* session);
void closeSession(std::uint32_t session);
}  // namespace zufpgasim

using namespace zufpgasim;

namespace {

// FindRegisterPrivate reports a register index as its position in Board::registers plus this base,
// while FIFO indexes are bare positions. Register 2 is reported as 0x1002, and a FIFO index such
// as 2 passed to a register call falls below the base and is rejected as the wrong resource.
constexpr std::uint32_t kRegisterIndexBase = 0x1000;

// Runs body(board) for the session unless the session is unknown or an error is injected that
// skips the call; a fault injected for the call replaces a successful result.
template <typename Body>
ZuFpgaStatus onBoard(ZuFpgaSession session, const char* function, Body body) {
  Board* b = nullptr;
  std::int32_t fault = 0;
  bool takesEffect = false;
  {
    // The lock covers only the board lookup and the fault check and is released before body runs.
    // Each body takes the recursive mutex again around its own board access, so a FIFO transfer
    // that waits under onFifo does not hold it while waiting.
    std::lock_guard<std::recursive_mutex> lock(libraryMutex());
    b = boardOfSession(session);
    if (b == nullptr) return kErrorInvalidSession;
    // injected answers for this call of `function`: 0 for none, negative for an error, positive
    // for a warning. *takesEffect tells whether an error still lets the call run.
    fault = b->injected(function, &takesEffect);
  }
  // An error without takesEffect is returned before body runs, so the board is left untouched; a
  // warning always falls through to the body.
  if (fault < 0 && !takesEffect) return fault;
  const std::int32_t result = body(*b);
  // The body's own nonzero status wins over the fault, and only a 0 result is replaced. A warning
  // of 5 turns success into 5, and a takes-effect error of -63005 reports -63005 although the body
  // ran. A body that fails with kErrorWrongResource hides either fault.
  return result == 0 ? fault : result;
}

// The lower bound is checked before subtracting, so an index under 0x1000 cannot wrap to a huge
// offset; with three registers, 0x1003 gives offset 3 and fails. The width must match as well, so
// a ReadU32 of a 64-bit register also yields null and kErrorWrongResource.
Board::HostRegister* hostRegister(Board& b, std::uint32_t index, unsigned bits) {
  if (index < kRegisterIndexBase || index - kRegisterIndexBase >= b.registers.size()) return nullptr;
  Board::HostRegister& r = b.registers[index - kRegisterIndexBase];
  return r.layout.bits == bits ? &r : nullptr;
}

// FIFO indexes are plain positions in Board::fifos, and any index at or past the end gives null.
DmaFifo* fifoOf(Board& b, std::uint32_t fifo) { return fifo < b.fifos.size() ? b.fifos[fifo].get() : nullptr; }

// Bus registers answer from the live state of their RegisterBus, not from the stored value. Every
// other role returns the value held in the HostRegister.
ZuFpgaStatus readRegister(ZuFpgaSession session, const char* function, std::uint32_t index, unsigned bits,
                          std::uint64_t* value) {
  return onBoard(session, function, [&](Board& b) -> std::int32_t {
    // A null output is rejected only after onBoard's session and fault checks, so an unknown
    // session still reports kErrorInvalidSession.
    if (value == nullptr) return kErrorInvalidArgument;
    std::lock_guard<std::recursive_mutex> lock(libraryMutex());
    Board::HostRegister* r = hostRegister(b, index, bits);
    if (r == nullptr) return kErrorWrongResource;
    switch (r->layout.role) {
      case RegisterRole::BusStatus:
        *value = b.bus(r->layout.bus).readStatus();
        break;
      case RegisterRole::BusData:
        *value = b.bus(r->layout.bus).readData();
        break;
      case RegisterRole::BusControl:
        *value = b.bus(r->layout.bus).control();
        break;
      default:
        *value = r->value;
    }
    return 0;
  });
}

// Every write is stored in the HostRegister, whatever its role. Writes to status or data registers
// are kept but never read back, because readRegister answers those roles from the bus.
ZuFpgaStatus writeRegister(ZuFpgaSession session, const char* function, std::uint32_t index, unsigned bits,
                           std::uint64_t value) {
  return onBoard(session, function, [&](Board& b) -> std::int32_t {
    std::lock_guard<std::recursive_mutex> lock(libraryMutex());
    Board::HostRegister* r = hostRegister(b, index, bits);
    if (r == nullptr) return kErrorWrongResource;
    r->value = value;
    // Only a BusControl register forwards the write, cut to its low 32 bits: a 64-bit write of
    // 0x100000005 reaches writeControl as 5.
    if (r->layout.role == RegisterRole::BusControl) b.bus(r->layout.bus).writeControl(static_cast<std::uint32_t>(value));
    return 0;
  });
}

// The index is checked only after the session and the injected fault, so an injected error wins
// over an unknown index. op runs without the library mutex, so a transfer that blocks leaves other
// library calls and the test free to change the board.
template <typename Op>
ZuFpgaStatus onFifo(ZuFpgaSession session, const char* function, std::uint32_t fifo, Op op) {
  return onBoard(session, function, [&](Board& b) -> std::int32_t {
    DmaFifo* f = nullptr;
    {
      std::lock_guard<std::recursive_mutex> lock(libraryMutex());
      f = fifoOf(b, fifo);
    }
    if (f == nullptr) return kErrorWrongResource;
    return op(*f);
  });
}

// All property setters of a FIFO share one map keyed by property number, and any number is
// accepted. The value's bytes are copied into the first bytes of a zeroed 64-bit word without sign
// extension, so an I32 of -1 read back through the I64 getter is not -1.
template <typename T>
ZuFpgaStatus setProperty(ZuFpgaSession session, const char* function, std::uint32_t fifo, std::uint32_t property,
                         T value) {
  return onFifo(session, function, fifo, [&](DmaFifo& f) {
    std::lock_guard<std::recursive_mutex> lock(libraryMutex());
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    f.properties[property] = bits;
    return 0;
  });
}

// A property never set reads as 0. Only sizeof(T) bytes are copied out, the first bytes of the
// stored word, so the getter of the setter's type returns the value unchanged, a pointer included.
template <typename T>
ZuFpgaStatus getProperty(ZuFpgaSession session, const char* function, std::uint32_t fifo, std::uint32_t property,
                         T* value) {
  return onFifo(session, function, fifo, [&](DmaFifo& f) -> std::int32_t {
    if (value == nullptr) return kErrorInvalidArgument;
    std::lock_guard<std::recursive_mutex> lock(libraryMutex());
    auto it = f.properties.find(property);
    const std::uint64_t bits = it == f.properties.end() ? 0 : it->second;
    std::memcpy(value, &bits, sizeof(T));
    return 0;
  });
}

// Names must match exactly and are searched in declaration order, so the first of two equal names
// wins. A FIFO hit reports its position and a register hit its position plus kRegisterIndexBase. A
// null name or index is an invalid argument, and no match gives kErrorResourceNotFound.
ZuFpgaStatus findResource(ZuFpgaSession session, const char* function, const char* name, std::uint32_t* index,
                          bool fifo) {
  return onBoard(session, function, [&](Board& b) -> std::int32_t {
    if (name == nullptr || index == nullptr) return kErrorInvalidArgument;
    std::lock_guard<std::recursive_mutex> lock(libraryMutex());
    if (fifo) {
      for (std::size_t i = 0; i < b.fifos.size(); ++i) {
        if (b.fifos[i]->layout().name == name) {
          *index = static_cast<std::uint32_t>(i);
          return 0;
        }
      }
    } else {
      for (std::size_t i = 0; i < b.registers.size(); ++i) {
        if (b.registers[i].layout.name == name) {
          *index = kRegisterIndexBase + static_cast<std::uint32_t>(i);
          return 0;
        }
      }
    }
    return kErrorResourceNotFound;
  });
}

}  // namespace

extern "C" {

// Open skips onBoard because no session exists yet, so no fault can be injected into it; signature
// and attribute are ignored.
ZuFpgaStatus ZuFpgaDll_Open(const char* bitfile, const char* signature, const char* resource, uint32_t attribute,
                            ZuFpgaSession* session) {
  return openSession(bitfile, resource, session);
}

ZuFpgaStatus ZuFpgaDll_Download(ZuFpgaSession session) {
  return onBoard(session, "ZuFpgaDll_Download", [](Board& b) {
    std::lock_guard<std::recursive_mutex> lock(libraryMutex());
    // load is given a copy rather than a reference to the board's own design, which it replaces
    // along with the registers, FIFOs and buses.
    const Design design = b.design();
    b.load(design);
    // Only a design that has a board model has persistent registers to forget. downloadCount
    // counts the downloads that ran, not those an injected error skipped.
    if (b.model) b.model->forgetPersistentRegisters();
    ++b.downloadCount;
    return 0;
  });
}

// Run only sets the board's flag; attribute is ignored and no lock is taken.
ZuFpgaStatus ZuFpgaDll_Run(ZuFpgaSession session, uint32_t attribute) {
  return onBoard(session, "ZuFpgaDll_Run", [](Board& b) {
    b.running = true;
    return 0;
  });
}

ZuFpgaStatus ZuFpgaDll_Close(ZuFpgaSession session, uint32_t attribute) {
  // The body does nothing, so this call only checks the session and reports an injected fault.
  // closeSession is called in every case, even after an injected error or for an unknown session.
  const ZuFpgaStatus status = onBoard(session, "ZuFpgaDll_Close", [](Board&) { return 0; });
  closeSession(session);
  return status;
}

ZuFpgaStatus ZuFpgaDll_GetBitfileSignature(ZuFpgaSession session, uint32_t* signature, uint32_t* wordCount) {
  return onBoard(session, "ZuFpgaDll_GetBitfileSignature", [&](Board& b) -> std::int32_t {
    // On entry *wordCount is the caller's capacity, and on return it is the number of words
    // written: 3 is rejected, while 8 is accepted and set to 4.
    if (signature == nullptr || wordCount == nullptr || *wordCount < 4) return kErrorInvalidArgument;
    std::memcpy(signature, b.design().signature, sizeof b.design().signature);
    *wordCount = 4;
    return 0;
  });
}

// The type argument is not checked; only the name decides the lookup, and the register's width is
// checked later, on access.
ZuFpgaStatus ZuFpgaDll_FindRegisterPrivate(ZuFpgaSession session, const char* name, uint32_t type, uint32_t* index) {
  return findResource(session, "ZuFpgaDll_FindRegisterPrivate", name, index, false);
}

ZuFpgaStatus ZuFpgaDll_FindFifoPrivate(ZuFpgaSession session, const char* name, uint32_t type, uint32_t* index) {
  return findResource(session, "ZuFpgaDll_FindFifoPrivate", name, index, true);
}

// Reads go through the 64-bit path with a width of 32, so only 32-bit registers match. A null
// value is passed on as null so that readRegister reports the invalid argument. A warning status
// still copies the low 32 bits out.
ZuFpgaStatus ZuFpgaDll_ReadU32(ZuFpgaSession session, uint32_t index, uint32_t* value) {
  std::uint64_t wide = 0;
  const ZuFpgaStatus status = readRegister(session, "ZuFpgaDll_ReadU32", index, 32, value ? &wide : nullptr);
  if (value && status >= 0) *value = static_cast<uint32_t>(wide);
  return status;
}

ZuFpgaStatus ZuFpgaDll_ReadU64(ZuFpgaSession session, uint32_t index, uint64_t* value) {
  return readRegister(session, "ZuFpgaDll_ReadU64", index, 64, value);
}

ZuFpgaStatus ZuFpgaDll_WriteU32(ZuFpgaSession session, uint32_t index, uint32_t value) {
  return writeRegister(session, "ZuFpgaDll_WriteU32", index, 32, value);
}

ZuFpgaStatus ZuFpgaDll_WriteU64(ZuFpgaSession session, uint32_t index, uint64_t value) {
  return writeRegister(session, "ZuFpgaDll_WriteU64", index, 64, value);
}

// requestedDepth and actualDepth are passed to the FIFO unchecked, and the FIFO decides what is
// granted.
ZuFpgaStatus ZuFpgaDll_ConfigureFifo2(ZuFpgaSession session, uint32_t fifo, size_t requestedDepth,
                                      size_t* actualDepth) {
  return onFifo(session, "ZuFpgaDll_ConfigureFifo2", fifo,
                [&](DmaFifo& f) { return f.configure(requestedDepth, actualDepth); });
}

ZuFpgaStatus ZuFpgaDll_StartFifo(ZuFpgaSession session, uint32_t fifo) {
  return onFifo(session, "ZuFpgaDll_StartFifo", fifo, [](DmaFifo& f) { return f.start(); });
}

ZuFpgaStatus ZuFpgaDll_StopFifo(ZuFpgaSession session, uint32_t fifo) {
  return onFifo(session, "ZuFpgaDll_StopFifo", fifo, [](DmaFifo& f) { return f.stop(); });
}

// Defines one exported transfer per element type. The element size must equal the FIFO's
// elementBytes, so a U8 call on a 64-bit FIFO fails with kErrorWrongResource. #name makes the
// exported name the key for fault injection.
#define ZU_FIFO_TRANSFER(name, Type, op, Const)                                                              \
  ZuFpgaStatus name(ZuFpgaSession session, uint32_t fifo, Const Type* data, size_t count, uint32_t timeout, \
                    size_t* remaining) {                                                                   \
    return onFifo(session, #name, fifo, [&](DmaFifo& f) -> std::int32_t {                                 \
      if (f.layout().elementBytes != sizeof(Type)) return kErrorWrongResource;                             \
      return f.op(data, count, timeout, remaining);                                                        \
    });                                                                                                    \
  }
// Through the empty or const Const argument, reads take a mutable buffer and writes a const one.
// The acquire functions below follow the same pattern, passing forWrite and the caller's Type** as
// void**.
ZU_FIFO_TRANSFER(ZuFpgaDll_ReadFifoU8, uint8_t, read, )
ZU_FIFO_TRANSFER(ZuFpgaDll_ReadFifoU64, uint64_t, read, )
ZU_FIFO_TRANSFER(ZuFpgaDll_WriteFifoU8, uint8_t, write, const)
ZU_FIFO_TRANSFER(ZuFpgaDll_WriteFifoU64, uint64_t, write, const)
#undef ZU_FIFO_TRANSFER

#define ZU_FIFO_ACQUIRE(name, Type, forWrite)                                                                 \
  ZuFpgaStatus name(ZuFpgaSession session, uint32_t fifo, Type** elements, size_t count, uint32_t timeout,  \
                    size_t* acquired, size_t* remaining) {                                                  \
    return onFifo(session, #name, fifo, [&](DmaFifo& f) -> std::int32_t {                                  \
      if (f.layout().elementBytes != sizeof(Type)) return kErrorWrongResource;                              \
      return f.acquire(forWrite, reinterpret_cast<void**>(elements), count, timeout, acquired, remaining); \
    });                                                                                                     \
  }
ZU_FIFO_ACQUIRE(ZuFpgaDll_AcquireFifoReadElementsU8, uint8_t, false)
ZU_FIFO_ACQUIRE(ZuFpgaDll_AcquireFifoReadElementsU64, uint64_t, false)
ZU_FIFO_ACQUIRE(ZuFpgaDll_AcquireFifoWriteElementsU8, uint8_t, true)
ZU_FIFO_ACQUIRE(ZuFpgaDll_AcquireFifoWriteElementsU64, uint64_t, true)
#undef ZU_FIFO_ACQUIRE

ZuFpgaStatus ZuFpgaDll_ReleaseFifoElements(ZuFpgaSession session, uint32_t fifo, size_t count) {
  // The FIFO itself checks count against the elements that are currently acquired.
  return onFifo(session, "ZuFpgaDll_ReleaseFifoElements", fifo, [&](DmaFifo& f) { return f.release(count); });
}

// The endpoint comes from the index alone, 0x10000 plus the index, so FIFO 2 gives 0x10002. The
// FIFO's state is not consulted, but the index must exist.
ZuFpgaStatus ZuFpgaDll_GetPeerToPeerFifoEndpoint(ZuFpgaSession session, uint32_t fifo, uint32_t* endpoint) {
  return onFifo(session, "ZuFpgaDll_GetPeerToPeerFifoEndpoint", fifo, [&](DmaFifo&) -> std::int32_t {
    if (endpoint == nullptr) return kErrorInvalidArgument;
    *endpoint = 0x10000u + fifo;
    return 0;
  });
}

// Every typed setter and getter below works on the same per-FIFO map. A value set as U32 can be
// read as I32 or U64, following the byte rules of setProperty and getProperty.
ZuFpgaStatus ZuFpgaDll_SetFifoPropertyI32(ZuFpgaSession s, uint32_t f, uint32_t p, int32_t v) {
  return setProperty(s, "ZuFpgaDll_SetFifoPropertyI32", f, p, v);
}
ZuFpgaStatus ZuFpgaDll_SetFifoPropertyU32(ZuFpgaSession s, uint32_t f, uint32_t p, uint32_t v) {
  return setProperty(s, "ZuFpgaDll_SetFifoPropertyU32", f, p, v);
}
ZuFpgaStatus ZuFpgaDll_SetFifoPropertyI64(ZuFpgaSession s, uint32_t f, uint32_t p, int64_t v) {
  return setProperty(s, "ZuFpgaDll_SetFifoPropertyI64", f, p, v);
}
ZuFpgaStatus ZuFpgaDll_SetFifoPropertyU64(ZuFpgaSession s, uint32_t f, uint32_t p, uint64_t v) {
  return setProperty(s, "ZuFpgaDll_SetFifoPropertyU64", f, p, v);
}
ZuFpgaStatus ZuFpgaDll_SetFifoPropertyPtr(ZuFpgaSession s, uint32_t f, uint32_t p, void* v) {
  return setProperty(s, "ZuFpgaDll_SetFifoPropertyPtr", f, p, v);
}
ZuFpgaStatus ZuFpgaDll_GetFifoPropertyI32(ZuFpgaSession s, uint32_t f, uint32_t p, int32_t* v) {
  return getProperty(s, "ZuFpgaDll_GetFifoPropertyI32", f, p, v);
}
ZuFpgaStatus ZuFpgaDll_GetFifoPropertyU32(ZuFpgaSession s, uint32_t f, uint32_t p, uint32_t* v) {
  return getProperty(s, "ZuFpgaDll_GetFifoPropertyU32", f, p, v);
}
ZuFpgaStatus ZuFpgaDll_GetFifoPropertyI64(ZuFpgaSession s, uint32_t f, uint32_t p, int64_t* v) {
  return getProperty(s, "ZuFpgaDll_GetFifoPropertyI64", f, p, v);
}
ZuFpgaStatus ZuFpgaDll_GetFifoPropertyU64(ZuFpgaSession s, uint32_t f, uint32_t p, uint64_t* v) {
  return getProperty(s, "ZuFpgaDll_GetFifoPropertyU64", f, p, v);
}
ZuFpgaStatus ZuFpgaDll_GetFifoPropertyPtr(ZuFpgaSession s, uint32_t f, uint32_t p, void** v) {
  return getProperty(s, "ZuFpgaDll_GetFifoPropertyPtr", f, p, v);
}

// This call makes no change to the FIFO; it only runs the session, fault and index checks.
ZuFpgaStatus ZuFpgaDll_CommitFifoConfiguration(ZuFpgaSession session, uint32_t fifo) {
  return onFifo(session, "ZuFpgaDll_CommitFifoConfiguration", fifo, [](DmaFifo&) { return 0; });
}

}  // extern "C"
