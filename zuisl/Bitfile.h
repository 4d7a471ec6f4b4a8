#pragma once
// The bitfile loaded into an open FPGA session: its signature and the lookup of registers
// and DMA FIFOs by name.

#include <cstdint>

namespace zuisl {

// Type codes of the resources looked up by name; 36 to 71 are DMA FIFOs, the rest registers.
inline constexpr std::uint32_t kResourceBusControlRegister = 15;
inline constexpr std::uint32_t kResourceBusStatusRegister = 6;
inline constexpr std::uint32_t kResourceBusDataRegister = 8;
inline constexpr std::uint32_t kResourceBusInstructionFifo = 53;
inline constexpr std::uint32_t kResourceStatusFifo = 44;
inline constexpr std::uint32_t kResourceFetchFifo = 38;

constexpr bool isFifoType(std::uint32_t typeCode) noexcept { return typeCode >= 36 && typeCode <= 71; }

class BitfileInterface {
 public:
  virtual ~BitfileInterface() = default;
  // The index of the named resource; throws zuerr::Exception with the library's code when
  // the bitfile has none. The object is unchanged by a failure.
  virtual std::uint32_t findResource(const char* name, std::uint32_t typeCode) = 0;
};

class BitfilePexaShared : public BitfileInterface {
 public:
  // Reads the bitfile's signature; throws zuerr::Exception -52 for a session handle with
  // bit 13 set and the library's code when the signature cannot be read.
  explicit BitfilePexaShared(std::uint32_t session);
  std::uint32_t findResource(const char* name, std::uint32_t typeCode) override;

  std::uint32_t signature[4] = {};
  std::uint32_t session;
};

}  // namespace zuisl
