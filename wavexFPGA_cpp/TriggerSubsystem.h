#pragma once
// The trigger subsystem of the scope FPGA: trigger sources, the analog detector, auto-trigger
// waits, holdoffs, delay, software triggers, trigger state and master flags.
//
// Every operation writes a register only when its cached value changed or it was dirty. An
// operation that "throws" converts every register error; one that "throws unless unwinding"
// stays quiet while another exception propagates.

#include <cstdint>

#include "wavexFPGA_cpp_regmap/TriggerSubsystem_regmap.h"
#include "zuifw/Context.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterAccess.h"

namespace wavexFPGA {

class TriggerSubsystem {
 public:
  static constexpr std::uint16_t versionNumber = 0;
  static constexpr std::uint16_t oldestCompatibleVersionNumber = 0;

  // Source kinds of the start, advance and arm-reference triggers.
  enum SourceKind : std::uint32_t { kSourceImmediate = 0, kSourceSoftware = 1, kSourceDigital = 2 };
  // Type codes of the detector.
  enum TypeCode : std::uint8_t {
    kTypeNone = 0,
    kTypeEdge = 1,
    kTypeWindow = 2,
    kTypeSoftware = 3,
    kTypeDigital = 4,
  };

  TriggerSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context);
  virtual ~TriggerSubsystem() = default;

  // The falling-edge field changes only for a digital source. Throw.
  void configureStartTriggerSource(std::uint32_t kind, bool falling);
  void configureAdvanceTriggerSource(std::uint32_t kind, bool falling);
  void configureArmReferenceTriggerSource(std::uint32_t kind, bool falling);
  // The detector; levels carry their 18-bit threshold codes in bits 46-63. Throws at the first
  // failed write; later steps are not carried out.
  void configureTrigger(std::uint8_t source, std::uint8_t typeCode, std::uint64_t highLevel, std::uint64_t lowLevel,
                        bool falling, bool highResolution, bool autoTrigger, std::uint32_t longWait,
                        std::uint32_t shortWait);
  // Start-to-reference, then reference-to-reference holdoff. Throws.
  void configureTriggerHoldoff(std::uint64_t first, std::uint64_t second);
  // Bits 0-55 of the delay, enabled when it is not 0. Throws.
  void configureTriggerDelay(std::uint64_t delay);
  // Bits 0-55 of the delay register from the bus. Throws unless unwinding.
  std::uint64_t readTriggerDelay();
  // The trigger-state bit from the bus. Throws unless unwinding.
  bool readTriggerState();
  // Strobes of the software triggers. Throw unless unwinding.
  void sendSoftwareTrigger0();
  void sendSoftwareTrigger1();
  void sendSoftwareTrigger2();
  void sendSoftwareTrigger3();
  // Throw unless unwinding.
  void setStartTriggerMaster(bool master);
  void setReferenceTriggerMaster(bool master);

  TriggerSubsystem_regmap::tTriggerSubsystem& regmap() noexcept { return map_; }

 private:
  void configureSource(std::uint32_t kindField, std::uint32_t fallingField, std::uint32_t registerId,
                       std::uint32_t kind, bool falling);
  void set(std::uint32_t fieldId, std::uint64_t value);
  void flush(std::uint32_t registerId);
  void writeQuietly(std::uint32_t fieldId, std::uint64_t value);

  zuifw::RegisterAccess access_;
  TriggerSubsystem_regmap::tTriggerSubsystem map_;
};

}  // namespace wavexFPGA
