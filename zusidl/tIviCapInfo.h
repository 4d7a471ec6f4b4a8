// The instance names of one repeated capability of an IVI session ("Channel" or "P2PStreams"),
// read once from the engine, for the channel-list parsers.
#ifndef ZUSIDL_TIVICAPINFO_H
#define ZUSIDL_TIVICAPINFO_H

#include <cstddef>
#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "zuslid/iRepCapInfo.h"

namespace wavex4410 {
namespace nZUSIDL100 {

class tIviCapInfo final : public zuslid::iRepCapInfo {
 public:
  // Reads the names of instances 1 to declaredCount from the engine (null names skipped). The
  // object is usable only when that work ended with status 0 (an allocation failure leaves it
  // unusable). repCapName is not copied and must outlive the object.
  tIviCapInfo(zuivi::ViSession vi, const char* repCapName, std::int32_t declaredCount) noexcept;

  // The engine's coercion of the name, then a caseless comparison of equal lengths; -1 when the
  // object is unusable, the engine refuses the name or no instance matches.
  std::int32_t getIndex(const char* name) const override;
  // "" when unusable or out of range.
  const char* getName(std::uint32_t index) const override;
  const char* getRepCapName() const override;
  // The declared count, or -1 when unusable.
  std::int32_t getCount() const override;
  // Every instance name joined by "," (no blanks); "" when unusable.
  const char* allNames() const noexcept;

 private:
  bool isChannel() const noexcept;

  zuivi::ViSession vi_;
  const char* repCapName_;
  zuhtl::String joinedNames_;
  zuhtl::Vector<zuhtl::String> names_;
  std::int32_t declaredCount_;
  bool valid_ = false;
};

// Copies a string into a caller's buffer: with size 0 or no destination returns length + 1;
// otherwise copies at most size - 1 characters and a terminator and returns 0 when the whole
// string fitted, else length + 1.
std::int32_t copyToCallerBuffer(char* destination, std::int32_t size, const char* text) noexcept;

}  // namespace nZUSIDL100
}  // namespace wavex4410

#endif
