// The simulated board behind the FPGA interface library stand-in.
//
// A board is found by its resource name and keeps its state across sessions. Opening a
// session loads a design (what a bitfile holds: named host registers, named DMA FIFOs and
// the subsystem table of the register bus) into the board. The register bus is modelled
// at the protocol level: instruction words written into the bus's instruction FIFO are
// decoded, reads and writes reach per-subsystem register files, and results are handed
// over through the status, control and data registers. Tests and board models use this
// interface to set a board up, to attach behaviour to subsystem registers and FIFOs, to
// inject faults and to look at the traffic.
#ifndef ZUFPGASIM_H
#define ZUFPGASIM_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#define ZUFPGASIM_EXPORT __attribute__((visibility("default")))

namespace zufpgasim {

// Status codes of the stand-in library.
inline constexpr std::int32_t kErrorInvalidSession = -63001;
inline constexpr std::int32_t kErrorResourceNotFound = -63002;
inline constexpr std::int32_t kErrorWrongResource = -63003;  // index unknown or of another type
inline constexpr std::int32_t kErrorBitfileNotFound = -63004;
inline constexpr std::int32_t kErrorTimeout = -63005;
inline constexpr std::int32_t kErrorInvalidArgument = -63006;
inline constexpr std::int32_t kErrorElementsNotAcquired = -63007;  // release beyond what was acquired
inline constexpr std::int32_t kErrorElementsStillAcquired = -63008;  // copy while elements are acquired

inline constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;

class Board;
class BoardModel;
class SyncBlocksModel;

enum class Direction { TargetToHost, HostToTarget };
enum class RegisterRole { Plain, BusControl, BusStatus, BusData };

struct RegisterSpec {
  std::string name;
  unsigned bits = 32;  // 32 or 64
  RegisterRole role = RegisterRole::Plain;
  unsigned bus = 0;  // bus number of a bus register
  std::uint64_t initial = 0;
};

struct FifoSpec {
  std::string name;
  Direction direction = Direction::TargetToHost;
  unsigned elementBytes = 8;  // 1 or 8
  bool busInstructions = false;  // the instruction FIFO of register bus `bus`
  unsigned bus = 0;
};

// One entry of a subsystem table; `registerCount` registers from `base` answer on the bus.
struct SubsystemEntry {
  std::uint16_t uid = 0;
  std::uint16_t version = 0;
  std::uint16_t oldestCompatibleVersion = 0;
  std::uint8_t instance = 0;
  std::uint8_t childCount = 0;
  std::uint64_t base = 0;
  std::uint32_t registerCount = 64;
};

struct SubsystemTable {
  std::uint8_t target = 0;
  std::vector<SubsystemEntry> entries;
};

// What a bitfile holds. The subsystem table is served by register bus 0 at target 0,
// addresses 0 to 13; no subsystem may use those addresses of target 0.
struct Design {
  std::uint32_t signature[4] = {0x5A550001, 0x44494749, 0x54495A45, 0x52000017};
  std::vector<RegisterSpec> registers;
  std::vector<FifoSpec> fifos;
  std::vector<SubsystemTable> tables;
  std::uint64_t tableSignature = 0x6EA04;
  std::uint64_t tableFormat = 2 | (std::uint64_t{2} << 32);
};

// The bus resources of register bus `bus`: "fifo reg bus ctrl N", "fifo reg bus status N",
// "fifo reg bus data N" and "reg.host instruction fifo N".
ZUFPGASIM_EXPORT void addRegisterBus(Design& design, unsigned bus);

// The digitizer's bitfile: register bus 0, the acquisition engine's FIFOs "acq.status fifo 0"
// (64-bit) and "acq.fetch fifo 0" (8-bit), and two subsystem tables: the device root and the
// scope subsystem 2000 at target 0 and, below the scope at target 1, the register maps 2001 to
// 2007, the acquisition engine 100 (version 4, oldest 2), the board configuration records 400
// (version 2) with its children 406 (settling timers) and 450 (digital correction), the CPLD
// 402 with its children 401 (public registers), 403 (clock chip), 404 instances 0 to 3
// (ADCs), 405 (phase DAC), 420 and 421 instances 0 to 7 (offset DACs, front ends), and the
// synchronisation subsystem 700. The others are at version 1, oldest compatible 0.
ZUFPGASIM_EXPORT Design digitizerDesign();
// The base address of a subsystem of digitizerDesign(); 0 for one it does not have.
ZUFPGASIM_EXPORT std::uint64_t digitizerBase(std::uint16_t uid, std::uint8_t instance = 0);

// A DMA FIFO: the host buffer of `depth` elements and, for a FIFO towards the host, the
// elements the board has produced that do not fit into the host buffer yet.
class ZUFPGASIM_EXPORT DmaFifo {
 public:
  DmaFifo(const FifoSpec& layout);
  const FifoSpec& layout() const { return spec_; }

  // Board side, FIFO towards the host: queue elements (count elements of elementBytes).
  void push(const void* elements, std::size_t count);
  // Called, without the FIFO's lock, when the host wants more elements than are there; the
  // producer may push. Board models generate data on demand this way.
  std::function<void(DmaFifo&, std::size_t wanted)> producer;
  // Board side, FIFO from the host: called with the elements as the board takes them. Without
  // a consumer they stay queued for takeReceived.
  std::function<void(const std::uint8_t* bytes, std::size_t count)> consumer;
  std::vector<std::uint8_t> takeReceived();

  // Host side; the library calls these. Statuses as the library returns them.
  std::int32_t configure(std::size_t requested, std::size_t* actual);
  std::int32_t start();
  std::int32_t stop();
  std::int32_t read(void* out, std::size_t count, std::uint32_t timeout, std::size_t* remaining);
  std::int32_t write(const void* in, std::size_t count, std::uint32_t timeout, std::size_t* emptyRemaining);
  std::int32_t acquire(bool forWrite, void** elements, std::size_t count, std::uint32_t timeout,
                       std::size_t* acquired, std::size_t* remaining);
  std::int32_t release(std::size_t count);
  std::map<std::uint32_t, std::uint64_t> properties;

  // Observation.
  bool running() const;
  std::size_t depth() const;
  std::size_t hostElements() const;  // elements in the host buffer (towards the host: readable)
  std::size_t acquiredElements() const;
  std::size_t backlogElements() const;
  std::size_t configureCount = 0;
  std::size_t startCount = 0;
  std::size_t stopCount = 0;
  std::size_t acquireCount = 0;
  std::size_t releaseCount = 0;

 private:
  void startLocked();
  void moveBacklogLocked();
  void deliverLocked();
  bool waitFor(std::unique_lock<std::mutex>& lock, std::size_t count, std::uint32_t timeout);

  FifoSpec spec_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool running_ = false;
  bool configured_ = false;
  std::size_t depth_ = 0;
  std::vector<std::uint8_t> ring_;
  std::size_t head_ = 0;       // first element held in the host buffer
  std::size_t held_ = 0;       // elements held in the host buffer
  std::size_t acquired_ = 0;   // elements acquired from head_
  std::vector<std::uint8_t> backlog_;
  std::size_t backlogHead_ = 0;  // bytes of backlog_ already moved into the ring
  std::vector<std::uint8_t> received_;
};

// A subsystem's registers on the bus. Plain memory unless a register has a hook.
class ZUFPGASIM_EXPORT RegisterFile {
 public:
  RegisterFile(std::uint8_t target, std::uint64_t base, std::uint32_t count) : target(target), base(base), count(count) {}
  const std::uint8_t target;
  const std::uint64_t base;
  const std::uint32_t count;

  std::uint64_t value(std::uint32_t offset) const;
  void setValue(std::uint32_t offset, std::uint64_t value);
  // Behaviour of a register: a read hook answers reads, a write hook sees every write (the
  // value is stored before it runs).
  std::map<std::uint32_t, std::function<std::uint64_t()>> onRead;
  std::map<std::uint32_t, std::function<void(std::uint64_t)>> onWrite;
  // Behaviour of every register without its own hook (a chip behind a serial block).
  std::function<std::uint64_t(std::uint32_t offset)> onAnyRead;
  std::function<void(std::uint32_t offset, std::uint64_t value)> onAnyWrite;
  // Writes to this file in order: offset and value.
  std::vector<std::pair<std::uint32_t, std::uint64_t>> writes;
  std::size_t readCount = 0;

 private:
  friend class RegisterBus;
  std::map<std::uint32_t, std::uint64_t> values_;
};

// One event of the host's side of a register bus, in order.
struct BusEvent {
  enum Kind { InstructionWord, StatusRead, ControlWrite, DataRead } kind;
  std::uint64_t value;
};

// A transaction the bus carried out.
struct BusTransaction {
  bool write;
  std::uint8_t target;
  std::uint64_t address;
  std::uint64_t value;
  bool completion;
};

class ZUFPGASIM_EXPORT RegisterBus {
 public:
  // Host side (the FIFO's consumer and the three registers).
  void receive(const std::uint8_t* bytes, std::size_t count);
  std::uint32_t readStatus();
  std::uint64_t readData();
  void writeControl(std::uint32_t value);
  std::uint32_t control() const { return control_; }

  // Address space: register files per target and the table registers at target 0.
  RegisterFile& addFile(std::uint8_t target, std::uint64_t base, std::uint32_t count);
  RegisterFile* file(std::uint8_t target, std::uint64_t address);
  // Answers of the table registers (addresses 0 to 13 of target 0) may be replaced.
  std::map<std::uint32_t, std::function<std::uint64_t()>> tableOverride;
  std::vector<SubsystemTable> tables;
  std::uint64_t tableSignature = 0x6EA04;
  std::uint64_t tableFormat = 0;
  // What the host wrote to the table's ready flag (address 3), in order.
  std::vector<std::uint64_t> readyWrites;

  // Faults: an access to (target, address) raises the error bit with this data value.
  std::map<std::pair<std::uint8_t, std::uint64_t>, std::int64_t> errorAt;
  // While set, the bus takes instructions but never reports a result.
  bool stalled = false;

  // Carries out one access as an instruction would (faults, table registers, register files
  // and their hooks), without the host handshake; for buses that reach the board directly.
  std::uint64_t access(bool write, std::uint8_t target, std::uint64_t address, std::uint64_t value, bool* error,
                       std::int64_t* errorValue);
  // Sees every transaction the instructions carried out, failed ones too, after it ran.
  std::function<void(const BusTransaction& transaction, bool failed)> observer;

  // Observation.
  std::vector<BusEvent> events;
  std::vector<std::uint64_t> words;  // every instruction word received, in order
  std::vector<std::size_t> chunks;   // words per FIFO transfer, in order
  std::vector<BusTransaction> transactions;
  void clearLogs();

 private:
  void process();
  std::uint64_t readAddress(std::uint8_t target, std::uint64_t address, bool* error, std::int64_t* errorValue);
  void writeAddress(std::uint8_t target, std::uint64_t address, std::uint64_t value, bool* error,
                    std::int64_t* errorValue);
  std::uint64_t tableRegister(std::uint32_t address);

  std::deque<std::uint64_t> queue_;
  std::vector<std::unique_ptr<RegisterFile>> files_;
  std::uint32_t status_ = 0;
  std::uint64_t data_ = 0;
  std::uint32_t control_ = 0;
  bool waiting_ = false;  // a result was handed over; the host has not returned control to 0
  bool extension_ = false;
  std::uint64_t extensionAddress_ = 0;
  std::uint64_t extensionValue_ = 0;
  std::uint32_t tableSelect_ = 0;
  std::uint32_t entrySelect_ = 0;
};

// What the acquisition engine (subsystem 100) reports about itself.
struct EngineTraits {
  std::uint64_t memoryBytes = std::uint64_t{1} << 31;
  std::uint32_t memoryWordBits = 512;
  std::uint32_t bitsPerChannelSample = 16;
  std::uint32_t samplesPerClock = 4;
  std::uint32_t datapathChannels = 4;
  std::uint32_t fetchSampleBits = 16;
  std::uint32_t fetchFormatWord = 0;
  std::uint32_t fetchWordBits = 64;
  std::uint32_t fetchChannels = 4;
  std::uint32_t datapathWordBits = 256;
  std::uint8_t fetchFifoNumber = 0;
  std::uint8_t statusFifoNumber = 0;
  std::uint32_t capabilities = 0xF;  // register 44, bits 0-3
};

// A record request as the engine receives it (registers 14 to 20, 29 and 30 at the strobe).
struct EngineRecordRequest {
  std::uint64_t words;
  std::uint64_t baseWord;
  std::uint64_t recordNumber;
  std::uint64_t absoluteStartBit;
  std::uint64_t firstWord;
  std::uint64_t lengthBits;
  std::uint64_t startBit;
  std::uint64_t option8;
  std::uint64_t option32;
};

// The acquisition engine's side of its registers: the trait registers answer from `traits`,
// register 10 from `statusBits`; commands (register 2) and record requests (the strobe of
// register 13) are logged and handed to the board model's hooks.
//
// It also acquires. A start acquires records from `waveform` into on-board memory as the
// settings registers describe them (all records at once while `triggerOnStart` is set, else
// one per acquireRecord) and reports each through the status FIFO as the FPGA does: record
// start, record size, reference trigger, timestamps, trigger correction, progress and record
// complete. A status request answers with a progress message. A record request streams the
// requested window of a record into the fetch FIFO (samples of all fetch channels
// interleaved, little-endian, padded to whole fetch words) and answers with a request
// complete message whose bit 0 tells that the record was overwritten.
class ZUFPGASIM_EXPORT AcquisitionEngine {
 public:
  AcquisitionEngine(Board& board, RegisterFile& registers, const EngineTraits& traits);
  AcquisitionEngine(const AcquisitionEngine&) = delete;
  AcquisitionEngine& operator=(const AcquisitionEngine&) = delete;

  EngineTraits traits;
  std::uint64_t statusBits = 0;
  // The last value written to an engine register.
  std::uint64_t setting(std::uint32_t reg) const { return registers_.value(reg); }
  RegisterFile& registers() { return registers_; }

  std::vector<std::uint64_t> commands;
  std::vector<EngineRecordRequest> requests;
  std::function<void(std::uint64_t command)> onCommand;
  std::function<void(const EngineRecordRequest& request)> onRecordRequest;

  // The sample of a channel at a record's sample index (pretrigger samples first).
  std::function<std::int64_t(unsigned channel, std::uint64_t record, std::uint64_t sample)> waveform;
  bool triggerOnStart = true;
  std::uint32_t triggerCorrection = 0;
  // Acquires the next record; false when the acquisition is not running or complete.
  bool acquireRecord();
  bool running() const { return running_; }
  std::uint64_t recordsAcquired() const { return nextRecord_; }
  // Bit address where record n starts in memory (its slot's first word).
  std::uint64_t recordStartAddress(std::uint64_t record) const;
  // The bytes a record request of that record and window would stream, pad included.
  std::vector<std::uint8_t> streamOf(std::uint64_t record, std::uint64_t firstSample, std::uint64_t samples) const;

 private:
  void command(std::uint64_t word);
  void recordRequest();
  void status(std::uint64_t kind, std::uint64_t payload);
  DmaFifo* statusFifo() const;
  DmaFifo* fetchFifo() const;

  Board& board_;
  RegisterFile& registers_;
  bool running_ = false;
  std::uint64_t nextRecord_ = 0;
  // The stream of the last request, kept as the board's memory keeps the record.
  struct Stream {
    std::uint64_t record = ~std::uint64_t{0}, first = 0, samples = 0;
    std::vector<std::uint8_t> bytes;
  } lastStream_;
};

struct BoardIdentity {
  std::uint32_t productId = 0x7790;
  std::uint32_t interfaceNumber = 0;
  std::uint32_t pciBus = 3;
  std::uint32_t pciDevice = 0;
  std::uint32_t pciFunction = 0;
  std::uint32_t fixedLogicVersion = 0x19020610;
  std::uint32_t fixedLogicOldestCompatible = 0x17010100;
};

class ZUFPGASIM_EXPORT Board {
 public:
  explicit Board(std::string resource) : resource(std::move(resource)) {}
  const std::string resource;
  BoardIdentity identity;

  // Loads a design: fresh registers, FIFOs, buses and register files.
  void load(const Design& design);
  const Design& design() const { return design_; }
  bool loaded() const { return loaded_; }
  bool running = false;
  std::size_t downloadCount = 0;

  RegisterBus& bus(unsigned number = 0);
  // The acquisition engine of a design with a subsystem 100; null otherwise.
  std::unique_ptr<AcquisitionEngine> engine;
  // The chips and configuration blocks behind the CPLD of a design with a block 402 (see
  // ZuFpgaBoardModel.h); null otherwise.
  std::shared_ptr<BoardModel> model;
  // The synchronisation blocks of a design with a subsystem 700 (see ZuFpgaSyncModel.h);
  // null otherwise.
  std::shared_ptr<SyncBlocksModel> syncModel;
  EngineTraits engineTraits;  // what a loaded engine starts with
  // FIFOs and host registers by bitfile name; null when the design has none.
  DmaFifo* fifo(const std::string& name);
  // The register file of a subsystem of bus 0 (first entry with that uid and instance).
  RegisterFile* subsystem(std::uint16_t uid, std::uint8_t instance = 0);

  // The next `times` calls of the named library function ("ZuFpgaDll_StopFifo", ...) on this
  // board, after `after` calls that work, return `code`; an error skips the call, a warning
  // lets it run. With `takesEffect` an error lets the call run as well: a transfer that went
  // out although the library reports a failure.
  void failCall(const std::string& function, std::int32_t code, int times = 1, int after = 0,
                bool takesEffect = false);
  // The library functions called for this board, in order: the last kCallLogLength calls at
  // least, at most twice as many.
  static constexpr std::size_t kCallLogLength = 4096;
  std::vector<std::string> calls;
  void logCall(const char* function);

  // Used by the library.
  // The fault injected for this call of the function, 0 for none; *takesEffect tells whether
  // the call still runs.
  std::int32_t injected(const char* function, bool* takesEffect = nullptr);
  struct HostRegister {
    RegisterSpec layout;
    std::uint64_t value;
  };
  std::vector<HostRegister> registers;
  std::vector<std::unique_ptr<DmaFifo>> fifos;
  std::map<unsigned, std::unique_ptr<RegisterBus>> buses;

 private:
  Design design_;
  bool loaded_ = false;
  struct Fault {
    std::int32_t code;
    int times;
    int after;
    bool takesEffect;
  };
  std::map<std::string, Fault> faults_;
};

// The board of a resource name, created with the default identity when it does not exist.
ZUFPGASIM_EXPORT Board& board(const std::string& resource);
// The board of an open session handle, or null.
ZUFPGASIM_EXPORT Board* boardOfSession(std::uint32_t session);
// The board of a board-server device handle (a session handle with bits 12 to 15 cleared).
ZUFPGASIM_EXPORT Board* boardOfDevice(std::uint32_t deviceHandle);
// Every board, in creation order.
ZUFPGASIM_EXPORT std::vector<Board*> boards();
// A bitfile that exists only in the simulation. An unregistered path that names an existing
// file loads digitizerDesign(); a path that names nothing fails to open.
ZUFPGASIM_EXPORT void registerBitfile(const std::string& path, const Design& design);
// Forgets every board, session and registered bitfile.
ZUFPGASIM_EXPORT void reset();
// Serialises the library's calls with the simulation's own changes from a test.
ZUFPGASIM_EXPORT std::recursive_mutex& libraryMutex();

}  // namespace zufpgasim

#endif
