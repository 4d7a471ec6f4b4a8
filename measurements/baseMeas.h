#pragma once

#include <cstdint>

#include "measurements/measArray.h"
#include "measurements/measDependencies.h"
#include "measurements/measStats.h"
#include "measurements/measStatus.h"

class measGraph;
class measSettings;

// A measurement node of a channel's graph: computes its value lazily, at most once per
// waveform and settings, reads its providers by role, and keeps running statistics of the
// values it hands out. Every failure is left in the graph's status word; once that is set,
// evaluate and result return at once.
class baseMeas {
 public:
  baseMeas() noexcept = default;
  baseMeas(const baseMeas&) = delete;
  baseMeas& operator=(const baseMeas&) = delete;

  // Remembers the graph and resizes the dependency table, dropping earlier entries.
  // 1 when the buckets cannot be allocated, else 0.
  virtual uint32_t attach(measGraph* graph, baseMeas* defaultProvider, uint32_t buckets) noexcept;
  virtual ~baseMeas();
  // Drops the statistics; mode 1 creates fresh ones (measNoMemory on failure), any other
  // mode leaves none and returns measStatsDisabled.
  virtual measStatus enableStats(uint32_t mode) noexcept;
  // Adds role -> provider; the result also becomes the graph's status.
  virtual measStatus connect(uint32_t role, baseMeas* provider) noexcept;
  // The cached value, or computes it on the graph's current input. 1.0 once the status is set.
  virtual double evaluate() noexcept;
  // A read of the node's result into the caller's buffer of `capacity` doubles; feeds the
  // statistics at most once per invalidation. A request with capacity 0 and any out pointer
  // given is a size query and computes nothing.
  virtual double result(uint32_t capacity, double* destination, uint32_t* outLength, double* outInitialX,
                        double* outXIncrement) noexcept;
  // The statistics into the outputs; measBuildFailed in the status when the node keeps none.
  virtual void getStats(double* mean, double* stdev, double* minimum, double* maximum,
                        uint32_t* count) noexcept;
  virtual void invalidate() noexcept;
  virtual bool isComputed() const noexcept { return computed; }
  virtual void clearStats() noexcept;
  // Takes a value another node computed on this node's behalf.
  virtual void setValue(const double* v) noexcept;
  // Length of the node's array output for an input of n samples.
  virtual uint32_t outputLength(uint32_t n) noexcept { return n; }
  // measOk when the node can write an output of n elements, else the status its compute
  // would fail with; asked before a buffer of that size is made for it.
  virtual measStatus checkOutputLength(uint32_t n) noexcept { return measOk; }
  // Array access; scalar nodes answer measNoNode in the status.
  virtual uint32_t arrayLength() noexcept;
  virtual double arrayElement(uint32_t i) noexcept;
  virtual double arrayX(uint32_t i) noexcept;
  virtual double compute(const double* samples, uint32_t count, double xIncrement,
                         double initialX) noexcept = 0;

  uint32_t dependencyCount() const noexcept { return dependencies.entryCount(); }

  double value = 0.0;
  bool computed = false;
  bool statsPending = true;
  measGraph* graph = nullptr;
  measStats* stats = nullptr;
  measDependencies dependencies;

 protected:
  baseMeas* provider(uint32_t role) const noexcept { return dependencies.lookup(role); }
  double evaluateRole(uint32_t role) noexcept { return provider(role)->evaluate(); }
  void handTo(uint32_t role, double v) noexcept { provider(role)->setValue(&v); }
  bool failed() const noexcept;
  // Sets the status and returns the value a failing compute hands back (never used).
  double fail(measStatus s) noexcept;
  const measSettings& settings() const noexcept;
};

// A node that keeps its result in an array of its own and copies it into the graph's output
// array on every evaluation.
class baseArrayMeas : public baseMeas {
 public:
  double evaluate() noexcept override;
  uint32_t arrayLength() noexcept override;
  double arrayElement(uint32_t i) noexcept override;
  double arrayX(uint32_t i) noexcept override;

  measArray array;
};

// The graph's root: answers every id and role that has no node with measNoNode.
class invalidMeas : public baseMeas {
 public:
  measStatus connect(uint32_t role, baseMeas* provider) noexcept override;
  double evaluate() noexcept override;
  double result(uint32_t capacity, double* destination, uint32_t* outLength, double* outInitialX,
                double* outXIncrement) noexcept override;
  double compute(const double*, uint32_t, double, double) noexcept override { return 1.0; }
};
