#pragma once
// A growable byte buffer that never throws: a failed growth sets allocationFailed and leaves
// the buffer as it was.

#include <cstddef>
#include <cstdint>

namespace nZUAPALS100 {

struct ByteBuffer {
    std::uint64_t capacity = 0;
    std::uint64_t size = 0;
    std::uint8_t* data = nullptr;
    bool allocationFailed = false;

    ByteBuffer() noexcept = default;
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // Makes room for n zeroed bytes at position (at most size), moving the bytes from there
    // up; the size is left to the caller, who writes the bytes. When size + n overflows or
    // the storage cannot grow, sets allocationFailed and changes nothing else.
    void insertRoom(std::uint64_t position, std::uint64_t n) noexcept;

    // The allocation behind every growth (malloc unless replaced); a test makes it fail.
    using Allocate = void* (*)(std::size_t) noexcept;
    static void setAllocateForTesting(Allocate allocate) noexcept;
};

} // namespace nZUAPALS100
