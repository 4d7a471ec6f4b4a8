// The FPGA's side of the FIFO register bus: instruction words are decoded as they arrive;
// each read result and each requested write completion is handed over through the status,
// control and data registers before the next instruction is taken.
#include "ZuFpgaSim.h"

namespace zufpgasim {

namespace {
// Models the FPGA end of a register bus that the host drives with 64-bit instruction words: opcode
// in the top byte, a 16-bit address in bits 40-55, a 32-bit value in bits 8-39 and the target in
// the low byte. receive() queues the words, and process() runs them until one makes it wait for
// the host. A read leaves its value in data_ with kReadReady, opcode 0x01 sets kWriteDone, and an
// error sets kError with its code. writeControl acknowledges these and resumes. Target 0 up to
// address 13 is the subsystem table, and other addresses go to a RegisterFile through its hooks.
constexpr std::uint32_t kReadReady = 1;
constexpr std::uint32_t kWriteDone = 2;
constexpr std::uint32_t kError = 4;
// Data-register values of the error bit: no register at the address, unknown opcode.
constexpr std::int64_t kNoRegister = 1;
constexpr std::int64_t kUnknownOpcode = 2;
}  // namespace

// The map holds only written offsets, and the others read 0.
std::uint64_t RegisterFile::value(std::uint32_t offset) const {
  auto it = values_.find(offset);
  return it == values_.end() ? 0 : it->second;
}

void RegisterFile::setValue(std::uint32_t offset, std::uint64_t value) { values_[offset] = value; }

RegisterFile& RegisterBus::addFile(std::uint8_t target, std::uint64_t base, std::uint32_t count) {
  files_.push_back(std::make_unique<RegisterFile>(target, base, count));
  return *files_.back();
}

RegisterFile* RegisterBus::file(std::uint8_t target, std::uint64_t address) {
  for (auto& f : files_) {
    // The first file added wins where ranges overlap. The range runs from base to base+count-1.
    if (f->target == target && address >= f->base && address - f->base < f->count) return f.get();
  }
  return nullptr;
}

// Register values, queue, status and selections stay as they are.
void RegisterBus::clearLogs() {
  events.clear();
  words.clear();
  chunks.clear();
  transactions.clear();
  readyWrites.clear();
  for (auto& f : files_) {
    f->writes.clear();
    f->readCount = 0;
  }
}

// Bytes are little-endian: 01 00 00 00 00 00 00 02 gives opcode 0x02 (read) and target 0x01. A
// tail of fewer than 8 bytes is ignored, and chunks records whole words.
void RegisterBus::receive(const std::uint8_t* bytes, std::size_t count) {
  chunks.push_back(count / 8);
  for (std::size_t i = 0; i + 8 <= count; i += 8) {
    std::uint64_t word = 0;
    for (int b = 7; b >= 0; --b) word = (word << 8) | bytes[i + static_cast<std::size_t>(b)];
    words.push_back(word);
    events.push_back({BusEvent::InstructionWord, word});
    queue_.push_back(word);
  }
  process();
}

std::uint32_t RegisterBus::readStatus() {
  // Running the queue here lets instructions held back by stalled go on once it is cleared.
  process();
  events.push_back({BusEvent::StatusRead, status_});
  return status_;
}

std::uint64_t RegisterBus::readData() {
  events.push_back({BusEvent::DataRead, data_});
  return data_;
}

void RegisterBus::writeControl(std::uint32_t value) {
  events.push_back({BusEvent::ControlWrite, value});
  control_ = value;
  // Values 1 and 2 clear one ready bit but keep waiting_, and the 0 that follows releases the wait
  // and runs the queue. 3 drops the queue, status and any pending extension.
  switch (value) {
    case 1:
      status_ &= ~kReadReady;
      break;
    case 2:
      status_ &= ~kWriteDone;
      break;
    case 3:
      queue_.clear();
      status_ = 0;
      waiting_ = false;
      extension_ = false;
      break;
    case 0:
      if (status_ & kError) status_ = 0;
      if (waiting_ && (status_ & (kReadReady | kWriteDone)) == 0) waiting_ = false;
      process();
      break;
    default:
      break;
  }
}

void RegisterBus::process() {
  while (!waiting_ && !stalled && !queue_.empty()) {
    const std::uint64_t word = queue_.front();
    queue_.pop_front();
    const auto opcode = static_cast<std::uint8_t>(word >> 56);
    const auto target = static_cast<std::uint8_t>(word & 0xFF);
    const std::uint64_t low = (word >> 8) & 0xFFFFFFFFu;
    const std::uint64_t address16 = (word >> 40) & 0xFFFF;
    // These opcodes only prepare the next instruction. For example, 0x04 with address 0x0001 and
    // value 5, then write 0x00 with address 0x0010 and value 7, writes 0x500000007 at 0x10010.
    // 0x06 extends the address only.
    if (opcode == 0x04 || opcode == 0x06) {
      extension_ = true;
      extensionAddress_ = address16;
      extensionValue_ = opcode == 0x04 ? low : 0;
      continue;
    }
    const std::uint64_t address = address16 | (extension_ ? extensionAddress_ << 16 : 0);
    const std::uint64_t highValue = extension_ ? extensionValue_ << 32 : 0;
    // The extension covers one instruction only, even an unknown opcode.
    extension_ = false;
    bool error = false;
    std::int64_t errorValue = 0;
    // Both opcodes store the value, and only 0x01 stops the queue until acknowledged. The observer
    // sees each transaction after it ran.
    if (opcode == 0x00 || opcode == 0x01) {
      const std::uint64_t value = low | highValue;
      writeAddress(target, address, value, &error, &errorValue);
      transactions.push_back({true, target, address, value, opcode == 0x01});
      if (observer) observer(transactions.back(), error);
      if (!error && opcode == 0x01) {
        status_ = kWriteDone;
        waiting_ = true;
      }
    } else if (opcode == 0x02) {
      const std::uint64_t value = readAddress(target, address, &error, &errorValue);
      transactions.push_back({false, target, address, value, false});
      if (observer) observer(transactions.back(), error);
      if (!error) {
        data_ = value;
        status_ = kReadReady;
        waiting_ = true;
      }
    } else {
      error = true;
      errorValue = kUnknownOpcode;
    }
    // An error waits like a read, and control 0 clears it.
    if (error) {
      // The rest of the batch is dropped; the host learns of the error and starts over.
      data_ = static_cast<std::uint64_t>(errorValue);
      status_ = kError;
      waiting_ = true;
      queue_.clear();
    }
  }
}

// Addresses 4 and 7 only select a table and an entry, so reading them gives 0. The other addresses
// read the selection's fields, and an out-of-range selection reads 0. tableOverride takes
// precedence at every address.
std::uint64_t RegisterBus::tableRegister(std::uint32_t address) {
  auto over = tableOverride.find(address);
  if (over != tableOverride.end()) return over->second();
  const SubsystemTable* table = tableSelect_ < tables.size() ? &tables[tableSelect_] : nullptr;
  const SubsystemEntry* entry =
      table != nullptr && entrySelect_ < table->entries.size() ? &table->entries[entrySelect_] : nullptr;
  switch (address) {
    case 0:
      return tableSignature;
    case 1:
      return tableFormat;
    case 2:
      return tables.size();
    case 3:
      return 1;
    case 5:
      return table ? table->target : 0;
    case 6:
      return table ? table->entries.size() : 0;
    case 8:
      return entry ? entry->uid : 0;
    case 9:
      return entry ? entry->version : 0;
    case 10:
      return entry ? entry->oldestCompatibleVersion : 0;
    case 11:
      return entry ? entry->instance : 0;
    case 12:
      return entry ? entry->childCount : 0;
    case 13:
      return entry ? entry->base : 0;
    default:
      return 0;
  }
}

std::uint64_t RegisterBus::readAddress(std::uint8_t target, std::uint64_t address, bool* error,
                                       std::int64_t* errorValue) {
  // The order is: an injected errorAt fault, the table registers, the file's onRead for the
  // offset, its onAnyRead, then the stored value. readCount also counts hooked reads.
  auto fault = errorAt.find({target, address});
  if (fault != errorAt.end()) {
    *error = true;
    *errorValue = fault->second;
    return 0;
  }
  if (target == 0 && address <= 13) return tableRegister(static_cast<std::uint32_t>(address));
  RegisterFile* f = file(target, address);
  if (f == nullptr) {
    *error = true;
    *errorValue = kNoRegister;
    return 0;
  }
  const auto offset = static_cast<std::uint32_t>(address - f->base);
  ++f->readCount;
  auto hook = f->onRead.find(offset);
  if (hook != f->onRead.end()) return hook->second();
  if (f->onAnyRead) return f->onAnyRead(offset);
  return f->value(offset);
}

void RegisterBus::writeAddress(std::uint8_t target, std::uint64_t address, std::uint64_t value, bool* error,
                               std::int64_t* errorValue) {
  auto fault = errorAt.find({target, address});
  if (fault != errorAt.end()) {
    *error = true;
    *errorValue = fault->second;
    return;
  }
  if (target == 0 && address <= 13) {
    if (address == 3) readyWrites.push_back(value);
    if (address == 4) tableSelect_ = static_cast<std::uint32_t>(value);
    if (address == 7) entrySelect_ = static_cast<std::uint32_t>(value);
    return;
  }
  RegisterFile* f = file(target, address);
  if (f == nullptr) {
    *error = true;
    *errorValue = kNoRegister;
    return;
  }
  const auto offset = static_cast<std::uint32_t>(address - f->base);
  // Stored before the hook runs, so the hook sees the new value. An onWrite hook for the offset
  // replaces onAnyWrite.
  f->values_[offset] = value;
  f->writes.emplace_back(offset, value);
  auto hook = f->onWrite.find(offset);
  if (hook != f->onWrite.end()) {
    hook->second(value);
  } else if (f->onAnyWrite) {
    f->onAnyWrite(offset, value);
  }
}

// A single access outside the queue: no status, data_, transactions or observer change. The error
// outputs are reset first, because the internals set them only on failure.
std::uint64_t RegisterBus::access(bool write, std::uint8_t target, std::uint64_t address, std::uint64_t value,
                                  bool* error, std::int64_t* errorValue) {
  *error = false;
  *errorValue = 0;
  if (write) {
    writeAddress(target, address, value, error, errorValue);
    return 0;
  }
  return readAddress(target, address, error, errorValue);
}

}  // namespace zufpgasim
