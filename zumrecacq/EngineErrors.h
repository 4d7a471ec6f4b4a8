#pragma once
// Error constants of the acquisition engine and its one way of raising them.

#include <cstdint>

#include "support/zuapal/tStatus.h"
#include "support/zuerr/Status.h"

namespace zumrecacq_errors {

inline constexpr std::int32_t kErrorBothSamplesAndRecordsAreUnbounded = static_cast<std::int32_t>(0xBFFA8100u);
inline constexpr std::int32_t kErrorAcquisitionUnconfigured = static_cast<std::int32_t>(0xBFFA8101u);
inline constexpr std::int32_t kErrorTooFewRecords = static_cast<std::int32_t>(0xBFFA8102u);
inline constexpr std::int32_t kErrorPretriggerSamplesInContinuousAcquisition = static_cast<std::int32_t>(0xBFFA8103u);
inline constexpr std::int32_t kErrorInvalidSamplesInFiniteAcquisition = static_cast<std::int32_t>(0xBFFA8104u);
inline constexpr std::int32_t kErrorTooManyPretriggerSamples = static_cast<std::int32_t>(0xBFFA8105u);
inline constexpr std::int32_t kErrorTooFewSamplesInInfiniteRecordAcquisition = static_cast<std::int32_t>(0xBFFA8106u);
inline constexpr std::int32_t kErrorRecordsInInfiniteRecordAcquisition = static_cast<std::int32_t>(0xBFFA8107u);
inline constexpr std::int32_t kErrorRequestedAllocationTooLarge = static_cast<std::int32_t>(0xBFFA8108u);
inline constexpr std::int32_t kErrorInvalidOffsetRelativeToFirstSample = static_cast<std::int32_t>(0xBFFA8109u);
inline constexpr std::int32_t kErrorInvalidOffsetRelativeToMostRecentSample = static_cast<std::int32_t>(0xBFFA810Au);
inline constexpr std::int32_t kErrorInitiateNotCalled = static_cast<std::int32_t>(0xBFFA810Bu);
inline constexpr std::int32_t kErrorRelativeToIncorrect = static_cast<std::int32_t>(0xBFFA810Cu);
inline constexpr std::int32_t kErrorInvalidTimeout = static_cast<std::int32_t>(0xBFFA810Du);
inline constexpr std::int32_t kErrorInvalidRequest = static_cast<std::int32_t>(0xBFFA810Eu);
inline constexpr std::int32_t kErrorInvalidOffset = static_cast<std::int32_t>(0xBFFA810Fu);
inline constexpr std::int32_t kErrorUnknownStatus = static_cast<std::int32_t>(0xBFFA8110u);
// A failed fetch whose bytes could not all be drained: later bytes of the fetch FIFO would
// belong to no request, so fetches are refused until the next initiate.
inline constexpr std::int32_t kErrorFetchOutOfStep = static_cast<std::int32_t>(0xBFFA8111u);
inline constexpr std::int32_t kErrorTimeout = static_cast<std::int32_t>(0xBFFA8112u);
inline constexpr std::int32_t kErrorDataOverwritten = static_cast<std::int32_t>(0xBFFA8113u);
inline constexpr std::int32_t kErrorDataOverflow = static_cast<std::int32_t>(0xBFFA8114u);
inline constexpr std::int32_t kErrorFailedToReceiveFpgaRequestStatus = static_cast<std::int32_t>(0xBFFA8115u);
inline constexpr std::int32_t kErrorRequestNotFound = static_cast<std::int32_t>(0xBFFA8116u);
inline constexpr std::int32_t kErrorTimeoutError = static_cast<std::int32_t>(0xBFFA8117u);
inline constexpr std::int32_t kErrorInvalidRecordNumber = static_cast<std::int32_t>(0xBFFA8118u);
inline constexpr std::int32_t kErrorTooManyRecordSamples = static_cast<std::int32_t>(0xBFFA811Au);
inline constexpr std::int32_t kErrorFetchSizeTooLarge = static_cast<std::int32_t>(0xBFFA811Bu);
inline constexpr std::int32_t kErrorNoPretriggerSamplesAllowed = static_cast<std::int32_t>(0xBFFA8122u);
inline constexpr std::int32_t kErrorTooFewPosttriggerSamples = static_cast<std::int32_t>(0xBFFA8123u);
inline constexpr std::int32_t kErrorInvalidRecordsInFiniteAcquisition = static_cast<std::int32_t>(0xBFFA8125u);
inline constexpr std::int32_t kErrorInvalidReferenceTriggerAdjustment = static_cast<std::int32_t>(0xBFFA8126u);
inline constexpr std::int32_t kErrorRequestedSamplesAndRecordsTooLarge = static_cast<std::int32_t>(0xBFFA8128u);
inline constexpr std::int32_t kErrorArraySizeGreaterThanZero = static_cast<std::int32_t>(0xBFFA812Du);
inline constexpr std::int32_t kErrorFeatureDisabledOnFpga = static_cast<std::int32_t>(0xBFFA812Eu);

// Set by the command control on its platform status, without an error constant.
inline constexpr std::int32_t kErrorEngineTooOld = static_cast<std::int32_t>(0xBFFA811Du);
inline constexpr std::int32_t kErrorEngineTooNew = static_cast<std::int32_t>(0xBFFA811Eu);
inline constexpr std::int32_t kErrorInconsistentEngineTraits = static_cast<std::int32_t>(0xBFFA9189u);
inline constexpr std::int32_t kErrorMemoryTooSmallForRecord = static_cast<std::int32_t>(0xBFFA918Au);

}  // namespace zumrecacq_errors

namespace zumrecacq {

// Raises an engine error: the code with its constant site, when taken the "zumrecacq_debug"
// message (none when null), and throws zuerr::Exception.
[[noreturn]] void throwEngineError(std::int32_t code, const zuerr::ErrorConstantSite& site,
                                   const char* message = nullptr);

// Runs one platform call (command control or FIFO) with a fresh status that carries its site;
// an error becomes the exception.
template <typename Call>
void checked(Call call) {
  nZUAPALS100::tStatus status;
  call(status);
  status.throwIfError();
}

}  // namespace zumrecacq
