#pragma once
// A simulated clock for the board's waits, in place of the platform's while it exists: time
// stands still during register accesses, a poll's yield moves it on by one step, a sleep by
// its duration. Sleeps are recorded with a mark the test chooses (the position in the board's
// trace), and actions can be scheduled for a moment of simulated time.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "zuzephralconfig/Utilities.h"

namespace zutest {

class SimulatedWaitClock : public zuzephralconfig::WaitClock {
 public:
  struct Sleep {
    std::chrono::milliseconds duration;
    std::size_t mark;
  };

  SimulatedWaitClock() { zuzephralconfig::setWaitClock(this); }
  ~SimulatedWaitClock() override { zuzephralconfig::setWaitClock(nullptr); }
  SimulatedWaitClock(const SimulatedWaitClock&) = delete;
  SimulatedWaitClock& operator=(const SimulatedWaitClock&) = delete;

  std::chrono::nanoseconds now() noexcept override { return time; }
  void yield() noexcept override {
    ++yields;
    advance(step);
  }
  void sleep(std::chrono::milliseconds duration) noexcept override {
    sleeps.push_back({duration, mark ? mark() : 0});
    advance(duration);
  }

  // Runs action once simulated time has reached when.
  void at(std::chrono::nanoseconds when, std::function<void()> action) {
    actions.emplace(when, std::move(action));
  }

  std::chrono::nanoseconds time{0};
  std::chrono::nanoseconds step{std::chrono::milliseconds(1)};
  std::size_t yields = 0;
  std::vector<Sleep> sleeps;
  std::function<std::size_t()> mark;

 private:
  void advance(std::chrono::nanoseconds by) {
    time += by;
    while (!actions.empty() && actions.begin()->first <= time) {
      std::function<void()> action = std::move(actions.begin()->second);
      actions.erase(actions.begin());
      action();
    }
  }
  std::multimap<std::chrono::nanoseconds, std::function<void()>> actions;
};

}  // namespace zutest
