#include "measurements/measArrayNodes.h"

#include <algorithm>

#include "measurements/measGraph.h"
#include "measurements/measSettings.h"

namespace {

// Describes the output like the input and returns how many elements fit.
template <typename Op>
double writeThrough(baseMeas& node, const double* v, uint32_t n, double dx, double x0, Op op) noexcept {
  measArray& out = node.graph->output;
  out.xIncrement = dx;
  out.initialX = x0;
  out.count = std::min(node.outputLength(n), out.capacity);
  for (uint32_t i = 0; i < out.count; ++i) out.data[i] = op(v[i]);
  node.computed = false;
  return 1.0;
}

}  // namespace

double doPreprocess::compute(const double*, uint32_t, double, double) noexcept {
  graph->runProcessingSteps();
  return 1.0;
}

double measPreprocessed::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  return writeThrough(*this, v, n, dx, x0, [](double x) { return x; });
}

double measArrayOffset::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  const double offset = settings().arrayOffset;
  return writeThrough(*this, v, n, dx, x0, [offset](double x) { return x + offset; });
}

double measArrayGain::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  const double gain = settings().arrayGain;
  return writeThrough(*this, v, n, dx, x0, [gain](double x) { return x * gain; });
}
