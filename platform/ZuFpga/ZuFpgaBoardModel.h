// The board behind the CPLD, as the simulated FPGA's configuration blocks and serial engine
// see it: the configuration records (block 400), the public registers (401) with the board's
// status, the CPLD (402) with its serial-device selection and build date, the settling timers
// (406), the digital correction (450), and the serial chips behind blocks 403 (clock chip),
// 404 (ADCs), 405 (phase DAC), 420 (offset DACs) and 421 (front ends).
//
// Every transfer to a serial chip must follow the CPLD's selection of that chip (0-3 ADC n,
// 4 clock chip, 5 phase DAC, 6-13 offset DAC n, 14-21 front end n, 22 none); a transfer to a
// chip that is not selected, and any read of the write-only clock chip, is recorded as a
// violation. Every access, over the FPGA's register bus or a direct bus (which calls note()
// itself), is traced in the terms of the design's table.
#ifndef ZUFPGABOARDMODEL_H
#define ZUFPGABOARDMODEL_H

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ZuFpgaSim.h"

namespace zufpgasim {

// One access as the board saw it. Accesses that came as bus instructions know no time-out.
struct BoardAccess {
  static constexpr std::int32_t kTimeoutUnknown = std::numeric_limits<std::int32_t>::min();
  bool write;
  std::uint16_t block;  // 0 for an address of no block
  std::uint8_t instance;
  std::uint32_t offset;
  std::uint64_t value;
  bool wait;
  std::int32_t timeoutMs;
  bool failed;
  bool operator==(const BoardAccess& o) const {
    return std::tie(write, block, instance, offset, value, wait, timeoutMs, failed) ==
           std::tie(o.write, o.block, o.instance, o.offset, o.value, o.wait, o.timeoutMs, o.failed);
  }
};

// One byte or word that reached a serial chip: the register offset and the value.
struct ChipWrite {
  std::uint32_t offset;
  std::uint64_t value;
  bool operator==(const ChipWrite& o) const { return offset == o.offset && value == o.value; }
};

class ZUFPGASIM_EXPORT BoardModel {
 public:
  // Serial-device codes of the CPLD.
  enum : std::uint8_t { kAdc0 = 0, kClockChip = 4, kPhaseDac = 5, kOffsetDac0 = 6, kFrontEnd0 = 14, kNone = 22 };
  // Offsets of block 401 whose contents the model gives.
  enum : std::uint32_t {
    kPortCommand = 0x8300,
    kPortSelect = 0x8304,
    kPortStrobe = 0x8308,
    kPortDone = 0x830C,
    kPortReadData = 0x8310,
    kBoardStatus = 0x8404,
    kBoardReady = 0xA000
  };
  // Offsets of block 402.
  enum : std::uint32_t { kDeviceSelect = 11, kRevisionYear = 12 };
  static constexpr long kNever = -1;

  // Attaches to the board's loaded design.
  explicit BoardModel(Board& board);
  BoardModel(const BoardModel&) = delete;
  BoardModel& operator=(const BoardModel&) = delete;

  // Records an access that reached the board; the FPGA's bus calls it for every instruction,
  // a direct bus for every access it carries out.
  void note(bool write, std::uint8_t target, std::uint64_t address, std::uint64_t value, bool wait,
            std::int32_t timeoutMs, bool failed);
  std::vector<BoardAccess> trace;
  std::vector<std::string> violations;
  void clearLogs();

  // The block and instance at a bus address; false for none.
  bool resolve(std::uint8_t target, std::uint64_t address, std::uint16_t* block, std::uint8_t* instance,
               std::uint32_t* offset) const;
  // The register file of a block instance (null when the design has none).
  RegisterFile* block(std::uint16_t uid, std::uint8_t instance = 0) const;
  // The value of a plain register of a block, as the board holds it.
  std::uint64_t value(std::uint16_t uid, std::uint8_t instance, std::uint32_t offset) const;
  void setValue(std::uint16_t uid, std::uint8_t instance, std::uint32_t offset, std::uint64_t value);

  // The CPLD's current selection.
  std::uint8_t selectedDevice() const;
  // The CPLD's build date: year, month, day, hour as BCD bytes.
  std::array<std::uint8_t, 4> revision{{0x23, 0x05, 0x17, 0x09}};

  // The serial chips.
  std::vector<ChipWrite> clockChip;  // every byte written, in order
  std::array<std::vector<ChipWrite>, 4> adc;  // every byte written to ADC n
  std::array<std::uint8_t, 4> adcPllStatus{{0x81, 0x81, 0x81, 0x81}};  // answer of register 0x0A
  std::vector<std::uint64_t> phaseDac;  // every word written
  std::array<std::vector<std::uint64_t>, 8> offsetDac;  // every word written to channel n's DAC
  std::array<std::uint32_t, 8> frontEnd{};  // 24-bit word of channel n's front end
  std::array<std::uint8_t, 8> frontEndTopByte{};  // what its reads carry in bits 24-31
  std::array<std::vector<std::uint64_t>, 8> frontEndWrites;

  // The transceivers' configuration ports behind the public registers (ports 0-7 the lanes, 8
  // and 9 shared): a strobe carries out the command on every port of its mask and sets their
  // done bits (never while portsStuck); a read puts the port's word into its read-data register.
  std::array<std::map<std::uint32_t, std::uint16_t>, 10> ports;
  bool portsStuck = false;

  // The converter link behind the public registers (BoardLink.cpp): a write of the link
  // control word with bit 5 is answered at once in its bit 31 (never while
  // linkPreparationAnswers is cleared); the data-clock PLL (bit 0 of 0x8204) and the
  // transceivers (0x8008: PLL lock, lanes up, link up; busy bits and link error clear) are up
  // from the load. Tests script them with setValue and setBitsAfterReads.
  enum : std::uint32_t { kLinkControl = 0x8000, kGtxStatus = 0x8008, kDataClkPllStatus = 0x8204 };
  bool linkPreparationAnswers = true;

  // Polls: the bits of mask in a register read as clear for the first `reads` reads after
  // this call and as set afterwards (kNever: always clear); the other bits are the register's.
  void setBitsAfterReads(std::uint16_t uid, std::uint8_t instance, std::uint32_t offset, std::uint64_t mask,
                         long reads);

  // What the board keeps while it is powered, whichever process opens it: the configuration
  // records (block 400) and the variant flags of the public registers. With the environment
  // variable ZUFPGASIM_BOARD_STATE_DIR naming a directory, they live in a file per resource
  // name there: every write over the bus stores them, a process that loads the board first
  // finds them again, and a download forgets them as a reload of the design does. Without the
  // variable the board keeps them within its process only.
  static constexpr const char* kStateDirectoryVariable = "ZUFPGASIM_BOARD_STATE_DIR";
  enum : std::uint32_t { kVariantFlags = 0xA004 };
  // The file of a resource name in the directory: letters, digits, '-' and '_' as they are,
  // every other byte as %XX, so that no name reaches outside the directory.
  static std::string stateFile(const std::string& directory, const std::string& resource);
  // Loads the kept registers (a missing file keeps the fresh ones); false when a file is there
  // but unusable (not a regular file of this user, too large, or not of this format).
  bool restorePersistentRegisters();
  void savePersistentRegisters();
  void forgetPersistentRegisters();

 private:
  struct Script {
    std::uint64_t mask;
    long after;
    long reads;
  };
  bool selected(std::uint8_t device, const char* what, std::uint8_t instance, std::uint32_t offset);
  void attachChips();
  void portStrobe(RegisterFile& file, std::uint64_t strobe);
  void attachLink(RegisterFile& publicRegisters);
  void attachPersistence();

  Board& board_;
  std::map<std::tuple<std::uint16_t, std::uint8_t, std::uint32_t>, Script> scripts_;
};

}  // namespace zufpgasim

#endif
