// The other process of the semaphore tests:
//   zuapal_semaphore_peer <name> <mode> open          opens, prints the status code
//   zuapal_semaphore_peer <name> <mode> post          opens and posts
//   zuapal_semaphore_peer <name> <mode> wait <ms>     opens and waits
// Prints "code=<platform status code> taken=<0|1>".

#include "support/zuapal/tSemaphore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    nZUAPALS100::tStatus status;
    wavex4410::nZUAPAL000::tSemaphore semaphore;
    semaphore.open(0, argv[1], std::atoi(argv[2]), &status);
    bool taken = false;
    if (semaphore.isOpen()) {
        if (std::strcmp(argv[3], "post") == 0)
            semaphore.post();
        else if (std::strcmp(argv[3], "wait") == 0 && argc > 4)
            taken = semaphore.timedWait(static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10)), &status);
    }
    std::printf("code=%lld taken=%d\n", static_cast<long long>(status.code), taken ? 1 : 0);
    return 0;
}
