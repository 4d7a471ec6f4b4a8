// A small stand-in for the memory manager of the Wiro run time, linked into the test programs
// that play the Wiro environment: handles of malloc'ed blocks, a count of each call and a switch
// that makes the next size requests fail.
#ifndef TESTS_WAVEXCOMMON_WIRO_FAKEWIRORUNTIME_H
#define TESTS_WAVEXCOMMON_WIRO_FAKEWIRORUNTIME_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace fakewiro {

struct Counts {
  int created = 0;
  int resized = 0;
  int disposed = 0;
  int live = 0;
};

Counts& counts();
// The next n calls of DSSetHandleSize fail.
void failSetSize(int n);
// A handle of an array with the given dimension sizes and room for bytes after dataOffset.
void** makeArray(std::initializer_list<std::int32_t> sizes, std::size_t dataOffset, std::size_t bytes);
std::size_t blockSize(void** handle);
const std::int32_t* sizes(void** handle);
void dispose(void** handle);

}  // namespace fakewiro

#endif
