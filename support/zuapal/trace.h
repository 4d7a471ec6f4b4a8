#pragma once
// Debug trace lines on the standard error stream, and the console destination of
// the trace object.
//
// A line is "[" + component + "|" + file + "|" + line + "] " + message + suffix,
// with the component right-aligned in 10 columns, the file in 32 (a longer path
// keeps its end) and the line as 4 digits; the whole line, suffix included, fits
// 511 characters: a long message loses its end, never the suffix.

#include <cstddef>
#include <cstdint>

// One static constant record per trace call site.
struct zusdbg_TraceSite {
    const char* file;
    std::int32_t line;
    const char* suffix;
};

// Level from which lines are written.
inline constexpr std::int32_t zusdbg_kTraceThreshold = 4096;

// Writes one line when the level reaches the threshold; never fails.
void zusdbg_traceLine(std::int32_t level, const zusdbg_TraceSite& site, const char* format, ...) noexcept
    __attribute__((format(printf, 3, 4)));

// Formats into a 512-byte buffer (longer text is cut to 511 characters) and writes
// it to the standard error stream.
void zusdbg_printf(const char* format, ...) noexcept __attribute__((format(printf, 1, 2)));

namespace zu4410API::nZUAPAL000 {

// A place that trace text goes to.
class iTraceDestination {
public:
    virtual ~iTraceDestination() {}
    // Writes a NUL-terminated text.
    virtual void write(const char* text) noexcept = 0;
    // Writes exactly length characters of text.
    virtual void writeCounted(const char* text, std::size_t length) noexcept = 0;
    virtual void flush() noexcept = 0;
    // Writes a description of the destination into the buffer (cut to fit, always
    // NUL-terminated; nothing with a null buffer or size 0) and stores the full
    // length with its NUL in *length when given.
    virtual void describe(char* buffer, std::size_t size, std::size_t* length) const noexcept = 0;
    virtual bool isEnabled() const noexcept = 0;
    virtual void close() noexcept = 0;
    virtual const char* name() const noexcept = 0;
};

// Writes through zusdbg_printf.
class tConsoleTraceDestination : public iTraceDestination {
public:
    void write(const char* text) noexcept override;
    void writeCounted(const char* text, std::size_t length) noexcept override;
    void flush() noexcept override {}
    void describe(char* buffer, std::size_t size, std::size_t* length) const noexcept override;
    bool isEnabled() const noexcept override { return true; }
    void close() noexcept override {}
    const char* name() const noexcept override { return "zusdbg_printf"; }
};

// The trace object of a library, built over its destination (not owned).
class tTrace {
public:
    explicit tTrace(iTraceDestination* destination) noexcept : destination_(destination), enabled_(true) {}
    tTrace(const tTrace&) = delete;
    tTrace& operator=(const tTrace&) = delete;
    ~tTrace() { enabled_ = false; }

    iTraceDestination* getDestination() const noexcept { return destination_; }
    bool isEnabled() const noexcept { return enabled_; }

private:
    iTraceDestination* destination_;
    bool enabled_;
};

} // namespace zu4410API::nZUAPAL000
