/*
 * Defines a placeholder measurement whose every computation fails with measNoNode.
 */
#include "measurements/measUnavailable.h"

double measUnavailable::compute(const double*, uint32_t, double, double) noexcept { return fail(measNoNode); }
