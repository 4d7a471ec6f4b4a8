// Boards of the simulation, the registry of sessions and bitfiles, and the digitizer's design.
#include <sys/stat.h>

#include <algorithm>

#include "ZuFpgaBoardModel.h"
#include "ZuFpgaSim.h"
#include "ZuFpgaSyncModel.h"

namespace zufpgasim {

namespace {

// One row of the scope subsystem's table. digitizerDesign copies it into a SubsystemEntry in a
// different field order, so a new field has to be added in both places.
struct Layout {
  std::uint16_t uid;
  std::uint8_t instance;
  std::uint16_t version;
  std::uint16_t oldest;
  std::uint64_t base;
  std::uint32_t count;
  std::uint8_t children;  // the entries that follow it, each with its own children
};

// Below the scope subsystem, on target 1, in the order of the table: every block is followed
// by its children. The board blocks sit as the board has them: 406 and 450 under the
// configuration records 400, the public registers and the serial chips under the CPLD 402
// (all eight offset DACs and front ends whatever the channel count).
const Layout kScopeChildren[] = {
    {2001, 0, 1, 0, 0x100, 16, 0},
    {2002, 0, 1, 0, 0x200, 16, 0},
    {2003, 0, 1, 0, 0x300, 16, 0},
    {2004, 0, 1, 0, 0x400, 16, 0},
    {2005, 0, 1, 0, 0x500, 16, 0},
    {2006, 0, 1, 0, 0x600, 16, 0},
    {2007, 0, 1, 0, 0x700, 16, 0},
    {100, 0, 4, 2, 0x1000, 256, 0},
    {400, 0, 2, 0, 0x2000, 16, 2},
    {406, 0, 1, 0, 0x2100, 64, 0},
    {450, 0, 1, 0, 0x2200, 64, 0},
    {402, 0, 1, 0, 0x2400, 32, 23},
    {401, 0, 1, 0, 0x10000, 0xA008, 0},
    {403, 0, 1, 0, 0x2800, 0x200, 0},
    {404, 0, 1, 0, 0x2A00, 256, 0},
    {404, 1, 1, 0, 0x2B00, 256, 0},
    {404, 2, 1, 0, 0x2C00, 256, 0},
    {404, 3, 1, 0, 0x2D00, 256, 0},
    {405, 0, 1, 0, 0x2E00, 16, 0},
    {420, 0, 1, 0, 0x2F00, 16, 0},
    {420, 1, 1, 0, 0x2F10, 16, 0},
    {420, 2, 1, 0, 0x2F20, 16, 0},
    {420, 3, 1, 0, 0x2F30, 16, 0},
    {420, 4, 1, 0, 0x2F40, 16, 0},
    {420, 5, 1, 0, 0x2F50, 16, 0},
    {420, 6, 1, 0, 0x2F60, 16, 0},
    {420, 7, 1, 0, 0x2F70, 16, 0},
    {421, 0, 1, 0, 0x2F80, 16, 0},
    {421, 1, 1, 0, 0x2F90, 16, 0},
    {421, 2, 1, 0, 0x2FA0, 16, 0},
    {421, 3, 1, 0, 0x2FB0, 16, 0},
    {421, 4, 1, 0, 0x2FC0, 16, 0},
    {421, 5, 1, 0, 0x2FD0, 16, 0},
    {421, 6, 1, 0, 0x2FE0, 16, 0},
    {421, 7, 1, 0, 0x2FF0, 16, 0},
    {700, 0, 1, 0, 0x3000, 256, 5},
    {701, 0, 1, 0, 0x3100, 16, 0},
    {702, 0, 1, 0, 0x3110, 16, 0},
    {703, 0, 1, 0, 0x3120, 16, 0},
    {704, 0, 1, 0, 0x3130, 16, 0},
    {704, 1, 1, 0, 0x3140, 16, 0},
};

// The scope's own children: the entries that no block above claims.
std::uint8_t scopeChildCount() {
  // Children counts cover only direct children, so subtracting their sum from the row count leaves
  // the top-level rows. Here 41 rows minus 2 + 23 + 5 = 30 claimed gives 11: the seven 2001 to
  // 2007 blocks plus 100, 400, 402 and 700. The result is cast to eight bits, so it must stay
  // below 256.
  unsigned claimed = 0;
  for (const Layout& l : kScopeChildren) claimed += l.children;
  return static_cast<std::uint8_t>(std::size(kScopeChildren) - claimed);
}

}  // namespace

// Adds the three bus registers and the host-to-target instruction fifo for one bus, each tagged
// with the bus number and named with it; bus 0 gives "fifo reg bus ctrl 0". Board::load creates
// the RegisterBus for the non-Plain registers and routes this fifo, marked as carrying bus
// instructions, into it.
void addRegisterBus(Design& design, unsigned bus) {
  const std::string n = std::to_string(bus);
  design.registers.push_back({"fifo reg bus ctrl " + n, 32, RegisterRole::BusControl, bus, 0});
  design.registers.push_back({"fifo reg bus status " + n, 32, RegisterRole::BusStatus, bus, 0});
  design.registers.push_back({"fifo reg bus data " + n, 64, RegisterRole::BusData, bus, 0});
  design.fifos.push_back({"reg.host instruction fifo " + n, Direction::HostToTarget, 8, true, bus});
}

// Builds the design used for any existing bitfile that was not registered: register bus 0 with its
// fifos, a status and a fetch fifo, and two subsystem tables. Target 0 holds the device root and
// the scope, and target 1 holds kScopeChildren. The fifo names end in 0, so AcquisitionEngine
// finds them only while its traits number both fifos 0.
Design digitizerDesign() {
  Design design;
  addRegisterBus(design, 0);
  design.fifos.push_back({"acq.status fifo 0", Direction::TargetToHost, 8, false, 0});
  design.fifos.push_back({"acq.fetch fifo 0", Direction::TargetToHost, 1, false, 0});
  SubsystemTable top;
  top.target = 0;
  // Fields run uid, version, oldest, instance, children, base, count. A count of 0 means
  // Board::load creates no register file for this entry, and its one child is the scope entry
  // below.
  top.entries.push_back({1, 1, 1, 0, 1, 0, 0});  // the device root
  // The scope has no registers of its own either. Its children count is the number of top-level
  // rows in kScopeChildren, 11 here.
  top.entries.push_back({2000, 1, 0, 0, scopeChildCount(), 0x100, 0});
  SubsystemTable scope;
  scope.target = 1;
  for (const Layout& l : kScopeChildren)
    scope.entries.push_back({l.uid, l.version, l.oldest, l.instance, l.children, l.base, l.count});
  design.tables.push_back(top);
  design.tables.push_back(scope);
  return design;
}

// Searches the static table, not a loaded design; (404, 2) gives 0x2C00. An unknown pair gives 0,
// which no row uses as its base.
std::uint64_t digitizerBase(std::uint16_t uid, std::uint8_t instance) {
  for (const Layout& l : kScopeChildren) {
    if (l.uid == uid && l.instance == instance) return l.base;
  }
  return 0;
}

// Replaces the board's whole state with the design. The engine and model go first because they
// hold references into the register files and handlers on them, which the clears below destroy.
// design_ is set before the subsystem() lookups at the end, which search it.
void Board::load(const Design& design) {
  engine.reset();
  model.reset();
  design_ = design;
  loaded_ = true;
  running = false;
  registers.clear();
  fifos.clear();
  buses.clear();
  for (const RegisterSpec& layout : design.registers) {
    registers.push_back({layout, layout.initial});
    // Any register with a bus role makes sure its bus exists before the fifos below look it up.
    if (layout.role != RegisterRole::Plain) bus(layout.bus);
  }
  for (const FifoSpec& layout : design.fifos) {
    fifos.push_back(std::make_unique<DmaFifo>(layout));
    if (layout.busInstructions) {
      // Buses are held by pointer in the map, so this address stays valid until the next load
      // clears them.
      RegisterBus* target = &bus(layout.bus);
      fifos.back()->consumer = [target](const std::uint8_t* bytes, std::size_t count) {
        std::lock_guard<std::recursive_mutex> lock(libraryMutex());
        target->receive(bytes, count);
      };
    }
  }
  // All subsystem tables and every register file go on bus 0, whatever bus the instruction fifos
  // use; entries with a zero register count get no file.
  RegisterBus& first = bus(0);
  first.tables = design.tables;
  first.tableSignature = design.tableSignature;
  first.tableFormat = design.tableFormat;
  for (const SubsystemTable& table : design.tables) {
    for (const SubsystemEntry& entry : table.entries) {
      if (entry.registerCount > 0) first.addFile(table.target, entry.base, entry.registerCount);
    }
  }
  // The acquisition engine exists only when the design has a uid 100 block, the board model only
  // with the CPLD block 402, and the sync model only with block 700.
  if (RegisterFile* engineRegisters = subsystem(100)) {
    engine = std::make_unique<AcquisitionEngine>(*this, *engineRegisters, engineTraits);
  }
  if (subsystem(402) != nullptr) model = std::make_shared<BoardModel>(*this);
  syncModel.reset();
  if (subsystem(700) != nullptr) syncModel = std::make_shared<SyncBlocksModel>(*this);
}

namespace {

// Engine registers the model reads.
enum : std::uint32_t {
  // Offsets in the uid 100 register file that the engine reads back with setting().
  kCommand = 2,
  kRecordSlots = 3,
  kWordsPerSlot = 4,
  kPretrigger = 5,
  kPosttrigger = 6,
  kNumberOfRecords = 7,
  kTimestampsPerRecord = 8,
  kRecordFlags = 9,
};
// The first word of each two-word status fifo message; the second word is the payload.
enum : std::uint64_t {
  kRequestComplete = 0,
  kTimestamp = 1,
  kRecordStart = 2,
  kRecordComplete = 3,
  kReferenceTrigger = 4,
  kProgress = 5,
  kTriggerCorrection = 6,
  kRecordSize = 7,
};

}  // namespace

// The default waveform keeps channels below 16 apart in the low four bits; channel 2, record 1,
// sample 5 gives (1000 + 5) * 16 + 2 = 16082. Each answered register reads its trait on every
// read, so changes to traits after construction show up. Register 13 starts a record request on
// any write, whatever the value.
AcquisitionEngine::AcquisitionEngine(Board& board, RegisterFile& registers, const EngineTraits& initial)
    : traits(initial), board_(board), registers_(registers) {
  waveform = [](unsigned channel, std::uint64_t record, std::uint64_t sample) {
    return static_cast<std::int64_t>((record * 1000 + sample) * 16 + channel);
  };
  auto answer = [this](std::uint32_t reg, std::function<std::uint64_t(const EngineTraits&)> field) {
    registers_.onRead[reg] = [this, field] { return field(traits); };
  };
  answer(21, [](const EngineTraits& t) { return t.memoryBytes; });
  answer(22, [](const EngineTraits& t) { return t.memoryWordBits; });
  answer(23, [](const EngineTraits& t) { return t.bitsPerChannelSample; });
  answer(24, [](const EngineTraits& t) { return t.samplesPerClock; });
  answer(26, [](const EngineTraits& t) { return t.datapathChannels; });
  answer(27, [](const EngineTraits& t) { return t.fetchSampleBits; });
  answer(28, [](const EngineTraits& t) { return t.fetchFormatWord; });
  answer(32, [](const EngineTraits& t) { return t.fetchWordBits; });
  answer(33, [](const EngineTraits& t) { return t.fetchChannels; });
  answer(37, [](const EngineTraits& t) { return t.datapathWordBits; });
  answer(39, [](const EngineTraits& t) { return t.fetchFifoNumber; });
  answer(40, [](const EngineTraits& t) { return t.statusFifoNumber; });
  answer(44, [](const EngineTraits& t) { return t.capabilities; });
  registers_.onRead[10] = [this] { return statusBits; };
  registers_.onWrite[kCommand] = [this](std::uint64_t word) { command(word); };
  registers_.onWrite[13] = [this](std::uint64_t) { recordRequest(); };
}

// Looked up by name on each call. When the design has no fifo with that number the result is
// nullptr: status() then drops the message and recordRequest pushes no data.
DmaFifo* AcquisitionEngine::statusFifo() const {
  return board_.fifo("acq.status fifo " + std::to_string(traits.statusFifoNumber));
}

DmaFifo* AcquisitionEngine::fetchFifo() const {
  return board_.fifo("acq.fetch fifo " + std::to_string(traits.fetchFifoNumber));
}

void AcquisitionEngine::status(std::uint64_t kind, std::uint64_t payload) {
  if (DmaFifo* fifo = statusFifo()) {
    const std::uint64_t message[2] = {kind, payload};
    fifo->push(message, 2);
  }
}

// Gives the bit address of a record's slot in the ring of record slots; the slot count is floored
// at 1 to avoid a modulo by zero. With 4 slots of 100 words of 64 bits, record 5 lands in slot 1
// at 1 * 100 * 64 = 6400.
std::uint64_t AcquisitionEngine::recordStartAddress(std::uint64_t record) const {
  const std::uint64_t slots = std::max<std::uint64_t>(setting(kRecordSlots), 1);
  return (record % slots) * setting(kWordsPerSlot) * traits.memoryWordBits;
}

// Every word is logged and passed to onCommand before the switch. Only the exact values 1, 2, 4
// and 8 act, so a word with several bits set does nothing else.
void AcquisitionEngine::command(std::uint64_t word) {
  commands.push_back(word);
  if (onCommand) onCommand(word);
  const std::uint64_t bitsPerSampleTime = std::uint64_t{traits.bitsPerChannelSample} * traits.datapathChannels;
  switch (word) {
    case 0x01:  // reset
      running_ = false;
      nextRecord_ = 0;
      statusBits = 0;
      break;
    case 0x02:  // start
      running_ = true;
      nextRecord_ = 0;
      lastStream_ = Stream();
      // With triggerOnStart set, start acquires records at once: all of them when the flags mark a
      // finite count, stopping early if acquireRecord refuses.
      if (triggerOnStart) {
        // An unbounded acquisition delivers one record at once; the model asks for more.
        const bool finiteRecords = (setting(kRecordFlags) & 0x3) == 1;
        const std::uint64_t records = finiteRecords ? setting(kNumberOfRecords) : 1;
        for (std::uint64_t i = 0; i < records && acquireRecord(); ++i) {
        }
      }
      break;
    case 0x04:  // abort
      running_ = false;
      break;
    case 0x08:  // status request: how far the current record is written
      // While running, this reports the start of the next record; once stopped, it reports the end
      // of the last one written, and 0 before any. Example: 16-bit samples on 4 channels make 64
      // bits per sample time, so record 0 with pre 100 and post 400 ends at 500 * 64 = 32000.
      status(kProgress, running_ ? recordStartAddress(nextRecord_) : nextRecord_ > 0
                                                                          ? recordStartAddress(nextRecord_ - 1) +
                                                                                (setting(kPretrigger) +
                                                                                 setting(kPosttrigger)) *
                                                                                    bitsPerSampleTime
                                                                          : 0);
      break;
    default:
      break;
  }
}

// Writes one record's status messages in a fixed order: start; size, with pre in the low and post
// in the high 32 bits; the reference trigger after the pretrigger; up to two timestamps; trigger
// correction; progress at the record's end; and completion. It refuses when stopped or when a
// finite count is used up, and it stops the engine after the last finite record.
bool AcquisitionEngine::acquireRecord() {
  const bool finiteRecords = (setting(kRecordFlags) & 0x3) == 1;
  if (!running_ || (finiteRecords && nextRecord_ >= setting(kNumberOfRecords))) return false;
  const std::uint64_t record = nextRecord_++;
  const std::uint64_t bitsPerSampleTime = std::uint64_t{traits.bitsPerChannelSample} * traits.datapathChannels;
  const std::uint64_t start = recordStartAddress(record);
  const std::uint64_t pre = setting(kPretrigger);
  const std::uint64_t post = setting(kPosttrigger);
  status(kRecordStart, start);
  status(kRecordSize, pre | post << 32);
  status(kReferenceTrigger, start + pre * bitsPerSampleTime);
  const std::uint64_t timestamps = setting(kTimestampsPerRecord);
  // The two timestamp words carry tags 1 and 2 from bit 61 up. Below the tags they hold record *
  // 10000, and that value plus the pretrigger. Asking for more than two still sends two.
  const std::uint64_t words[2] = {std::uint64_t{1} << 61 | (record * 10000), std::uint64_t{2} << 61 |
                                                                                 (record * 10000 + pre)};
  for (std::uint64_t i = 0; i < timestamps && i < 2; ++i) status(kTimestamp, words[i]);
  status(kTriggerCorrection, triggerCorrection);
  status(kProgress, start + (pre + post) * bitsPerSampleTime);
  status(kRecordComplete, 0);
  if (finiteRecords && nextRecord_ >= setting(kNumberOfRecords)) running_ = false;
  return true;
}

// Lays the samples out channel-interleaved, each value little-endian in whole bytes; 12-bit
// samples take 2 bytes.
std::vector<std::uint8_t> AcquisitionEngine::streamOf(std::uint64_t record, std::uint64_t firstSample,
                                                      std::uint64_t samples) const {
  const unsigned channels = traits.fetchChannels;
  const unsigned sampleBytes = (traits.fetchSampleBits + 7) / 8;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(samples * channels * sampleBytes);
  for (std::uint64_t s = 0; s < samples; ++s) {
    for (unsigned c = 0; c < channels; ++c) {
      const auto value = static_cast<std::uint64_t>(waveform(c, record, firstSample + s));
      for (unsigned b = 0; b < sampleBytes; ++b) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
    }
  }
  // Whole fetch words: the last one is filled with pad sample groups.
  const std::uint64_t groupBits = std::uint64_t{channels} * traits.fetchSampleBits;
  // Example: 64-bit fetch words and 2 channels of 16 bits make 32-bit groups, two per word, so 5
  // samples get one pad group of 2 * 2 zero bytes. With zero group bits nothing is padded.
  const std::uint64_t groupsPerWord = groupBits != 0 ? traits.fetchWordBits / groupBits : 0;
  if (groupsPerWord > 0) {
    const std::uint64_t padGroups = (groupsPerWord - samples % groupsPerWord) % groupsPerWord;
    bytes.resize(bytes.size() + padGroups * channels * sampleBytes, 0);
  }
  return bytes;
}

// The request is logged and reported before the sample-time check, so with a zero sample time it
// gets no data and no completion message.
void AcquisitionEngine::recordRequest() {
  const EngineRecordRequest request{registers_.value(14), registers_.value(15), registers_.value(16),
                                    registers_.value(17), registers_.value(18), registers_.value(19),
                                    registers_.value(20), registers_.value(29), registers_.value(30)};
  requests.push_back(request);
  if (onRecordRequest) onRecordRequest(request);
  const std::uint64_t bitsPerSampleTime = std::uint64_t{traits.bitsPerChannelSample} * traits.datapathChannels;
  if (bitsPerSampleTime == 0) return;
  const std::uint64_t record = request.recordNumber;
  const std::uint64_t slots = std::max<std::uint64_t>(setting(kRecordSlots), 1);
  // A record is reported overwritten if it was not yet acquired or lies more than the slot count
  // behind. With 4 slots and nextRecord_ 10, records 6 to 9 are intact and records 5 and 10 are
  // not. The data is pushed either way.
  const bool overwritten = record + slots < nextRecord_ || record >= nextRecord_;
  const std::uint64_t start = recordStartAddress(record);
  // A start bit before the slot start reads from sample 0.
  const std::uint64_t firstSample =
      request.absoluteStartBit >= start ? (request.absoluteStartBit - start) / bitsPerSampleTime : 0;
  const std::uint64_t samples = request.lengthBits / bitsPerSampleTime;
  if (DmaFifo* fifo = fetchFifo()) {
    // The generated bytes are reused while record, first sample and length repeat; a start command
    // clears this cache.
    if (lastStream_.record != record || lastStream_.first != firstSample || lastStream_.samples != samples) {
      lastStream_.bytes = streamOf(record, firstSample, samples);
      lastStream_.record = record;
      lastStream_.first = firstSample;
      lastStream_.samples = samples;
    }
    // The byte count is divided by the fifo's element size, so trailing bytes that fill no whole
    // element are not pushed.
    fifo->push(lastStream_.bytes.data(), lastStream_.bytes.size() / fifo->layout().elementBytes);
  }
  status(kRequestComplete, overwritten ? 1 : 0);
}

// Creates a bus on first use; the unique_ptr in the map keeps returned references stable as more
// buses are added.
RegisterBus& Board::bus(unsigned number) {
  auto& slot = buses[number];
  if (!slot) slot = std::make_unique<RegisterBus>();
  return *slot;
}

DmaFifo* Board::fifo(const std::string& name) {
  for (auto& f : fifos) {
    if (f->layout().name == name) return f.get();
  }
  return nullptr;
}

// Returns the bus 0 file of the first entry with this uid and instance across all tables of the
// loaded design. An unknown pair gives nullptr.
RegisterFile* Board::subsystem(std::uint16_t uid, std::uint8_t instance) {
  for (const SubsystemTable& table : design_.tables) {
    for (const SubsystemEntry& entry : table.entries) {
      if (entry.uid == uid && entry.instance == instance) return bus(0).file(table.target, entry.base);
    }
  }
  return nullptr;
}

// Replaces any earlier fault for the function. injected() lets the next `after` calls pass, then
// returns the code for `times` calls.
void Board::failCall(const std::string& function, std::int32_t code, int times, int after, bool takesEffect) {
  faults_[function] = {code, times, after, takesEffect};
}

void Board::logCall(const char* function) {
  // The last calls only: a long-running session must not grow the log without bound.
  if (calls.size() >= 2 * kCallLogLength) {
    // Trimming happens only at twice the limit, so the cost of erasing the front is paid once per
    // kCallLogLength calls. Afterwards the log holds kCallLogLength entries plus the new one.
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(calls.size() - kCallLogLength));
  }
  calls.emplace_back(function);
}

// Every call is logged, faulted or not. takesEffect is set only when a code is returned. A fault
// set with times of 0 or less still fires once, since the count is checked after decrementing.
std::int32_t Board::injected(const char* function, bool* takesEffect) {
  logCall(function);
  if (takesEffect) *takesEffect = false;
  auto it = faults_.find(function);
  if (it == faults_.end()) return 0;
  if (it->second.after > 0) {
    --it->second.after;
    return 0;
  }
  const std::int32_t code = it->second.code;
  if (takesEffect) *takesEffect = it->second.takesEffect;
  if (--it->second.times <= 0) faults_.erase(it);
  return code;
}

namespace registry {

// Boards are owned here. Sessions map handles to boards without owning them, and serial numbers
// each opened session.
struct State {
  std::vector<std::unique_ptr<Board>> boards;
  std::map<std::uint32_t, Board*> sessions;
  std::map<std::string, Design> bitfiles;
  std::uint32_t serial = 0;
};

State& state() {
  static State s;
  return s;
}

}  // namespace registry

// Recursive because locked functions call others that lock again, as openSession calls board().
std::recursive_mutex& libraryMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

// Finds the board for a resource or creates it. Its PCI device number is its position in creation
// order, which restarts after reset().
Board& board(const std::string& resource) {
  std::lock_guard<std::recursive_mutex> lock(libraryMutex());
  auto& s = registry::state();
  for (auto& b : s.boards) {
    if (b->resource == resource) return *b;
  }
  s.boards.push_back(std::make_unique<Board>(resource));
  // Each board sits at its own PCI device number.
  s.boards.back()->identity.pciDevice = static_cast<std::uint32_t>(s.boards.size() - 1);
  return *s.boards.back();
}

std::vector<Board*> boards() {
  std::lock_guard<std::recursive_mutex> lock(libraryMutex());
  std::vector<Board*> out;
  for (auto& b : registry::state().boards) out.push_back(b.get());
  return out;
}

Board* boardOfSession(std::uint32_t session) {
  std::lock_guard<std::recursive_mutex> lock(libraryMutex());
  auto& sessions = registry::state().sessions;
  auto it = sessions.find(session);
  return it == sessions.end() ? nullptr : it->second;
}

// Masking bits 12 to 15 removes the 0x1000 that openSession sets, so a device handle is serial <<
// 16 | board index. With several matches the lowest handle wins, as the map is ordered.
Board* boardOfDevice(std::uint32_t deviceHandle) {
  std::lock_guard<std::recursive_mutex> lock(libraryMutex());
  for (auto& entry : registry::state().sessions) {
    if ((entry.first & 0xFFFF0FFFu) == deviceHandle) return entry.second;
  }
  return nullptr;
}

// A registered design is used for that path instead of the file system, replacing any earlier one.
void registerBitfile(const std::string& path, const Design& design) {
  std::lock_guard<std::recursive_mutex> lock(libraryMutex());
  registry::state().bitfiles[path] = design;
}

// Sessions are cleared before the boards they point at. The serial counter is kept, so serials
// keep counting up.
void reset() {
  std::lock_guard<std::recursive_mutex> lock(libraryMutex());
  auto& s = registry::state();
  s.sessions.clear();
  s.bitfiles.clear();
  s.boards.clear();
}

// Used by the library functions.
std::int32_t openSession(const char* bitfile, const char* resource, std::uint32_t* session) {
  // A missing or empty argument is rejected before the registry is touched.
  if (bitfile == nullptr || resource == nullptr || session == nullptr || *resource == '\0')
    return kErrorInvalidArgument;
  std::lock_guard<std::recursive_mutex> lock(libraryMutex());
  auto& s = registry::state();
  Design design;
  auto registered = s.bitfiles.find(bitfile);
  if (registered != s.bitfiles.end()) {
    design = registered->second;
  } else {
    struct stat info{};
    // An unregistered path must name an existing regular file, and any such file yields the
    // digitizer design.
    if (stat(bitfile, &info) != 0 || !S_ISREG(info.st_mode)) return kErrorBitfileNotFound;
    design = digitizerDesign();
  }
  Board& b = board(resource);
  // The fault is checked after the board is found or created, so a failed open still leaves the
  // board in the registry. A negative code fails the open; any other code is returned after the
  // open succeeds.
  const std::int32_t fault = b.injected("ZuFpgaDll_Open");
  if (fault < 0) return fault;
  // An unloaded board gets the design and restores its persistent registers. A loaded board is
  // reloaded, forgetting them, only when signature word 0 or 3 differs; otherwise sessions share
  // its current state.
  if (!b.loaded()) {
    // The first process to reach the board finds what an earlier one left on it.
    b.load(design);
    if (b.model) b.model->restorePersistentRegisters();
  } else if (b.design().signature[0] != design.signature[0] || b.design().signature[3] != design.signature[3]) {
    b.load(design);
    if (b.model) b.model->forgetPersistentRegisters();
  }
  // The index is the board's 1-based position. The handle packs the serial's low 16 bits, 0x1000
  // and the index, so serial 3 on the second board gives 0x00031002.
  std::uint32_t index = 0;
  for (std::size_t i = 0; i < s.boards.size(); ++i) {
    if (s.boards[i].get() == &b) index = static_cast<std::uint32_t>(i + 1);
  }
  ++s.serial;
  const std::uint32_t handle = ((s.serial & 0xFFFF) << 16) | 0x1000u | (index & 0xFFF);
  s.sessions[handle] = &b;
  *session = handle;
  return fault;
}

// Unknown handles are ignored, and the board and its state stay for later sessions.
void closeSession(std::uint32_t session) {
  std::lock_guard<std::recursive_mutex> lock(libraryMutex());
  registry::state().sessions.erase(session);
}

}  // namespace zufpgasim
