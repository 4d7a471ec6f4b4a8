#pragma once

#include <cstdint>

namespace zuslid {

// The driver's channel-name function, reached through an object so that tests can stand in.
class GetChannelNameAdapterInterface {
 public:
  // The name of the one-based channel index: with bufferSize 0 the size needed (length + 1),
  // else 0 after copying it into buffer; a negative IVI status on failure.
  virtual std::int32_t getChannelName(std::uint32_t vi, std::int32_t index, std::int32_t bufferSize,
                                      char* buffer) = 0;
  virtual ~GetChannelNameAdapterInterface() = default;
};

// Signature of the driver's exported channel-name function.
using GetChannelNameFunction = std::int32_t (*)(std::uint32_t vi, std::int32_t index, std::int32_t bufferSize,
                                                char* buffer);

class GetChannelNameAdapter final : public GetChannelNameAdapterInterface {
 public:
  explicit GetChannelNameAdapter(GetChannelNameFunction function) noexcept : function_(function) {}
  GetChannelNameAdapter(const GetChannelNameAdapter&) = delete;
  GetChannelNameAdapter& operator=(const GetChannelNameAdapter&) = delete;

  // Calls the function with the arguments unchanged; -52003 when there is no function.
  std::int32_t getChannelName(std::uint32_t vi, std::int32_t index, std::int32_t bufferSize,
                              char* buffer) override;

 private:
  GetChannelNameFunction function_;
};

}  // namespace zuslid
