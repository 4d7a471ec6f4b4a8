/*
 * Implements the session state machine: each public operation locks mutex_, and unverify, commit,
 * uncommit and initiate first pass checkNotRunning. After that, state_ moves up through
 * toCommitted and the step helpers, or down through stepDownTo. A forward step stores its state
 * only after the delegate returns, so a failed verify or commit leaves the previous state and the
 * next call retries that step.
 */
#include "amiss/sessionState/SmartSessionStateTransition.h"

#include <boost/thread/lock_guard.hpp>
#include <exception>
#include <string>

#include "atat/attributes/Elaboration.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace amiss {

using Lock = boost::lock_guard<boost::mutex>;

SmartSessionStateTransition::SmartSessionStateTransition(std::int32_t errorCode,
                                                         HardwareIsDoneInterface& hardwareIsDone,
                                                         SessionStateTransitionInterface& delegate)
    : errorDeviceIsRunning(errorCode), hardwareIsDone_(&hardwareIsDone), delegate_(&delegate), state_(Idle) {}

SmartSessionStateTransition::~SmartSessionStateTransition() = default;

void SmartSessionStateTransition::verify() {
  Lock lock(mutex_);
  // Verified and higher states already include a verification, so only Idle runs the step.
  if (state_ == Idle) verifyStep();
}

void SmartSessionStateTransition::unverify() {
  Lock lock(mutex_);
  checkNotRunning();
  // From Running with finished hardware this runs abort, uncommit and unverify, ending in Idle.
  stepDownTo(Idle);
}

void SmartSessionStateTransition::commit() {
  Lock lock(mutex_);
  checkNotRunning();
  toCommitted();
}

void SmartSessionStateTransition::uncommit() {
  Lock lock(mutex_);
  checkNotRunning();
  stepDownTo(Verified);
}

void SmartSessionStateTransition::initiate() {
  Lock lock(mutex_);
  checkNotRunning();
  // From Idle this runs verify, commit, then initiate; a throwing step skips the later ones.
  toCommitted();
  initiateStep();
}

void SmartSessionStateTransition::abort() {
  Lock lock(mutex_);
  // Only Running lies above Committed, so from a lower state nothing happens.
  stepDownTo(Committed);
}

std::int32_t SmartSessionStateTransition::getState() {
  Lock lock(mutex_);
  return state_;
}

bool SmartSessionStateTransition::isHardwareDone() {
  Lock lock(mutex_);
  return hardwareIsDone_->isHardwareDone();
}

void SmartSessionStateTransition::checkNotRunning() {
  if (state_ != Running) return;
  // The mutex is held: ask the hardware object itself, never our own isHardwareDone.
  if (hardwareIsDone_->isHardwareDone()) return;

  const std::string comment = "Session State: " + std::to_string(state_);
  zuerr::Status status;
  // A zero code, or one that cannot be set, skips the comment item; the exception is still thrown.
  if (errorDeviceIsRunning != 0 &&
      status.setCodeWithConstant(errorDeviceIsRunning, ZUERR_CONSTANT_SITE(errorDeviceIsRunning))) {
    zuerr::JsonCursor cursor = atat::beginTranslatorItems(status);
    atat::addCommentItem(cursor, comment.c_str());
  }
  throw zuerr::Exception(status);
}

bool SmartSessionStateTransition::stepDown() {
  switch (state_) {
    case Verified:
      state_ = Idle;
      delegate_->unverify();
      return true;
    case Committed:
      state_ = Verified;
      delegate_->uncommit();
      return true;
    case Running:
      state_ = Committed;
      delegate_->abort();
      return true;
    default:
      return false;
  }
}

void SmartSessionStateTransition::stepDownTo(std::int32_t target) {
  std::exception_ptr first;
  // Each stepDown lowers state_ before its delegate call, so the loop advances even when that call
  // throws; from Running to Idle it makes three passes.
  while (state_ > target) {
    try {
      if (!stepDown()) break;
    } catch (...) {
      // The state has already moved down; the caller sees the first failure only.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void SmartSessionStateTransition::toCommitted() {
  switch (state_) {
    case Idle:
      verifyStep();
      commitStep();
      break;
    case Verified:
      commitStep();
      break;
    case Running:
      // The running check let us through, so the acquisition has finished: stop it.
      state_ = Committed;
      delegate_->abort();
      break;
    default:
      break;
  }
}

void SmartSessionStateTransition::verifyStep() {
  delegate_->verify();
  state_ = Verified;
}

void SmartSessionStateTransition::commitStep() {
  delegate_->commit();
  state_ = Committed;
}

void SmartSessionStateTransition::initiateStep() {
  delegate_->initiate();
  state_ = Running;
}

}  // namespace amiss
