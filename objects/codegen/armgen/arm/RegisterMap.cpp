/*
 * Implements the layout-driven register map. Each operation decodes its identifier through
 * selectRegister or selectField into a Selected (index, layout, mask, shift), then works on the
 * per-register Entry cache. When asked, it moves whole registers over the bus with readRegister or
 * writeRegister at the register's width. Write-through registers bypass the cache entirely. Public
 * operations return early on an incoming error and report their own errors through raise.
 */
#include "arm/RegisterMap.h"

namespace arm {

namespace {

// Width 64 is special-cased because shifting a 64-bit one by 64 is undefined; width 16 gives
// 0xFFFF.
std::uint64_t widthMask(unsigned width) { return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1; }

bool readable(RegisterKind kind) { return kind == RegisterKind::ReadWrite || kind == RegisterKind::ReadOnly; }
bool writable(RegisterKind kind) { return kind == RegisterKind::ReadWrite || kind == RegisterKind::WriteOnly; }

}  // namespace

// Each entry starts with address equal to its index, the reset value, dirty and accessible, which
// is what initialize gives for the default window.
RegisterMap::RegisterMap(const MapLayout& layout, zuifw::RegisterAccess* access) : access(access), layout_(layout) {
  entries_.resize(layout.registerCount);
  for (std::uint32_t i = 0; i < layout.registerCount; ++i) {
    entries_[i] = {i, layout.registers[i].resetValue, true, true};
  }
}

// Errors carry the map's header path and the raising line.
void RegisterMap::raise(Status& status, std::int64_t code, int line) const {
  status.setCode(code, "zu4410api", layout_.headerFile, static_cast<std::uint64_t>(line));
}

bool RegisterMap::selectRegister(std::uint32_t fieldId, Selected& out) const {
  // The selector keeps the index and the read-only bit and drops the whole-register bit and bit
  // position, so any identifier of a register selects it.
  const std::uint32_t selector = fieldId & kRegisterSelector;
  const std::uint32_t index = selector & 0xFFFFFFu;
  if (index >= layout_.registerCount) return false;
  const RegisterLayout& reg = layout_.registers[index];
  const bool readOnly = (selector & kReadOnlyRegister) != 0;
  // The read-only bit must agree with the kind: 0x00000006 is refused for a read-only register
  // that 0x40000006 selects.
  if (readOnly != (reg.kind == RegisterKind::ReadOnly)) return false;
  out = {index, &reg, widthMask(reg.width), 0};
  return true;
}

bool RegisterMap::selectField(std::uint32_t fieldId, Selected& out) const {
  if (!selectRegister(fieldId, out)) return false;
  if ((fieldId & kWholeRegister) != 0) return true;
  // For 0x61000000, bits 24-29 are 0x21, which reverses to 33. Fields are matched by lowest bit
  // alone, by linear search.
  const std::uint32_t lowBit = reverseBitPosition((fieldId >> 24) & 0x3F);
  for (std::uint32_t f = 0; f < out.layout->fieldCount; ++f) {
    const FieldLayout& field = out.layout->fields[f];
    if (field.lowBit == lowBit) {
      out.mask = widthMask(field.width) << field.lowBit;
      out.shift = field.lowBit;
      return true;
    }
  }
  return false;
}

bool RegisterMap::place(const Selected& s, std::uint64_t value) {
  Entry& e = entries_[s.index];
  // Value bits beyond the field are dropped: field {8,16} with value 0x12345 puts 0x234500 into
  // bits 8-23. Dirty is only set here, never cleared, so an earlier pending change stays pending.
  const std::uint64_t next = (e.value & ~s.mask) | ((value << s.shift) & s.mask);
  const bool changed = next != e.value;
  e.value = next;
  if (changed) e.dirty = true;
  return changed;
}

void RegisterMap::writeRegister(const Selected& s, Status& status) {
  Entry& e = entries_[s.index];
  if (!e.accessible) {
    raise(status, nZUAPALS100_tStatus_kResourceNotFound, __LINE__);
    return;
  }
  // A local status isolates this write's own outcome; on failure the entry stays dirty, so a later
  // flush tries again.
  Status local;
  // Widths other than 8 and 32 go out as 64-bit accesses, and narrower widths truncate the cached
  // value.
  switch (s.layout->width) {
    case 8:
      access->write<std::uint8_t>(e.address, static_cast<std::uint8_t>(e.value), local);
      break;
    case 32:
      access->write<std::uint32_t>(e.address, static_cast<std::uint32_t>(e.value), local);
      break;
    default:
      access->write<std::uint64_t>(e.address, e.value, local);
  }
  status.merge(local);
  if (local.isError()) return;
  e.dirty = false;
  // Clearing strobe bits lets a repeated 1 count as a change: writeField of Start with 1, done
  // twice, sends two writes without force.
  if (s.layout->kind == RegisterKind::WriteOnly) e.value &= ~s.layout->strobeMask;
}

void RegisterMap::readRegister(const Selected& s, Status& status) {
  Entry& e = entries_[s.index];
  if (!e.accessible) {
    raise(status, nZUAPALS100_tStatus_kResourceNotFound, __LINE__);
    return;
  }
  Status local;
  std::uint64_t value = 0;
  switch (s.layout->width) {
    case 8:
      value = access->read<std::uint8_t>(e.address, local);
      break;
    case 32:
      value = access->read<std::uint32_t>(e.address, local);
      break;
    default:
      value = access->read<std::uint64_t>(e.address, local);
  }
  status.merge(local);
  if (local.isError()) return;
  // A successful read replaces the whole cached value and clears dirty, so any unflushed cached
  // change is discarded.
  e.value = value;
  e.dirty = false;
}

void RegisterMap::writeThrough(const Selected& s, std::uint64_t value, Status& status) {
  const Entry& e = entries_[s.index];
  if (!e.accessible) {
    raise(status, nZUAPALS100_tStatus_kResourceNotFound, __LINE__);
    return;
  }
  // Only the field's bits go out, and every other bit is written as zero: field {0,18} with
  // 0x7FFFF writes 0x3FFFF. Nothing is cached, and bus errors land in the caller's status
  // directly.
  const std::uint64_t word = (value << s.shift) & s.mask;
  if (s.layout->width == 8) {
    access->write<std::uint8_t>(e.address, static_cast<std::uint8_t>(word), status);
  } else if (s.layout->width == 32) {
    access->write<std::uint32_t>(e.address, static_cast<std::uint32_t>(word), status);
  } else {
    access->write<std::uint64_t>(e.address, word, status);
  }
}

void RegisterMap::getCachedField(std::uint32_t fieldId, std::uint64_t* value, Status& status) {
  if (status.isError()) return;
  Selected s;
  // Write-through registers hold no cached value, so they are refused. Write-only fields give what
  // was last placed, less any cleared strobe bits.
  if (!selectField(fieldId, s) || s.layout->kind == RegisterKind::WriteThrough || value == nullptr) {
    if (value) *value = 0;
    raise(status, nZUAPALS100_tStatus_kInvalidParameter, __LINE__);
    return;
  }
  *value = (entries_[s.index].value & s.mask) >> s.shift;
}

void RegisterMap::setCachedField(std::uint32_t fieldId, std::uint64_t value, Status& status) {
  if (status.isError()) return;
  Selected s;
  // Only read-write and write-only registers accept cached values.
  if (!selectField(fieldId, s) || !writable(s.layout->kind)) {
    raise(status, nZUAPALS100_tStatus_kInvalidParameter, __LINE__);
    return;
  }
  place(s, value);
}

void RegisterMap::readField(std::uint32_t fieldId, std::uint64_t* value, Status& status) {
  if (status.isError()) return;
  Selected s;
  if (!selectField(fieldId, s) || !readable(s.layout->kind) || value == nullptr) {
    if (value) *value = 0;
    raise(status, nZUAPALS100_tStatus_kInvalidParameter, __LINE__);
    return;
  }
  readRegister(s, status);
  *value = (entries_[s.index].value & s.mask) >> s.shift;
}

void RegisterMap::writeField(std::uint32_t fieldId, std::uint64_t value, bool force, Status& status) {
  if (status.isError()) return;
  Selected s;
  // Write-through is accepted here, unlike in setCachedField, and goes straight to the bus.
  if (!selectField(fieldId, s) || !(writable(s.layout->kind) || s.layout->kind == RegisterKind::WriteThrough)) {
    raise(status, nZUAPALS100_tStatus_kInvalidParameter, __LINE__);
    return;
  }
  if (s.layout->kind == RegisterKind::WriteThrough) {
    writeThrough(s, value, status);
    return;
  }
  place(s, value);
  // An unchanged value skips the bus unless force is set.
  if (entries_[s.index].dirty || force) writeRegister(s, status);
}

void RegisterMap::flushRegister(std::uint32_t fieldId, bool force, Status& status) {
  if (status.isError()) return;
  Selected s;
  // Any identifier of the register works here; a write-through register is accepted but has
  // nothing to flush.
  if (!selectRegister(fieldId, s) || s.layout->kind == RegisterKind::ReadOnly) {
    raise(status, nZUAPALS100_tStatus_kInvalidParameter, __LINE__);
    return;
  }
  if (s.layout->kind == RegisterKind::WriteThrough) return;
  if (entries_[s.index].dirty || force) writeRegister(s, status);
}

void RegisterMap::refreshRegister(std::uint32_t fieldId, Status& status) {
  if (status.isError()) return;
  Selected s;
  if (!selectRegister(fieldId, s) || !readable(s.layout->kind)) {
    raise(status, nZUAPALS100_tStatus_kInvalidParameter, __LINE__);
    return;
  }
  readRegister(s, status);
}

void RegisterMap::getFieldInfo(std::uint32_t fieldId, std::uint32_t* count, std::uint32_t* typeCodes,
                               std::uint64_t* masks, Status& status) {
  if (status.isError()) return;
  if (count == nullptr) {
    raise(status, nZUAPALS100_tStatus_kInvalidParameter, __LINE__);
    return;
  }
  Selected s;
  // A read-only bit that disagrees with the register's kind counts as an undefined register here
  // too.
  if (!selectRegister(fieldId, s)) {
    *count = 0;
    raise(status, nZUAPALS100_tStatus_kFeatureUnsupported, __LINE__);
    return;
  }
  const std::uint32_t fields = s.layout->fieldCount;
  // On a too-small array, *count is left as passed.
  if (fields > *count) {
    raise(status, kErrorBufferTooSmall, __LINE__);
    return;
  }
  // The arrays may be null only when the register has no fields.
  if (fields > 0 && (typeCodes == nullptr || masks == nullptr)) {
    raise(status, nZUAPALS100_tStatus_kInvalidParameter, __LINE__);
    return;
  }
  *count = fields;
  // For Klyvetron's Result, the three fields give type codes 0, 3 and 2 and masks 0x1, 0x1FFFFFFFE
  // and 0x1FFFE00000000.
  for (std::uint32_t f = 0; f < fields; ++f) {
    const FieldLayout& field = s.layout->fields[f];
    typeCodes[f] = fieldTypeCode(field.width);
    masks[f] = widthMask(field.width) << field.lowBit;
  }
}

void RegisterMap::flushAll(bool force, Status& status) {
  if (status.isError()) return;
  for (std::uint32_t i = 0; i < layout_.registerCount; ++i) {
    // Read-only and write-through registers are skipped. The plain registerId matches because a
    // writable register never carries the read-only bit.
    if (!writable(layout_.registers[i].kind)) continue;
    // A fresh status per register lets the loop go on after a failure, since flushRegister returns
    // at once on an error status.
    Status local;
    flushRegister(registerId(i), force, local);
    status.merge(local);
  }
}

void RegisterMap::refreshAll(Status& status) {
  if (status.isError()) return;
  for (std::uint32_t i = 0; i < layout_.registerCount; ++i) {
    const RegisterKind kind = layout_.registers[i].kind;
    if (!readable(kind)) continue;
    Status local;
    // The read-only flag must match the kind, or selectRegister refuses the identifier.
    refreshRegister(registerId(i, kind == RegisterKind::ReadOnly), local);
    status.merge(local);
  }
}

void RegisterMap::markAllDirty() {
  for (std::uint32_t i = 0; i < layout_.registerCount; ++i) {
    // After this call, flushAll writes every writable register even without force.
    if (layout_.registers[i].kind != RegisterKind::WriteThrough) entries_[i].dirty = true;
  }
}

// Changes to the public window reach the entries only through this call.
void RegisterMap::initialize() {
  for (std::uint32_t i = 0; i < layout_.registerCount; ++i) {
    Entry& e = entries_[i];
    // Unsigned arithmetic wraps for indexes below firstRegister, and the next line marks those
    // entries inaccessible. Base 0x100, first 2 and count 3 map registers 2-4 to 0x100-0x102.
    e.address = window.baseAddress + (i - window.firstRegister);
    e.accessible = i >= window.firstRegister && i - window.firstRegister < window.registerCount;
    // Write-through entries keep their state; all others return to their reset values and become
    // dirty, so a flushAll after initialize writes them.
    if (layout_.registers[i].kind == RegisterKind::WriteThrough) continue;
    e.value = layout_.registers[i].resetValue;
    e.dirty = true;
  }
}

}  // namespace arm
