/*
 * Keeps one status code by severity and records where it was raised. setCode applies the severity
 * rule through severityAllows and, only on a full-size record, also fills the component, file and
 * line. merge feeds another record's code and site through setCode. raiseStatus does the same with
 * the platform component name and the caller's site.
 */
#include "support/zuapal/tStatus.h"

#include <cstring>

namespace nZUAPALS100 {

namespace {

constexpr std::size_t kComponentChars = sizeof(tStatus::component) - 1;
constexpr std::size_t kFileChars = sizeof(tStatus::file) - 1;
constexpr std::size_t kFileEndChars = 49;

// Zero takes any non-zero code, a warning gives way only to an error, and an error is never
// replaced. For example, 5 then -3 is taken, but -3 then -7 is refused.
bool severityAllows(std::int64_t present, std::int64_t next) noexcept
{
    if (present == 0)
        return next != 0;
    if (present > 0)
        return next < 0;
    return false;
}

} // namespace

bool tStatus::setCode(std::int64_t newCode, const char* componentName, const char* sourceFile,
                      std::uint64_t sourceLine) noexcept
{
    if (!severityAllows(code, newCode))
        return false;
    code = newCode;
    // A short record has no site fields, so the code alone counts as taken.
    if (structSize < kFullSize)
        return true;

    std::memset(component, 0, sizeof component);
    // strnlen caps the copy at 9 bytes, so the memset NUL in component[9] always survives.
    if (componentName)
        std::memcpy(component, componentName, strnlen(componentName, kComponentChars));

    std::memset(file, 0, sizeof file);
    if (sourceFile) {
        const std::size_t length = std::strlen(sourceFile);
        if (length <= kFileChars) {
            std::memcpy(file, sourceFile, length);
        } else {
            std::memcpy(file, sourceFile, kFileEndChars);
            std::memcpy(file + kFileEndChars, "..", 2);
            std::memcpy(file + kFileEndChars + 2, sourceFile + length - kFileEndChars, kFileEndChars);
        }
    }
    line = static_cast<std::int64_t>(sourceLine);
    reserved = 0;
    return true;
}

bool tStatus::merge(const tStatus& other) noexcept
{
    const bool located = other.structSize >= kFullSize;
    return setCode(other.code, located ? other.component : "", located ? other.file : "",
                   located ? static_cast<std::uint64_t>(other.line) : 0);
}

} // namespace nZUAPALS100

namespace wavex4410::nZUAPAL000 {

bool raiseStatus(nZUAPALS100::tStatus* status, std::int64_t code, const char* file, int line) noexcept
{
    // A null status refuses without calling setCode.
    return status && status->setCode(code, "wavex4410", file, static_cast<std::uint64_t>(line));
}

} // namespace wavex4410::nZUAPAL000
