// The calibration-data library's session of a board, closed with the object.
#ifndef ZU4410API_HARDWARE_CALDATASESSION_H
#define ZU4410API_HARDWARE_CALDATASESSION_H

#include <cstdint>
#include <string>

namespace zu4410API {

class CalDataSession {
 public:
  // Throws zuerr::Exception with the library's status when the open fails; an unknown model
  // code is refused with 0xBFFA8306 before the library is asked.
  CalDataSession(const std::string& devicePath, std::uint32_t modelCode);
  ~CalDataSession();
  CalDataSession(const CalDataSession&) = delete;
  CalDataSession& operator=(const CalDataSession&) = delete;

  std::uint32_t getHandle() const noexcept { return handle_; }

 private:
  std::uint32_t handle_ = 0;
};

}  // namespace zu4410API

#endif
