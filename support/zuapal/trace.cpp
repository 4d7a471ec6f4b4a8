/*
 * Writes trace lines to stderr through a 512-byte stack buffer. zusdbg_traceLine runs the
 * kPrefixWriters table to build "[component|file|line] ". It then formats the message through the
 * hook and appends the site's suffix, cutting the text short if needed so the suffix always fits.
 * zusdbg_printf formats without a prefix. The console destination forwards its text to
 * zusdbg_printf.
 */
#include "support/zuapal/trace.h"

#include "support/zuapal/format.h"
#include "support/zuerr/Component.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kLineBufferSize = 512;

constexpr std::size_t kComponentWidth = 10;
constexpr std::size_t kFileWidth = 32;
constexpr std::size_t kLineWidth = 4;

// Copies until the source's NUL or until the room is used up; when the room runs
// out the last byte written becomes the NUL. Returns the position of the NUL.
char* boundedCopy(char* out, char* end, const char* text) noexcept
{
    // Once the buffer is full, each later writer writes nothing and keeps pointing at the final
    // byte.
    if (out >= end)
        return end - 1;
    while (out < end && *text)
        *out++ = *text++;
    // Out of room: the last copied character is overwritten by the NUL, so buffer[511] stays a
    // terminator.
    if (out == end) {
        --out;
    }
    *out = '\0';
    return out;
}

// Right-aligns text in width columns: pads on the left, or keeps the last width characters.
char* paddedCopy(char* out, char* end, const char* text, std::size_t width, char pad) noexcept
{
    char field[64];
    // The local field holds 63 characters at most, so a larger width is capped there.
    if (width >= sizeof field)
        width = sizeof field - 1;
    const std::size_t length = std::strlen(text);
    if (length >= width) {
        std::memcpy(field, text + (length - width), width);
    } else {
        std::memset(field, pad, width - length);
        std::memcpy(field + (width - length), text, length);
    }
    field[width] = '\0';
    return boundedCopy(out, end, field);
}

using PrefixWriter = char* (*)(char* out, char* end, const zusdbg_TraceSite& site);

char* writeOpen(char* out, char* end, const zusdbg_TraceSite&) noexcept
{
    return boundedCopy(out, end, "[");
}

char* writeBar(char* out, char* end, const zusdbg_TraceSite&) noexcept
{
    return boundedCopy(out, end, "|");
}

char* writeClose(char* out, char* end, const zusdbg_TraceSite&) noexcept
{
    return boundedCopy(out, end, "] ");
}

char* writeComponent(char* out, char* end, const zusdbg_TraceSite&) noexcept
{
    return paddedCopy(out, end, zuerr::libraryComponent(), kComponentWidth, ' ');
}

char* writeFile(char* out, char* end, const zusdbg_TraceSite& site) noexcept
{
    return paddedCopy(out, end, site.file ? site.file : "", kFileWidth, ' ');
}

char* writeLine(char* out, char* end, const zusdbg_TraceSite& site) noexcept
{
    char digits[24];
    wavex4410::nZUAPAL000::formatUnsigned(digits, static_cast<std::uint32_t>(site.line), 10);
    return paddedCopy(out, end, digits, kLineWidth, '0');
}

// Table order yields "[", component, "|", file, "|", line, "] "; the null entry ends the loop.
const PrefixWriter kPrefixWriters[] = {writeOpen, writeComponent, writeBar, writeFile,
                                       writeBar,  writeLine,      writeClose, nullptr};

int formatThroughHook(char* buffer, std::size_t size, const char* format, va_list arguments) noexcept
{
    return wavex4410::nZUAPAL000::vsnprintfHook(buffer, size, format, arguments);
}

} // namespace

void zusdbg_traceLine(std::int32_t level, const zusdbg_TraceSite& site, const char* format, ...) noexcept
{
    // Levels below the threshold produce no output at all.
    if (level < zusdbg_kTraceThreshold)
        return;
    char buffer[kLineBufferSize];
    char* const end = buffer + kLineBufferSize;
    char* out = buffer;
    buffer[0] = '\0';
    for (const PrefixWriter* writer = kPrefixWriters; *writer; ++writer)
        out = (*writer)(out, end, site);

    // A message is formatted only when at least one character plus its NUL still fits.
    if (format && out < end - 1) {
        va_list arguments;
        va_start(arguments, format);
        formatThroughHook(out, static_cast<std::size_t>(end - out), format, arguments);
        va_end(arguments);
    }
    // Termination is forced here, whatever the hook wrote.
    buffer[kLineBufferSize - 1] = '\0';

    const char* suffix = site.suffix ? site.suffix : "";
    std::size_t suffixLength = std::strlen(suffix);
    if (suffixLength > kLineBufferSize - 1)
        suffixLength = kLineBufferSize - 1;
    // Putting a NUL here truncates the text so text plus suffix fits in 511 bytes. With a
    // 1-character suffix, the text keeps at most 510 characters.
    buffer[kLineBufferSize - 1 - suffixLength] = '\0';
    const std::size_t textLength = std::strlen(buffer);
    std::memcpy(buffer + textLength, suffix, suffixLength);
    buffer[textLength + suffixLength] = '\0';
    std::fputs(buffer, stderr);
}

void zusdbg_printf(const char* format, ...) noexcept
{
    char buffer[kLineBufferSize];
    buffer[0] = '\0';
    if (format) {
        va_list arguments;
        va_start(arguments, format);
        formatThroughHook(buffer, sizeof buffer, format, arguments);
        va_end(arguments);
    }
    buffer[kLineBufferSize - 1] = '\0';
    std::fputs(buffer, stderr);
}

namespace zu4410API::nZUAPAL000 {

void tConsoleTraceDestination::write(const char* text) noexcept
{
    // A null text prints as empty.
    zusdbg_printf("%s", text ? text : "");
}

void tConsoleTraceDestination::writeCounted(const char* text, std::size_t length) noexcept
{
    if (!text)
        return;
    // The precision stops at length, or earlier at a NUL.
    zusdbg_printf("%.*s", static_cast<int>(length), text);
}

void tConsoleTraceDestination::describe(char* buffer, std::size_t size, std::size_t* length) const noexcept
{
    static const char kDescription[] = " --destination apal";
    if (buffer && size > 0) {
        // At most size - 1 characters are copied, so size 8 gives 7 characters and a NUL.
        const std::size_t copied = size - 1 < sizeof kDescription - 1 ? size - 1 : sizeof kDescription - 1;
        std::memcpy(buffer, kDescription, copied);
        buffer[copied] = '\0';
    }
    // The reported length is 20, the description including its NUL, whatever size was passed, so a
    // caller can size a buffer from it.
    if (length)
        *length = sizeof kDescription;
}

} // namespace zu4410API::nZUAPAL000
