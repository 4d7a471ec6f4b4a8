// The bridge to the device API: the one place of the driver library that calls zu4410API_*.
// Every operation calls one device API function with a fresh status record and returns the IVI
// status that the record converts to, the session's error information set for a non-zero code.
// The bridge takes no lock: its callers hold the IVI session lock and the device API
// serialises the calls of one device session.
#ifndef WAVEXSDI_TSDI_H
#define WAVEXSDI_TSDI_H

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/AttributeHandlerInterface.h"

namespace wavexcommon {
class tRepCapParser;
}

namespace wavexsdi {

// The driver's attribute with the instrument's product code.
constexpr zuivi::ViAttr kAttrProductCode = 1100105;
// The attribute with the path of the FPGA bitfile.
constexpr zuivi::ViAttr kAttrFpgaBitfilePath = 1150375;

class tSDI : public wavexcommon::AttributeHandlerInterface {
 public:
  tSDI() noexcept = default;
  // Closes the device session.
  ~tSDI() override;
  tSDI(const tSDI&) = delete;
  tSDI& operator=(const tSDI&) = delete;

  ViStatus setAttributeViBoolean(ViConstString channel, ViAttr id, zuivi::ViBoolean value) override;
  ViStatus getAttributeViBoolean(ViConstString channel, ViAttr id, zuivi::ViBoolean* value) override;
  ViStatus setAttributeViInt32(ViConstString channel, ViAttr id, zuivi::ViInt32 value) override;
  ViStatus getAttributeViInt32(ViConstString channel, ViAttr id, zuivi::ViInt32* value) override;
  ViStatus setAttributeViInt64(ViConstString channel, ViAttr id, zuivi::ViInt64 value) override;
  ViStatus getAttributeViInt64(ViConstString channel, ViAttr id, zuivi::ViInt64* value) override;
  ViStatus setAttributeViReal64(ViConstString channel, ViAttr id, zuivi::ViReal64 value) override;
  ViStatus getAttributeViReal64(ViConstString channel, ViAttr id, zuivi::ViReal64* value) override;
  ViStatus setAttributeViString(ViConstString channel, ViAttr id, ViConstString value) override;
  ViStatus getAttributeViString(ViConstString channel, ViAttr id,
                                wavexcommon::DeliverStringCallback deliver) override;
  ViStatus unusedGetter(ViConstString channel, ViAttr id, zuivi::ViAddr* value) override;
  ViStatus resetAttribute(ViConstString channel, ViAttr id) override;
  ViStatus getAttributeWithOptionsViInt32(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                          zuivi::ViInt32* value) override;
  ViStatus getAttributeWithOptionsViInt64(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                          zuivi::ViInt64* value) override;
  ViStatus getAttributeWithOptionsViReal64(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                           zuivi::ViReal64* value) override;
  ViStatus getAttributeWithOptionsViString(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                           zuivi::ViInt32 bufferSize, zuivi::ViChar* buffer,
                                           wavexcommon::DeliverStringCallback deliver) override;
  ViStatus getAttributeWithOptionsViBoolean(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                            zuivi::ViBoolean* value) override;

  // Stores the session and the names (UTF-8) and opens the device session: simulated when the
  // engine simulates (DriverSetup "Noise" in percent and "MemorySize" applied), else on the
  // board with the bitfile, which must exist (0xBFFA9186).
  virtual ViStatus openSession(zuivi::ViSession vi, const char* resourceName, const char* deviceName,
                               const char* expertDeviceName, const char* bitfilePath);
  virtual ViStatus abort();
  // Closes and reopens the device session with the current bitfile path, then releases every
  // route of the session.
  virtual ViStatus resetDevice();
  // Closes and reopens the device session, downloading the bitfile again; a failed download
  // leaves the board reopened without it and reports the download's error.
  virtual ViStatus reopenSession();
  // Closes the device session when one is open; 0 without one.
  virtual ViStatus closeSession();
  virtual ViStatus commit();
  virtual ViStatus uncommit();
  virtual ViStatus initiate();
  // The device's acquisition status (1150504); a null value drops the result.
  virtual ViStatus getDeviceAttributeViInt32(zuivi::ViInt32* value);
  virtual ViStatus getSessionState(zuivi::ViInt32* value);
  virtual ViStatus sendSoftwareTriggerEdge(zuivi::ViInt32 whichTrigger);
  virtual ViStatus writeSkeilonSignalEnable(zuivi::ViBoolean enable);
  virtual ViStatus getStartTimestampInformation(zuivi::ViInt32* systemSecondsLow, zuivi::ViInt32* systemSecondsHigh,
                                                zuivi::ViInt32* systemNanosecondsLow,
                                                zuivi::ViInt32* systemNanosecondsHigh, zuivi::ViReal64* deviceTime);
  virtual ViStatus unusedGetterWithOptions(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                           zuivi::ViAddr* value);
  // Fetches the waveforms of the parser's last channel list: waveform i of the caller's arrays is
  // record i / k, channel i % k of the list (k channels). The device receives them record by
  // record in ascending channel order.
  virtual ViStatus fetch(const wavexcommon::tRepCapParser& channels, zuivi::ViInt32 samplesPerRecord,
                         std::uint32_t dataType, void** records, void* waveformInfo, zuivi::ViReal64 timeout);

  std::uint64_t handle() const noexcept { return handle_; }
  zuivi::ViSession session() const noexcept { return vi_; }

 private:
  void open(bool forceDownload, const char* bitfilePath, zuerr::Status& status) noexcept;
  void close(zuerr::Status& status) noexcept;
  ViStatus convert(zuerr::Status& status) noexcept;
  // The first steps of resetDevice and reopenSession: the bitfile path, then the close.
  void closeForReopen(zuhtl::String& bitfilePath, zuerr::Status& status) noexcept;

  std::uint64_t handle_ = 0;
  zuhtl::String resourceName_;
  zuhtl::String deviceName_;
  zuhtl::String expertDeviceName_;
  zuivi::ViSession vi_ = 0;
};

// The caller's slot of each waveform in the device's order: for each record (k waveforms of the
// list), the list positions of the channels in ascending index order. Exposed for its test.
void orderFetchSlots(const zuhtl::Vector<std::uint32_t>& listIndices, std::int64_t waveformCount,
                     zuhtl::Vector<std::uint32_t>& slots, zuerr::Status* status) noexcept;

}  // namespace wavexsdi

#endif
