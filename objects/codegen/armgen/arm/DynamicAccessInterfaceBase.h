#pragma once
// The common face of the generated register maps: fields and whole registers addressed by a
// 32-bit field identifier, a cached copy of every register, and bus traffic only on request.
//
// Field identifier: bits 0-23 register index; bits 24-29 the field's lowest bit position with
// its six bits reversed; bit 30 set for every identifier of a read-only register; bit 31 set
// for the identifier of the whole register (bits 24-29 are then ignored). Operations on whole
// registers take any identifier of the register.
//
// Every operation with a status does nothing when the status already holds an error. Errors:
// -52005 an identifier the map does not define or that the operation does not allow; -52006 a
// register outside the map's window; -52002 getFieldInfo of an undefined register; -52019
// getFieldInfo with arrays too small; bus errors as the register bus reports them. The maps
// never throw and hold no lock.

#include <cstdint>

namespace arm {

template <typename Status>
class DynamicAccessInterfaceBase {
 public:
  // The cached field; no bus traffic. *value = 0 on error.
  virtual void getCachedField(std::uint32_t fieldId, std::uint64_t* value, Status& status) = 0;
  // Places the value, cut to the field, into the cache; dirty only when the register changed.
  virtual void setCachedField(std::uint32_t fieldId, std::uint64_t value, Status& status) = 0;
  // Reads the whole register from the bus into the cache and gives the field.
  virtual void readField(std::uint32_t fieldId, std::uint64_t* value, Status& status) = 0;
  // setCachedField, then writes the whole register when it is dirty or force is set.
  virtual void writeField(std::uint32_t fieldId, std::uint64_t value, bool force, Status& status) = 0;
  // Writes the register when it is dirty or force is set.
  virtual void flushRegister(std::uint32_t fieldId, bool force, Status& status) = 0;
  // Reads the register from the bus into the cache.
  virtual void refreshRegister(std::uint32_t fieldId, Status& status) = 0;
  // *count holds the arrays' capacity; on return the number of fields, with each field's
  // type code and mask, lowest first.
  virtual void getFieldInfo(std::uint32_t fieldId, std::uint32_t* count, std::uint32_t* typeCodes,
                            std::uint64_t* masks, Status& status) = 0;
  // Flushes every writable register in index order; all are tried, the first error is kept.
  virtual void flushAll(bool force, Status& status) = 0;
  // Refreshes every readable register in index order; all are tried, the first error is kept.
  virtual void refreshAll(Status& status) = 0;
  virtual void markAllDirty() = 0;
  virtual const char* getVersion() const = 0;
  virtual const char* getOldestCompatibleVersion() const = 0;
  virtual ~DynamicAccessInterfaceBase() = default;
  // Recomputes every register's address and accessibility from the window and resets the cache.
  virtual void initialize() = 0;
};

}  // namespace arm
