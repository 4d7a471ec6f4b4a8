/*
 * Growable byte storage whose allocations all go through a function pointer held atomically, so a
 * test can make growth fail. insertRoom either shifts bytes inside the current storage or copies
 * them around the gap into new storage, and on any failure only sets the flag.
 */
#include "support/zuapal/ByteBuffer.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace nZUAPALS100 {

namespace {

void* defaultAllocate(std::size_t size) noexcept { return std::malloc(size); }

std::atomic<ByteBuffer::Allocate> allocateFunction{&defaultAllocate};

} // namespace

ByteBuffer::~ByteBuffer() { std::free(data); }

void ByteBuffer::setAllocateForTesting(Allocate allocate) noexcept
{
    allocateFunction.store(allocate != nullptr ? allocate : &defaultAllocate);
}

void ByteBuffer::insertRoom(std::uint64_t position, std::uint64_t n) noexcept
{
    if (position > size || n > UINT64_MAX - size) {
        allocationFailed = true;
        return;
    }
    const std::uint64_t needed = size + n;
    if (needed <= capacity) {
        // The tail is zeroed first so that the gap ends up zeroed even where the shifted bytes do
        // not reach; the loop runs backwards so overlapping moves never overwrite bytes not yet
        // moved.
        std::memset(data + size, 0, n);
        for (std::uint64_t i = size; i > position; --i)
            data[i - 1 + n] = data[i - 1];
        std::memset(data + position, 0, n);
        return;
    }
    // Capacity doubles unless that falls short: capacity 16 with 40 needed gives 40, not 32.
    std::uint64_t grown = capacity <= UINT64_MAX / 2 ? capacity * 2 : UINT64_MAX;
    if (grown < needed)
        grown = needed;
    if (grown > SIZE_MAX) {
        allocationFailed = true;
        return;
    }
    auto* storage = static_cast<std::uint8_t*>(allocateFunction.load()(static_cast<std::size_t>(grown)));
    if (storage == nullptr) {
        allocationFailed = true;
        return;
    }
    if (position > 0)
        std::memcpy(storage, data, position);
    std::memset(storage + position, 0, n);
    if (size > position)
        std::memcpy(storage + position + n, data + position, size - position);
    std::free(data);
    data = storage;
    capacity = grown;
}

} // namespace nZUAPALS100
