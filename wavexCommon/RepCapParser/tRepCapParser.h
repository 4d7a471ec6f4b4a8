// List parsers of the driver object: a channel-list parser over the session's channel table and
// a stream-list parser over its "P2PStreams" table. Each keeps the last list it was given and
// answers how many and which instances that list selected.
#ifndef WAVEXCOMMON_REPCAPPARSER_TREPCAPPARSER_H
#define WAVEXCOMMON_REPCAPPARSER_TREPCAPPARSER_H

#include <cstdint>
#include <memory>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "zusidl/tIviCapInfo.h"
#include "zuslid/FullyQualifiedChannelParser.h"

namespace wavexcommon {

class tRepCapParser {
 public:
  virtual ~tRepCapParser();
  tRepCapParser(const tRepCapParser&) = delete;
  tRepCapParser& operator=(const tRepCapParser&) = delete;

  // Replaces the selection by the instances of the list (null or "" selects all) and returns
  // completeParse of the list parser's code. The list of the last parse that succeeded is not
  // parsed again: the instance names are fixed and the engine's tables only grow, so it selects
  // the same instances.
  virtual zuivi::ViInt32 parse(const char* list) noexcept;
  // Names of the instances the last list selected, in selection order.
  virtual void getSelectedNames(zuhtl::Vector<zuhtl::String>& names, zuerr::Status* status) const noexcept;
  // The same names, made once per selection and shared: a later parse leaves the list to whoever
  // still holds it. Null with the status's error when they cannot be made.
  std::shared_ptr<const zuhtl::Vector<zuhtl::String>> selectedNames(zuerr::Status* status) const noexcept;
  // What parse reports for the list parser's code: here the code unchanged.
  virtual zuivi::ViStatus completeParse(const std::int32_t* parseCode) noexcept;

  // Number of selected items; 0 when the status holds an error or the query fails.
  std::int32_t count(zuerr::Status* status) const noexcept;
  // Zero-based indices of the selected instances, in selection order.
  void getSelectedIndices(zuhtl::Vector<std::uint32_t>& indices, zuerr::Status* status) const noexcept;
  // True for null and for text of white space only.
  static bool isBlank(const char* text) noexcept;

  const char* lastList() const noexcept { return lastList_.c_str(); }
  const wavex4410::nZUSIDL100::tIviCapInfo* capabilityInformation() const noexcept { return info_.get(); }

 protected:
  // Takes the capability information (null when it could not be made). Nothing is built when the
  // status holds an error on entry; an allocation failure gives 0xBFFF003C.
  tRepCapParser(zuivi::ViSession vi, std::unique_ptr<wavex4410::nZUSIDL100::tIviCapInfo> info,
                const char* deviceName, zuerr::Status* status) noexcept;

  zuivi::ViSession vi_;

 private:
  zuhtl::String deviceName_;
  std::unique_ptr<wavex4410::nZUSIDL100::tIviCapInfo> info_;
  std::unique_ptr<zuslid::FullyQualifiedChannelParser> parser_;
  zuhtl::String lastList_;
  bool lastParseSucceeded_ = false;
  mutable std::shared_ptr<const zuhtl::Vector<zuhtl::String>> selectedNames_;
};

// Channels: the list errors are recorded in the session's IVI error information, with the list
// and, for an unknown name, the valid names.
class tScopeChannelParser final : public tRepCapParser {
 public:
  // Reads the channel count (inherent attribute 1050203) into the status first.
  tScopeChannelParser(zuivi::ViSession vi, const char* deviceName, zuerr::Status* status) noexcept;
  zuivi::ViStatus completeParse(const std::int32_t* parseCode) noexcept override;
};

// Peer-to-peer streams: list errors are returned without error information.
class tP2PStreamListParser final : public tRepCapParser {
 public:
  tP2PStreamListParser(zuivi::ViSession vi, std::int32_t streamCount, const char* deviceName,
                       zuerr::Status* status) noexcept;
};

}  // namespace wavexcommon

#endif
