#pragma once
// Number formatting and bounded formatted printing of the platform layer.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace wavex4410::nZUAPAL000 {

// Writes value in base 2..36 (digits 0-9 then A-Z, most significant first, at least
// one digit) and a NUL; returns the position of the NUL. Any other base is taken as 10.
// The buffer needs 65 bytes for any value in base 2, 21 in base 10.
char* formatUnsigned(char* buffer, std::uint64_t value, std::uint64_t base) noexcept;

using VsnprintfFunction = int (*)(char* buffer, std::size_t size, const char* format, va_list arguments);

// A direct call of the C library's vsnprintf.
int defaultVsnprintf(char* buffer, std::size_t size, const char* format, va_list arguments) noexcept;

// The one process-wide formatter every bounded print of the platform layer goes through.
extern VsnprintfFunction vsnprintfHook;

} // namespace wavex4410::nZUAPAL000

// Bounded formatted printing through the platform layer's hook (the number texts of
// the expert's rules use it).
int do_vsnprintf(char* buffer, std::size_t size, const char* format, va_list arguments) noexcept;
