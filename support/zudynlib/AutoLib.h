#pragma once
// Holders of one library handle that close it when they go.

#include "support/zudynlib/zudynlib.h"

#include <cstdint>

namespace zudynlib {

class AutoLib {
public:
    AutoLib() noexcept = default;
    // Takes over a handle from zudynlib_load (null allowed).
    explicit AutoLib(void* library) noexcept : library_(library) {}
    AutoLib(const AutoLib&) = delete;
    AutoLib& operator=(const AutoLib&) = delete;
    AutoLib(AutoLib&& other) noexcept : library_(other.library_) { other.library_ = nullptr; }
    AutoLib& operator=(AutoLib&& other) noexcept
    {
        if (this != &other) {
            reset(other.library_);
            other.library_ = nullptr;
        }
        return *this;
    }
    ~AutoLib() { reset(); }

    // Loads the library (closing the one held before); false, with the failure raised
    // on the status, when it cannot be loaded or the status already holds an error.
    bool load(const char* path, std::int32_t flags, zuerr::Status* status) noexcept
    {
        void* library = zudynlib_load(path, flags, status);
        if (!library)
            return false;
        reset(library);
        return true;
    }
    // Address of a symbol of the held library, as zudynlib_symbol.
    void* symbol(const char* name, zuerr::Status* status) const noexcept
    {
        return zudynlib_symbol(library_, name, status);
    }
    // Resolves a symbol into a typed function pointer; false when it is missing.
    template <class Function>
    bool bind(Function*& slot, const char* name, zuerr::Status* status) const noexcept
    {
        slot = reinterpret_cast<Function*>(symbol(name, status));
        return slot != nullptr;
    }

    void* handle() const noexcept { return library_; }
    bool isLoaded() const noexcept { return library_ != nullptr; }
    // Closes the held library and holds the given handle instead. Each handle from
    // zudynlib_load is a reference of its own, even when the loader hands out the same
    // address again, so the held one is closed in every case.
    void reset(void* library = nullptr) noexcept
    {
        if (library_)
            zudynlib_close(library_);
        library_ = library;
    }
    // Gives up the handle without closing it.
    void* release() noexcept
    {
        void* library = library_;
        library_ = nullptr;
        return library;
    }

private:
    void* library_ = nullptr;
};

// A library holder that also contains the binding table of the library's functions
// (an Interface object, default-constructed with all functions unbound).
template <class Interface>
class AutoLibWithInterface : private AutoLib {
public:
    AutoLibWithInterface() noexcept = default;

    using AutoLib::bind;
    using AutoLib::handle;
    using AutoLib::isLoaded;
    using AutoLib::load;
    using AutoLib::symbol;

    // Closes the library and forgets every binding.
    void reset() noexcept
    {
        interface_ = Interface();
        AutoLib::reset();
    }

    Interface& getInterface() noexcept { return interface_; }
    const Interface& getInterface() const noexcept { return interface_; }
    Interface* operator->() noexcept { return &interface_; }
    const Interface* operator->() const noexcept { return &interface_; }

private:
    Interface interface_{};
};

} // namespace zudynlib
