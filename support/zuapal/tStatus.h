#pragma once
// The platform layer's own status: a code plus the raise site, in a fixed-size
// record whose declared size tells whether the site fields exist at all.

#include "support/zuapal/zuapalerr.h"

#include <cstdint>

namespace zuerr {
struct Status;
}

namespace nZUAPALS100 {

struct tStatus {
    static constexpr std::uint64_t kFullSize = 216;
    static constexpr std::int64_t kMemoryFull = zuapalerr_memoryFull;
    static constexpr std::int64_t kFeatureUnsupported = zuapalerr_featureUnsupported;
    static constexpr std::int64_t kSoftwareFault = zuapalerr_softwareFaultAPALInternalUseOnly;
    static constexpr std::int64_t kInvalidParameter = zuapalerr_invalidParameter;
    static constexpr std::int64_t kResourceNotFound = zuapalerr_resourceNotFound;

    // Size the owner declares; below kFullSize only `code` is ever written.
    std::uint64_t structSize = kFullSize;
    std::int64_t code = 0;
    char component[10] = {};
    char file[101] = {};
    std::int64_t line = 0;
    std::int64_t reserved = 0;
    char reservedTail[kFullSize - 144] = {};

    bool isError() const noexcept { return code < 0; }

    // Takes the code by the severity rule (0 < warning < error, the first error stays);
    // on a full-size record also the component (9 characters), the file (100 characters,
    // a longer path kept as its first 49 and last 49 around "..") and the line.
    // Returns whether the code was taken. Null texts count as empty.
    bool setCode(std::int64_t newCode, const char* componentName, const char* sourceFile,
                 std::uint64_t sourceLine) noexcept;

    // setCode with the other record's code and site (site empty when the other is short).
    bool merge(const tStatus& other) noexcept;

    // Fills this record from a status record before a platform call: a non-zero code
    // with the "component", "file" and "line" of its elaboration.
    void importFrom(const zuerr::Status& record) noexcept;

    // Merges this record into a status record after a platform call: the code by the
    // record's merge rule and, when taken, "file", "line" and "component" as far as
    // they fit into 256 bytes of room.
    void exportTo(zuerr::Status& record) const noexcept;
    // The same; a null record is left alone.
    void exportTo(zuerr::Status* record) const noexcept
    {
        if (record)
            exportTo(*record);
    }

    // Conversion into a status record: the code (low 32 bits) by the merge rule and,
    // when taken on a full-size record, "file", "line" and "component". False when a
    // member could not be written for lack of room.
    bool mergeInto(zuerr::Status& target) const noexcept;
    // The same; a null target gives false.
    bool mergeInto(zuerr::Status* target) const noexcept { return target && mergeInto(*target); }

    // Throws a zuerr::Exception carrying this status when it holds an error, unless an
    // exception is already propagating. This record is not changed.
    void throwIfError() const;
};

static_assert(sizeof(tStatus) == tStatus::kFullSize, "platform status layout");

} // namespace nZUAPALS100

// The platform codes under the names that raise sites write as their error constant.
inline constexpr std::int32_t nZUAPALS100_tStatus_kMemoryFull = zuapalerr_memoryFull;
inline constexpr std::int32_t nZUAPALS100_tStatus_kFeatureUnsupported = zuapalerr_featureUnsupported;
inline constexpr std::int32_t nZUAPALS100_tStatus_kSoftwareFault = zuapalerr_softwareFaultAPALInternalUseOnly;
inline constexpr std::int32_t nZUAPALS100_tStatus_kInvalidParameter = zuapalerr_invalidParameter;
inline constexpr std::int32_t nZUAPALS100_tStatus_kResourceNotFound = zuapalerr_resourceNotFound;

namespace wavex4410::nZUAPAL000 {

// Raises into a platform status under the platform component, at the caller's site.
bool raiseStatus(nZUAPALS100::tStatus* status, std::int64_t code, const char* file = __builtin_FILE(),
           int line = __builtin_LINE()) noexcept;

} // namespace wavex4410::nZUAPAL000
