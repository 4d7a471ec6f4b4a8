// A grow callback that fails on demand, so that tests can show what a failed allocation does.
#ifndef TESTS_SUPPORT_ZUERR_GROWBUDGET_H
#define TESTS_SUPPORT_ZUERR_GROWBUDGET_H

#include <cstdint>

#include "support/zuerr/Status.h"

// Growth requests succeed through the default callback while the budget lasts (-1: no
// limit); freeing always succeeds. The budget is restored when the scope ends.
class GrowBudget {
public:
    explicit GrowBudget(int growths) { remaining() = growths; }
    ~GrowBudget() { remaining() = -1; }
    GrowBudget(const GrowBudget&) = delete;
    GrowBudget& operator=(const GrowBudget&) = delete;

    static bool grow(zuerr::Status* record, std::uint32_t size) {
        if (size != 0 && remaining() >= 0) {
            if (remaining() == 0) return false;
            --remaining();
        }
        return zuerr::Status::defaultGrow(record, size);
    }
    static int& remaining() {
        static int value = -1;
        return value;
    }
};

#endif
