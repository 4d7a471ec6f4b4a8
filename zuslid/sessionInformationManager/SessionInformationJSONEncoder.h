#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"
#include "zuslid/sessionInformationManager/SessionInfoView.h"

namespace zuslid {

template <class SessionT, class Iterator>
class SessionInformationJSONEncoderInterface {
 public:
  virtual ~SessionInformationJSONEncoderInterface() = default;
  // Writes the open-sessions document of the records [first, last) into the caller's buffer.
  // requiredSize receives the document's length without its terminator. A buffer size of 0
  // only asks for the size; a buffer that cannot hold the document and its terminator is not
  // written and gives 0xBFFA0056.
  virtual void encode(Iterator first, Iterator last, char* buffer, std::uint64_t bufferSize,
                      std::uint64_t* requiredSize, zuerr::Status& status) noexcept = 0;
};

template <class SessionT, class Iterator>
class SessionInformationJSONEncoder : public SessionInformationJSONEncoderInterface<SessionT, Iterator> {
 public:
  void encode(Iterator first, Iterator last, char* buffer, std::uint64_t bufferSize,
              std::uint64_t* requiredSize, zuerr::Status& status) noexcept override;
};

}  // namespace zuslid
