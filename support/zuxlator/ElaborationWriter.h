// Writes the debug members of a raise into the root object of its status record.
#ifndef ZUXLATOR_ELABORATIONWRITER_H
#define ZUXLATOR_ELABORATIONWRITER_H

#include <cstdint>

#include "support/jsonz/jsonz.h"

namespace zuerr {
struct Status;
}

namespace zuxlator {

// The component that the raise sites of the translator name.
inline constexpr const char* kComponent = "wavex4410";

// Appends members at the root of a status whose raise was just taken, growing the buffer
// through the record's own callback. A write that fails (no memory) makes every later write
// do nothing; the code of the record stays either way.
class ElaborationWriter {
 public:
  explicit ElaborationWriter(zuerr::Status* status) noexcept;

  ElaborationWriter& beginObject(const char* key) noexcept;
  ElaborationWriter& endObject() noexcept;
  ElaborationWriter& add(const char* key, const char* value) noexcept;
  ElaborationWriter& add(const char* key, std::int32_t value) noexcept;
  // "internal_error": {"api":"errno","code":error,"string":the system's text}; the text is
  // left out when the system has none.
  ElaborationWriter& addErrno(int error) noexcept;

 private:
  zuerr::JsonGrower grower_;
  char* cursor_;
};

}  // namespace zuxlator

#endif
