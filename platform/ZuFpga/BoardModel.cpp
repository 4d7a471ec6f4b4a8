// The board behind the CPLD: plain configuration blocks, the CPLD's selection and the serial
// chips, with a trace of every access and the selection oracle.
#include <cstdio>

#include "ZuFpgaBoardModel.h"

namespace zufpgasim {

namespace {

constexpr std::uint64_t kPowerReady = 1u << 9;
constexpr std::uint64_t kPllLockedLatch = 1u << 13;

// The text is cut at 159 characters and reads like "ADC 2 offset 0xA reached while device 5 was
// selected".
std::string describe(const char* what, std::uint8_t instance, std::uint32_t offset, std::uint8_t selectedCode) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %u offset 0x%X reached while device %u was selected", what, instance, offset,
                selectedCode);
  return text;
}

}  // namespace

// Each block may be missing from the design, and then its setup is skipped. The device select
// starts at kNone, so a chip access before the CPLD selects a chip is a violation. The observer on
// bus 0 puts every transaction into trace with an unknown timeout.
BoardModel::BoardModel(Board& board) : board_(board) {
  if (RegisterFile* status = block(401)) {
    status->setValue(kBoardStatus, kPowerReady | kPllLockedLatch);
    status->setValue(kBoardReady, 3);
    status->onWrite[kPortStrobe] = [this, status](std::uint64_t strobe) { portStrobe(*status, strobe); };
    attachLink(*status);
  }
  if (RegisterFile* cpld = block(402)) {
    cpld->setValue(kDeviceSelect, kNone);
    for (std::uint32_t i = 0; i < 4; ++i) cpld->onRead[kRevisionYear + i] = [this, i] { return revision[i]; };
  }
  attachChips();
  attachPersistence();
  board_.bus(0).observer = [this](const BusTransaction& t, bool failed) {
    note(t.write, t.target, t.address, t.value, t.completion, BoardAccess::kTimeoutUnknown, failed);
  };
}

// A chip write reaches its log only while the CPLD's device select equals the chip's code;
// otherwise a violation is recorded and the write is left out of the log. Reads are checked the
// same way but return a value whatever the selection. Any read of the clock chip is a violation
// and returns 0.
void BoardModel::attachChips() {
  if (RegisterFile* clock = block(403)) {
    clock->onAnyWrite = [this](std::uint32_t offset, std::uint64_t value) {
      if (selected(kClockChip, "clock chip", 0, offset)) clockChip.push_back({offset, value});
    };
    clock->onAnyRead = [this](std::uint32_t offset) -> std::uint64_t {
      violations.push_back(describe("read of the write-only clock chip", 0, offset, selectedDevice()));
      return 0;
    };
  }
  for (std::uint8_t n = 0; n < 4; ++n) {
    RegisterFile* file = block(404, n);
    if (file == nullptr) continue;
    file->onAnyWrite = [this, n](std::uint32_t offset, std::uint64_t value) {
      if (selected(static_cast<std::uint8_t>(kAdc0 + n), "ADC", n, offset)) adc[n].push_back({offset, value});
    };
    file->onAnyRead = [this, n, file](std::uint32_t offset) -> std::uint64_t {
      selected(static_cast<std::uint8_t>(kAdc0 + n), "ADC", n, offset);
      // Offset 0x0A is answered from adcPllStatus rather than from the file.
      return offset == 0x0A ? adcPllStatus[n] : file->value(offset);
    };
  }
  if (RegisterFile* file = block(405)) {
    file->onAnyWrite = [this](std::uint32_t offset, std::uint64_t value) {
      if (selected(kPhaseDac, "phase DAC", 0, offset)) phaseDac.push_back(value);
    };
    file->onAnyRead = [this, file](std::uint32_t offset) -> std::uint64_t {
      selected(kPhaseDac, "phase DAC", 0, offset);
      return file->value(offset);
    };
  }
  for (std::uint8_t n = 0; n < 8; ++n) {
    if (RegisterFile* file = block(420, n)) {
      file->onAnyWrite = [this, n](std::uint32_t offset, std::uint64_t value) {
        if (selected(static_cast<std::uint8_t>(kOffsetDac0 + n), "offset DAC", n, offset))
          offsetDac[n].push_back(value);
      };
      file->onAnyRead = [this, n, file](std::uint32_t offset) -> std::uint64_t {
        selected(static_cast<std::uint8_t>(kOffsetDac0 + n), "offset DAC", n, offset);
        return file->value(offset);
      };
    }
    if (RegisterFile* file = block(421, n)) {
      file->onAnyWrite = [this, n](std::uint32_t offset, std::uint64_t value) {
        if (selected(static_cast<std::uint8_t>(kFrontEnd0 + n), "front end", n, offset)) {
          // A front end keeps 24 bits; reads add frontEndTopByte as bits 24 to 31.
          frontEnd[n] = static_cast<std::uint32_t>(value & 0xFFFFFFu);
          frontEndWrites[n].push_back(value);
        }
      };
      file->onAnyRead = [this, n](std::uint32_t offset) -> std::uint64_t {
        selected(static_cast<std::uint8_t>(kFrontEnd0 + n), "front end", n, offset);
        return std::uint64_t{frontEnd[n]} | std::uint64_t{frontEndTopByte[n]} << 24;
      };
    }
  }
}

// Acts only on a strobe with bit 0 set while the ports are not stuck; otherwise done reads 0. The
// command holds the address in bits 0 to 8 and the data in bits 16 to 31. The select holds the
// port mask in bits 8 to 17 and the write flag in bit 0, so select 0x301 writes to ports 0 and 1
// and done becomes 3. Read data lands at kPortReadData + 4 * port.
void BoardModel::portStrobe(RegisterFile& file, std::uint64_t strobe) {
  if ((strobe & 1) == 0 || portsStuck) {
    file.setValue(kPortDone, 0);
    return;
  }
  const std::uint64_t command = file.value(kPortCommand);
  const std::uint64_t select = file.value(kPortSelect);
  const auto address = static_cast<std::uint32_t>(command & 0x1FF);
  const auto data = static_cast<std::uint16_t>(command >> 16);
  const std::uint64_t mask = (select >> 8) & 0x3FF;
  for (std::uint32_t port = 0; port < ports.size(); ++port) {
    if ((mask & (1u << port)) == 0) continue;
    if (select & 1) {
      ports[port][address] = data;
    } else {
      file.setValue(kPortReadData + 4 * port, ports[port][address]);
    }
  }
  file.setValue(kPortDone, mask);
}

bool BoardModel::selected(std::uint8_t device, const char* what, std::uint8_t instance, std::uint32_t offset) {
  const std::uint8_t current = selectedDevice();
  if (current == device) return true;
  violations.push_back(describe(what, instance, offset, current));
  return false;
}

// The low five bits of the CPLD's select register; with no CPLD block this is 0.
std::uint8_t BoardModel::selectedDevice() const {
  return static_cast<std::uint8_t>(value(402, 0, kDeviceSelect) & 0x1F);
}

void BoardModel::note(bool write, std::uint8_t target, std::uint64_t address, std::uint64_t value, bool wait,
                      std::int32_t timeoutMs, bool failed) {
  // The address is cut to 32 bits. Block, instance and offset stay 0 when resolve finds no entry.
  BoardAccess access{write, 0, 0, static_cast<std::uint32_t>(address), value, wait, timeoutMs, failed};
  resolve(target, address, &access.block, &access.instance, &access.offset);
  trace.push_back(access);
}

void BoardModel::clearLogs() {
  trace.clear();
  violations.clear();
  clockChip.clear();
  phaseDac.clear();
  for (auto& log : adc) log.clear();
  for (auto& log : offsetDac) log.clear();
  for (auto& log : frontEndWrites) log.clear();
}

// Matches the first entry of the target's table whose range holds the address. Comparing address -
// base against the count avoids overflowing base + count, and entries with no registers never
// match.
bool BoardModel::resolve(std::uint8_t target, std::uint64_t address, std::uint16_t* uid, std::uint8_t* instance,
                         std::uint32_t* offset) const {
  for (const SubsystemTable& table : board_.design().tables) {
    if (table.target != target) continue;
    for (const SubsystemEntry& entry : table.entries) {
      if (address >= entry.base && address - entry.base < entry.registerCount) {
        *uid = entry.uid;
        *instance = entry.instance;
        *offset = static_cast<std::uint32_t>(address - entry.base);
        return true;
      }
    }
  }
  return false;
}

RegisterFile* BoardModel::block(std::uint16_t uid, std::uint8_t instance) const {
  return board_.subsystem(uid, instance);
}

std::uint64_t BoardModel::value(std::uint16_t uid, std::uint8_t instance, std::uint32_t offset) const {
  RegisterFile* file = block(uid, instance);
  return file != nullptr ? file->value(offset) : 0;
}

void BoardModel::setValue(std::uint16_t uid, std::uint8_t instance, std::uint32_t offset, std::uint64_t value) {
  if (RegisterFile* file = block(uid, instance)) file->setValue(offset, value);
}

// Replaces the read handler for that offset. The mask bits read as 0 for the first `reads` reads
// and as 1 afterwards, so reads 2 gives clear, clear, then set from the third read on. kNever
// keeps them clear. Calling again restarts the count.
void BoardModel::setBitsAfterReads(std::uint16_t uid, std::uint8_t instance, std::uint32_t offset,
                                   std::uint64_t mask, long reads) {
  RegisterFile* file = block(uid, instance);
  if (file == nullptr) return;
  const auto key = std::make_tuple(uid, instance, offset);
  scripts_[key] = {mask, reads, 0};
  file->onRead[offset] = [this, key, file, offset] {
    Script& script = scripts_[key];
    const bool set = script.after != kNever && script.reads >= script.after;
    ++script.reads;
    return (file->value(offset) & ~script.mask) | (set ? script.mask : 0);
  };
}

}  // namespace zufpgasim
