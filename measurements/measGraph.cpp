/*
 * Builds a channel's measurement graph and answers the engine's requests on it. The constructor
 * creates every node listed in kNodes into a hash table, whose unknown ids resolve to a root node,
 * then applies every kWires entry so that each dependent can reach its providers by role. Each
 * read checks ready(), resets the shared status and calls result() on the node found for the id;
 * nodes report failure through that status, so it is checked after the read. Processing steps keep
 * their own settings copies and run in order, each from the previous stage into one of two
 * alternating buffers, and `input` tells the nodes which waveform to read.
 */
#include "measurements/measGraph.h"

#include <cmath>
#include <new>

#include "measurements/measArrayNodes.h"
#include "measurements/measFilterNodes.h"
#include "measurements/measHistogramNodes.h"
#include "measurements/measIds.h"
#include "measurements/measShootNodes.h"
#include "measurements/measFrequencyDomainNodes.h"
#include "measurements/measTimeNodes.h"
#include "measurements/measVoltageNodes.h"

namespace {

// nothrow new turns an allocation failure into null, which build() checks for each node.
template <typename T>
baseMeas* make() noexcept {
  return new (std::nothrow) T();
}

// Pairs a measurement id with the factory for its node type. One type can appear under several
// ids, each of which gets its own instance.
struct NodeSpec {
  measFunction id;
  baseMeas* (*create)() noexcept;
};

// Creation order fixes where linear probing places each node in the table.
const NodeSpec kNodes[] = {
    {measIds::kPeriod, make<measPeriod>},
    {measIds::kFrequency, make<measFrequency>},
    {measIds::kVoltageMin, make<measVoltageMin>},
    {measIds::kVoltageMax, make<measVoltageMax>},
    {measIds::kLastAcqHistogram, make<measHistogram>},
    {measIds::kVoltageHigh, make<measVoltageHi>},
    {measIds::kVoltageLow, make<measVoltageLo>},
    {measIds::kAmplitude, make<measDifference>},
    {measIds::kVoltagePeakToPeak, make<measDifference>},
    {measIds::kVoltageAverage, make<measVoltageAverage>},
    {measIds::kVoltageRms, make<measVoltageRMS>},
    {measIds::kVoltageCycleAverage, make<measVoltageCycleAverage>},
    {measIds::kVoltageCycleRms, make<measVoltageCycleRMS>},
    {measIds::kRiseTime, make<measRiseFallTime>},
    {measIds::kFallTime, make<measRiseFallTime>},
    {measIds::kWidthPositive, make<measWidthPositive>},
    {measIds::kWidthNegative, make<measWidthNegative>},
    {measIds::kDutyCyclePositive, make<measDutyCyclePositive>},
    {measIds::kDutyCycleNegative, make<measDutyCycleNegative>},
    {measIds::kLowRefVolts, make<measLowRefVolts>},
    {measIds::kMidRefVolts, make<measMidRefVolts>},
    {measIds::kHighRefVolts, make<measHighRefVolts>},
    {measIds::kOvershoot, make<measOvershoot>},
    {measIds::kPreshoot, make<measPreshoot>},
    {measIds::kArea, make<measArea>},
    {measIds::kCycleArea, make<measCycleArea>},
    {measIds::kIntegral, make<measIntegral>},
    {measIds::kVoltageBase, make<measVoltageBase>},
    {measIds::kVoltageTop, make<measVoltageTop>},
    {measIds::kPhaseSpectrum, make<measPhaseSpectrum>},
    {measIds::kAmplitudeSpectrum, make<measAmpSpectrum>},
    {measIds::kFftFrequency, make<measFFTFrequency>},
    {measIds::kFftAmplitude, make<measExploiter>},
    {measIds::kRiseSlewRate, make<measSlewRate>},
    {measIds::kFallSlewRate, make<measSlewRate>},
    {measIds::kAcEstimate, make<measACEstimate>},
    {measIds::kDcEstimate, make<measDCEstimate>},
    {measIds::kInverse, make<measInverse>},
    {measIds::kFlatTopWindow, make<measFlatTopWindow>},
    {measIds::kHanningWindow, make<measHanningWindow>},
    {measIds::kArrayIntegral, make<measArrayIntegral>},
    {measIds::kDerivative, make<measDerivative>},
    {measIds::kPolynomialInterpolation, make<measPolyInterpolate>},
    {measIds::kProcessedWaveform, make<measPreprocessed>},
    {measIds::kTimeDelay, make<measTimeDelay>},
    {measIds::kMultiplyChannels, make<measMultChannels>},
    {measIds::kDivideChannels, make<measDivChannels>},
    {measIds::kAddChannels, make<measAddChannels>},
    {measIds::kSubtractChannels, make<measSubChannels>},
    {measPreprocessFunction, make<doPreprocess>},
    {measIds::kMultiAcqAverage, make<measArrayAverage>},
    {measIds::kButterworthFilter, make<measButterworthFilter>},
    {measIds::kChebyshevFilter, make<measChebyshevFilter>},
    {measIds::kAmplitudeSpectrumDb, make<measDbConversion>},
    {measIds::kHammingWindow, make<measHammingWindow>},
    {measIds::kWindowedFirFilter, make<measFIRFilter>},
    {measIds::kBesselFilter, make<measBesselFilter>},
    {measIds::kTriangleWindow, make<measTriangleWindow>},
    {measIds::kBlackmanWindow, make<measBlackmanWindow>},
    {measIds::kAveragePeriod, make<measAvgPeriod>},
    {measIds::kAverageFrequency, make<measFrequency>},
    {measIds::kVoltageBaseToTop, make<measDifference>},
    {measIds::kPhaseDelay, make<measPhaseDelay>},
    {measIds::kArrayOffset, make<measArrayOffset>},
    {measIds::kArrayGain, make<measArrayGain>},
    {measIds::kImpulse, make<measImpulse>},
    // Statistics of the multi-acquisition voltage histogram.
    {measIds::kVoltageHistogramMean, make<measHistogramMean>},
    {measIds::kVoltageHistogramStdev, make<measExploiter>},
    {measIds::kVoltageHistogramHits, make<measExploiter>},
    {measIds::kVoltageHistogramMax, make<measExploiter>},
    {measIds::kVoltageHistogramMin, make<measExploiter>},
    {measIds::kVoltageHistogramMode, make<measExploiter>},
    {measIds::kVoltageHistogramMaxToMin, make<measDifference>},
    {measIds::kVoltageHistogramOneSigma, make<measHistogramMeanPlusStdev>},
    {measIds::kVoltageHistogramTwoSigma, make<measExploiter>},
    {measIds::kVoltageHistogramThreeSigma, make<measExploiter>},
    {measIds::kVoltageHistogramMedian, make<measExploiter>},
    {measIds::kMultiAcqVoltageHistogram, make<measRunVoltageHistogram>},
    {measIds::kVoltageHistogramNewHits, make<measExploiter>},
    // The same for the time histogram.
    {measIds::kTimeHistogramMean, make<measHistogramMean>},
    {measIds::kTimeHistogramStdev, make<measExploiter>},
    {measIds::kTimeHistogramHits, make<measExploiter>},
    {measIds::kTimeHistogramMax, make<measExploiter>},
    {measIds::kTimeHistogramMin, make<measExploiter>},
    {measIds::kTimeHistogramMode, make<measExploiter>},
    {measIds::kTimeHistogramMaxToMin, make<measDifference>},
    {measIds::kTimeHistogramOneSigma, make<measHistogramMeanPlusStdev>},
    {measIds::kTimeHistogramTwoSigma, make<measExploiter>},
    {measIds::kTimeHistogramThreeSigma, make<measExploiter>},
    {measIds::kTimeHistogramMedian, make<measExploiter>},
    {measIds::kMultiAcqTimeHistogram, make<measRunTimeHistogram>},
    {measIds::kTimeHistogramNewHits, make<measExploiter>},
};
// The table is sized to kSlotCount, so adding a node without raising that constant fails to
// compile.
static_assert(sizeof(kNodes) / sizeof(kNodes[0]) == measGraph::kSlotCount,
              "every slot of the table holds a node");

// One dependency edge: dependent reaches provider through the given role number.
struct Wire {
  measFunction dependent;
  uint32_t role;
  measFunction provider;
};

// The entries are applied in order by build(); for example the first makes node 3 reach node 1001
// under role 22. A single dependent such as 2000 may have several roles, and one role number may
// name different providers for different dependents.
const Wire kWires[] = {
    {3, 22, 1001},    {2, 3, 3},        {7, 6, 6},        {6, 7, 7},        {4001, 7, 7},
    {4001, 5, 5},     {8, 6, 6},        {8, 28, 1007},    {8, 20, 4001},    {9, 7, 7},
    {9, 27, 1006},    {9, 20, 4001},    {15, 62, 8},      {15, 63, 9},      {5, 62, 6},
    {5, 63, 7},       {17, 3, 3},       {16, 3, 3},       {0, 64, 1000},    {0, 65, 1002},
    {1, 65, 1000},    {1, 64, 1002},    {12, 22, 1001},   {12, 11, 11},     {11, 22, 1001},
    {11, 12, 12},     {14, 3, 3},       {14, 12, 12},     {13, 14, 14},     {1000, 15, 15},
    {1000, 9, 9},     {1000, 5, 5},     {1000, 7, 7},     {1000, 27, 1006}, {1000, 38, 1017},
    {1001, 15, 15},   {1001, 9, 9},     {1001, 5, 5},     {1001, 7, 7},     {1001, 27, 1006},
    {1001, 38, 1017}, {1002, 15, 15},   {1002, 9, 9},     {1002, 5, 5},     {1002, 7, 7},
    {1002, 27, 1006}, {1002, 38, 1017}, {18, 21, 1000},   {18, 23, 1002},   {18, 22, 1001},
    {18, 8, 8},       {18, 9, 9},       {18, 15, 15},     {19, 21, 1000},   {19, 23, 1002},
    {19, 22, 1001},   {19, 8, 8},       {19, 9, 9},       {19, 15, 15},     {1003, 10, 10},
    {1004, 3, 3},     {1004, 17, 17},   {1006, 9, 9},     {1006, 7, 7},     {1007, 8, 8},
    {1007, 6, 6},     {4002, 29, 4003}, {4003, 30, 4002}, {1008, 29, 4003}, {1008, 32, 1009},
    {1008, 10, 10},   {1009, 61, 1008}, {1010, 64, 1002}, {1010, 65, 1000}, {1010, 66, 0},
    {1011, 65, 1002}, {1011, 64, 1000}, {1011, 66, 1},    {1012, 35, 1013}, {1014, 22, 1001},
    {4019, 67, 4003}, {4019, 32, 1009}, {1015, 22, 1001}, {1016, 3, 1015},  {1017, 62, 1007},
    {1017, 63, 1006}, {1018, 3, 3},     {1018, 37, 1014}, {2000, 57, 4004}, {2000, 51, 2001},
    {2000, 56, 2006}, {2000, 55, 2005}, {2000, 54, 2004}, {2000, 69, 2010}, {2001, 61, 2000},
    {2004, 61, 2000}, {2005, 61, 2000}, {2006, 61, 2000}, {2010, 61, 2000}, {2002, 62, 2005},
    {2002, 63, 2006}, {2007, 50, 2000}, {2007, 51, 2001}, {2007, 54, 2004}, {2007, 57, 4004},
    {2007, 53, 2003}, {2007, 59, 2008}, {2007, 60, 2009}, {2008, 61, 2007}, {2009, 61, 2007},
    {2003, 61, 2007}, {4004, 5, 5},     {4004, 7, 7},     {4004, 21, 1000}, {4004, 23, 1002},
    {4004, 68, 2011}, {2011, 61, 4004}, {3000, 57, 4005}, {3000, 51, 3001}, {3000, 56, 3006},
    {3000, 55, 3005}, {3000, 54, 3004}, {3000, 69, 3010}, {3001, 61, 3000}, {3004, 61, 3000},
    {3005, 61, 3000}, {3006, 61, 3000}, {3010, 61, 3000}, {3002, 62, 3005}, {3002, 63, 3006},
    {3007, 50, 3000}, {3007, 51, 3001}, {3007, 54, 3004}, {3007, 57, 4005}, {3007, 53, 3003},
    {3007, 59, 3008}, {3007, 60, 3009}, {3008, 61, 3007}, {3009, 61, 3007}, {3003, 61, 3007},
    {4005, 68, 3011}, {3011, 61, 4005},
};

// The number passed to attach() for every node, against 1 for the root.
constexpr uint32_t kNodeBuckets = 4;

}  // namespace

measGraph::measGraph(measArray* fetched) noexcept
    : input(fetched), settings(&ownSettings_), fetched_(fetched) {
  build();
}

void measGraph::build() noexcept {
  // Until the driver sets a positive x increment, ready() answers measBadXIncrement.
  fetched_->xIncrement = 0;
  fetched_->initialX = 0;
  // The root is attached before the table is sized because the table is filled with it. Looking up
  // an id that has no node then yields the root rather than null.
  root_.attach(this, nullptr, 1);
  if (!table_.resize(kSlotCount, &root_)) {
    buildStatus_ = status = measBuildFailed;
    return;
  }
  for (const NodeSpec& entry : kNodes) {
    // Any failure stops the build at once. Nodes already inserted stay in the table, which deletes
    // them.
    baseMeas* node = entry.create();
    if (node == nullptr) {
      buildStatus_ = status = measBuildFailed;
      return;
    }
    // A node the table did not accept has no owner, so it is deleted here before the build is
    // marked failed.
    if (node->attach(this, &root_, kNodeBuckets) != 0 || table_.insert(entry.id, node) != 0) {
      delete node;
      buildStatus_ = status = measBuildFailed;
      return;
    }
  }
  // connect() does nothing once status is not measOk, so a single check after the loop catches any
  // failed wire.
  for (const Wire& w : kWires) connect(w.dependent, w.provider, w.role);
  if (status != measOk) {
    buildStatus_ = measBuildFailed;
    return;
  }
  // Cached so that runProcessingSteps can spare this node from invalidation.
  preprocessNode = find(measPreprocessFunction);
}

measGraph::~measGraph() {
  // Deletes the settings copies held by the steps.
  clearSteps();
  delete[] hann_;
  // The output array only ever borrows buffers; the table destroys the nodes.
  output.data = nullptr;
}

baseMeas* measGraph::find(measFunction id) const noexcept { return table_.find(id); }

void measGraph::connect(measFunction dependent, measFunction provider, uint32_t role) noexcept {
  // Once one wire has failed, the rest are skipped.
  if (status != measOk) return;
  find(dependent)->connect(role, find(provider));
}

measStatus measGraph::ready() noexcept {
  // A failed build answers first, so the rest of the check never touches half-wired nodes.
  if (buildStatus_ != measOk) return measBuildFailed;
  // Empty or missing samples are refused before the x increment is looked at, which matches the
  // order the header promises.
  if (fetched_->count == 0 || fetched_->data == nullptr) return measNoWaveform;
  if (fetched_->xIncrement <= 0) return measBadXIncrement;
  return settings->validate();
}

measStatus measGraph::scalarValue(measFunction id, double* out) noexcept {
  *out = 0;
  // status is reset because every read starts clean; a failure left by an earlier call would
  // otherwise be reported again.
  status = measOk;
  if (id == measProcessedWaveform) return measOk;
  status = ready();
  if (status != measOk) return status;
  const double v = find(id)->result(0, nullptr, nullptr, nullptr, nullptr);
  // A node records its failure in the graph's status rather than in its return value. On failure,
  // *out stays 0.
  if (status != measOk) return status;
  *out = v;
  // A NaN result is still written to *out, but it is reported as measNotANumber.
  return std::isnan(v) ? measNotANumber : measOk;
}

measStatus measGraph::scalarWithStats(measFunction id, double* value, double* mean, double* stdev,
                                      double* minimum, double* maximum, uint32_t* count) noexcept {
  *value = *mean = *stdev = *minimum = *maximum = 0;
  *count = 0;
  status = measOk;
  if (id == measProcessedWaveform) return measOk;
  status = ready();
  if (status != measOk) return status;
  baseMeas* node = find(id);
  const double v = node->result(0, nullptr, nullptr, nullptr, nullptr);
  double m = 0, s = 0, lo = 0, hi = 0;
  uint32_t c = 0;
  // The statistics are read after the result. Status is checked only after both, so a failure in
  // either leaves every output at 0.
  node->getStats(&m, &s, &lo, &hi, &c);
  if (status != measOk) return status;
  *value = v;
  *mean = m;
  *stdev = s;
  *minimum = lo;
  *maximum = hi;
  *count = c;
  // Any NaN among the five doubles marks the whole answer as measNotANumber; the values are still
  // written.
  const bool nan = std::isnan(v) || std::isnan(m) || std::isnan(s) || std::isnan(lo) || std::isnan(hi);
  return nan ? measNotANumber : measOk;
}

measStatus measGraph::arrayValue(measFunction id, uint32_t capacity, double* destination, uint32_t* outLength,
                                 double* outInitialX, double* outXIncrement) noexcept {
  *outLength = 0;
  *outInitialX = 0;
  *outXIncrement = 0;
  status = ready();
  if (status != measOk) return status;
  // Without a buffer there is nothing to write into: the request only asks for the length.
  if (destination == nullptr) capacity = 0;
  // The node writes length, initial x and increment through the pointers, and any failure through
  // status, which is returned as it stands.
  find(id)->result(capacity, destination, outLength, outInitialX, outXIncrement);
  return status;
}

measStatus measGraph::invalidateAll(measFunction id) noexcept {
  if (id != measAllFunctions) return measOk;
  // The cached input sums are dropped as well, because they belong to the waveform being
  // discarded.
  sumsValid_ = false;
  invalidateAllBut(nullptr);
  return measOk;
}

measStatus measGraph::clearStats(measFunction id) noexcept {
  status = measOk;
  if (id == measAllFunctions) {
    // Every slot is visited and empty slots are skipped, so each node's statistics are reset once.
    for (uint32_t i = 0; i < table_.slotCount(); ++i) {
      if (baseMeas* node = table_.slot(i)) node->clearStats();
    }
  } else {
    // An id without its own node resolves to the root node, whose clearStats() runs instead.
    find(id)->clearStats();
  }
  return status;
}

measStatus measGraph::addStep(measFunction id) noexcept {
  status = measOk;
  if (id == measProcessedWaveform) return measOk;
  // The status field is set as well as returned, as with every status-returning operation.
  if (buildStatus_ != measOk) return status = measBuildFailed;
  // Checked before allocating, so a full list costs no memory.
  if (stepCount_ >= kMaxSteps) return status = measTooManySteps;
  measSettings* copy = new (std::nothrow) measSettings();
  if (copy == nullptr) return status = measNoMemory;
  // The step keeps its own settings record, so changing the current settings afterwards does not
  // change this step.
  copy->copyFrom(*settings);
  stepNodes_[stepCount_] = find(id);
  stepSettings_[stepCount_] = copy;
  ++stepCount_;
  return measOk;
}

void measGraph::clearSteps() noexcept {
  for (uint32_t i = 0; i < stepCount_; ++i) {
    // Each step owns its settings copy; the nodes belong to the table and are only forgotten here.
    delete stepSettings_[i];
    stepSettings_[i] = nullptr;
    stepNodes_[i] = nullptr;
  }
  stepCount_ = 0;
}

void measGraph::runProcessingSteps() noexcept {
  // Every run starts again from the samples the driver fetched, so that a step is never
  // applied to its own result.
  input = fetched_;
  sumsValid_ = false;
  // The flag tells the FIR filter that the waveform it reads is an impulse step's; a waveform
  // whose chain made no impulse is filtered where every tap lies on a sample.
  impulseFlag = 0;
  const measSettings* saved = settings;
  for (uint32_t i = 0; i < stepCount_; ++i) {
    // The steps alternate between the two stages. Steps 0, 1 and 2 write stages 0, 1 and 0, and
    // each reads what the previous step wrote, step 0 reading the fetched waveform. A step
    // therefore never writes the buffer it reads.
    measArray& target = stages_[i % 2];
    settings = stepSettings_[i];
    baseMeas* node = stepNodes_[i];
    // The length is asked of the node for the current input, e.g. half the padded length for a
    // spectrum, so the stage can be reserved before the node writes.
    const uint32_t length = node->outputLength(input->count);
    // A node that cannot write this many elements refuses before its stage is made for it.
    const measStatus refusal = node->checkOutputLength(length);
    if (refusal != measOk) {
      status = refusal;
      break;
    }
    if (target.reserve(length) != measOk) {
      status = measNoMemory;
      break;
    }
    // output borrows the stage's buffer for this step only, so the destructor never frees it.
    output.data = target.data;
    output.capacity = target.capacity;
    output.count = 0;
    node->evaluate();
    // The step's node, and the providers it evaluated (the histogram its extremes, for
    // one), hold values of the waveform before this step, which no later step or
    // measurement may take. Nothing has been read since the graph was invalidated, so no
    // statistics are lost.
    invalidateAllBut(preprocessNode);
    // The node's count and x axis are copied to the stage before output is cleared, so the next
    // step can read the stage as a normal waveform.
    target.count = output.count;
    target.initialX = output.initialX;
    target.xIncrement = output.xIncrement;
    output.data = nullptr;
    output.capacity = 0;
    // Checked only after the stage has been given back, so a failing step never leaves output
    // pointing into a stage.
    if (status != measOk) break;
    // A step may leave nothing to measure; neither the next step nor the measurements
    // may read an empty record.
    if (target.count == 0 || target.data == nullptr) {
      status = measNoWaveform;
      break;
    }
    if (target.xIncrement <= 0) {
      status = measBadXIncrement;
      break;
    }
    // From here on the nodes, and the next step, read this stage.
    input = &target;
    // The sums belong to the stage a scalar step may have summed.
    sumsValid_ = false;
  }
  settings = saved;
  // Once the chain ends, any sums left cached belong to an intermediate waveform, so they are
  // dropped.
  sumsValid_ = false;
}

void measGraph::invalidateAllBut(const baseMeas* kept) noexcept {
  for (uint32_t i = 0; i < table_.slotCount(); ++i) {
    baseMeas* node = table_.slot(i);
    // Null slots are skipped, and so is the one kept node, which keeps its cached value.
    if (node != nullptr && node != kept) node->invalidate();
  }
}

const double* measGraph::hannWeights(uint32_t n) noexcept {
  // The cache is reused only for the same n; any other n reallocates.
  if (hann_ != nullptr && hannN_ == n) return hann_;
  delete[] hann_;
  // Cleared before allocating, so a failed allocation leaves no cached length behind; the next
  // call tries again.
  hannN_ = 0;
  hann_ = new (std::nothrow) double[n / 2 + 1];
  if (hann_ == nullptr) return nullptr;
  // The angle is accumulated in steps of pi/n rather than multiplied out.
  const double step = 3.14159265358979323846 / n;
  double angle = 0;
  hann_[0] = 0;
  // Example for n = 4: the step is pi/4, hann_[1] = sin^2(pi/4) = 0.5 and hann_[2] = 1, with
  // hann_[0] = 0.
  for (uint32_t k = 1; k <= n / 2; ++k) {
    angle += step;
    const double s = std::sin(angle);
    hann_[k] = s * s;
  }
  hannN_ = n;
  return hann_;
}

const measKernels::Sums& measGraph::inputSums() noexcept {
  // Computed on the first request after sumsValid_ is cleared by invalidateAll or by the
  // processing chain; later requests reuse them.
  if (!sumsValid_) {
    sums_ = measKernels::sums(input->data, input->count);
    sumsValid_ = true;
  }
  return sums_;
}

uint32_t measGraph::connectionCount() const noexcept {
  uint32_t n = 0;
  for (uint32_t i = 0; i < table_.slotCount(); ++i) {
    // Each node's own dependency count is added up, over occupied slots only.
    if (const baseMeas* node = table_.slot(i)) n += node->dependencyCount();
  }
  return n;
}
