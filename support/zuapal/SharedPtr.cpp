/*
 * Sets the memory-full code on a non-null status for a failed shared-pointer control block,
 * calling rootCursor(2) only when the code was set.
 */
#include "support/zuapal/SharedPtr.h"

#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Status.h"

namespace zuhtl::internal {

void reportSharedPtrAllocationFailure(zuerr::Status* status) noexcept
{
    if (status && status->setCodeWithConstant(zuapalerr_memoryFull, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull)))
        status->rootCursor(2);
}

} // namespace zuhtl::internal
