/*
 * Formats unsigned numbers into caller buffers and routes bounded printing through a process-wide
 * function pointer, which do_vsnprintf calls.
 */
#include "support/zuapal/format.h"

#include <cstdio>

namespace wavex4410::nZUAPAL000 {

char* formatUnsigned(char* buffer, std::uint64_t value, std::uint64_t base) noexcept
{
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (base < 2 || base > 36)
        base = 10;
    char reversed[64];
    std::size_t count = 0;
    // Digits come out least significant first, so they are collected reversed and copied back; the
    // do-while writes 0 as one digit. The largest value in base 2 fills all 64 slots.
    do {
        reversed[count++] = kDigits[value % base];
        value /= base;
    } while (value != 0);
    char* out = buffer;
    while (count > 0)
        *out++ = reversed[--count];
    *out = '\0';
    return out;
}

int defaultVsnprintf(char* buffer, std::size_t size, const char* format, va_list arguments) noexcept
{
    return std::vsnprintf(buffer, size, format, arguments);
}

VsnprintfFunction vsnprintfHook = defaultVsnprintf;

} // namespace wavex4410::nZUAPAL000

int do_vsnprintf(char* buffer, std::size_t size, const char* format, va_list arguments) noexcept
{
    return wavex4410::nZUAPAL000::vsnprintfHook(buffer, size, format, arguments);
}
