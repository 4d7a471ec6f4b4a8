// Per-session objects of the auxiliary library, kept outside the engine by session handle.
#ifndef MIIVI_SESSIONREGISTRY_H
#define MIIVI_SESSIONREGISTRY_H

#include <cstdint>
#include <map>
#include <memory>

#include "miivi/ReaderWriterLock.h"

namespace miivi {

class IviWrapperInterface;

class SessionInterface {
 public:
  virtual ~SessionInterface() = default;
  // Message language 0..5 of the session's reports.
  virtual std::int32_t getLanguage() const = 0;
  virtual bool getFlag() const = 0;
  // The session's engine wrapper, still owned by the session; may be null.
  virtual IviWrapperInterface* getIviWrapper() const = 0;
};

class Session : public SessionInterface {
 public:
  // Takes the wrapper over.
  Session(IviWrapperInterface* wrapper, std::int32_t language, bool flag) noexcept
      : wrapper_(wrapper), language_(language), flag_(flag) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() override;

  std::int32_t getLanguage() const override { return language_; }
  bool getFlag() const override { return flag_; }
  IviWrapperInterface* getIviWrapper() const override { return wrapper_; }

 private:
  IviWrapperInterface* wrapper_;
  std::int32_t language_;
  bool flag_;
};

// Throws 0xBFFA1190 "ivierrors::ERR_INVALID_SESSION_HANDLE" with the translator.
[[noreturn]] void throwInvalidSessionHandle();

template <typename T>
class SessionRegistryInterface {
 public:
  virtual ~SessionRegistryInterface() = default;
  // A handle that has a session keeps it; the offered one is dropped.
  virtual void registerSession(std::uint32_t vi, std::shared_ptr<T> session) = 0;
  // The entry goes at once; the session with its last holder. Unknown handles change nothing.
  virtual void unregisterSession(std::uint32_t vi) = 0;
  // Never null: an unknown handle throws 0xBFFA1190. Enters as reader (and again inside).
  virtual std::shared_ptr<T> getSession(std::uint32_t vi) = 0;
  // Null for an unknown handle. Enters as reader.
  virtual std::shared_ptr<T> findSession(std::uint32_t vi) = 0;
};

// Lookups are readers and overlap; registration and removal are writers. A thread may nest
// lookups but must not register or remove from inside one, and a session's destructor must
// not call back into its registry.
template <typename T>
class SessionRegistry : public SessionRegistryInterface<T> {
 public:
  SessionRegistry() = default;
  SessionRegistry(const SessionRegistry&) = delete;
  SessionRegistry& operator=(const SessionRegistry&) = delete;

  void registerSession(std::uint32_t vi, std::shared_ptr<T> session) override {
    ReaderWriterLock::WriteScope writer(lock_);
    sessions_.emplace(vi, std::move(session));
  }

  void unregisterSession(std::uint32_t vi) override {
    ReaderWriterLock::WriteScope writer(lock_);
    sessions_.erase(vi);
  }

  std::shared_ptr<T> getSession(std::uint32_t vi) override {
    std::shared_ptr<T> session;
    {
      ReaderWriterLock::ReadScope reader(lock_);
      session = findSession(vi);
    }
    if (!session) throwInvalidSessionHandle();
    return session;
  }

  std::shared_ptr<T> findSession(std::uint32_t vi) override {
    ReaderWriterLock::ReadScope reader(lock_);
    const auto found = sessions_.find(vi);
    return found != sessions_.end() ? found->second : nullptr;
  }

  // Readers inside now; for tests of the protocol.
  std::int32_t readers() const noexcept { return lock_.readers(); }

 private:
  // Before the map: the sessions still registered at destruction die before their lock.
  ReaderWriterLock lock_;
  std::map<std::uint32_t, std::shared_ptr<T>> sessions_;
};

}  // namespace miivi

#endif
