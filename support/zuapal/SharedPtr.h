#pragma once
// Reference-counted shared pointer of the platform layer. Making one never throws:
// when the control block cannot be allocated the object is deleted again and
// -52000 is reported on the caller's status record.

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

namespace zuerr {
struct Status;
}

namespace zuhtl {

namespace internal {

// Control block: a use count and a weak count (all uses together hold one weak use).
class SharedPtrStorageBase {
public:
    SharedPtrStorageBase() noexcept = default;
    SharedPtrStorageBase(const SharedPtrStorageBase&) = delete;
    SharedPtrStorageBase& operator=(const SharedPtrStorageBase&) = delete;

    void addRef() noexcept { useCount_.fetch_add(1, std::memory_order_relaxed); }
    // Drops one use; the last one destroys the object and then drops the uses' weak use.
    void release() noexcept
    {
        if (useCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            destructObject();
            releaseWeak();
        }
    }
    void addWeakRef() noexcept { weakCount_.fetch_add(1, std::memory_order_relaxed); }
    // Drops one weak use; the last one destroys and deletes the block.
    void releaseWeak() noexcept
    {
        if (weakCount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            destroyAndDeleteBlock();
    }
    long useCount() const noexcept { return useCount_.load(std::memory_order_acquire); }

protected:
    virtual ~SharedPtrStorageBase() = default;
    virtual void destructObject() noexcept = 0;
    virtual void destroyAndDeleteBlock() noexcept = 0;

private:
    std::atomic<long> useCount_{1};
    std::atomic<long> weakCount_{1};
};

// Raises -52000 on the status (null allowed); out of line so the header needs no status.
void reportSharedPtrAllocationFailure(zuerr::Status* status) noexcept;

} // namespace internal

template <class T>
struct DeallocatorUsingDelete {
    void operator()(T* object) const noexcept { delete object; }
};

namespace internal {

// Control block for an object allocated apart from it.
template <class T, class Deleter = DeallocatorUsingDelete<T>>
class SharedPtrStorageIndirect final : public SharedPtrStorageBase {
public:
    explicit SharedPtrStorageIndirect(T* object) noexcept : object_(object) {}

private:
    void destructObject() noexcept override
    {
        Deleter()(object_);
        object_ = nullptr;
    }
    void destroyAndDeleteBlock() noexcept override { delete this; }

    T* object_;
};

} // namespace internal

template <class T>
class SharedPtr {
public:
    SharedPtr() noexcept = default;
    // Takes ownership of object. When the control block cannot be made the object is
    // deleted, the pointer stays empty and -52000 is raised on the status.
    SharedPtr(T* object, zuerr::Status* status) noexcept
    {
        if (!object)
            return;
        storage_ = new (std::nothrow) internal::SharedPtrStorageIndirect<T>(object);
        if (!storage_) {
            DeallocatorUsingDelete<T>()(object);
            internal::reportSharedPtrAllocationFailure(status);
            return;
        }
        object_ = object;
    }
    SharedPtr(const SharedPtr& other) noexcept : object_(other.object_), storage_(other.storage_)
    {
        if (storage_)
            storage_->addRef();
    }
    SharedPtr(SharedPtr&& other) noexcept : object_(other.object_), storage_(other.storage_)
    {
        other.object_ = nullptr;
        other.storage_ = nullptr;
    }
    SharedPtr& operator=(SharedPtr other) noexcept
    {
        swap(other);
        return *this;
    }
    ~SharedPtr() { reset(); }

    void reset() noexcept
    {
        if (storage_)
            storage_->release();
        storage_ = nullptr;
        object_ = nullptr;
    }
    void swap(SharedPtr& other) noexcept
    {
        std::swap(object_, other.object_);
        std::swap(storage_, other.storage_);
    }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    long useCount() const noexcept { return storage_ ? storage_->useCount() : 0; }

private:
    T* object_ = nullptr;
    internal::SharedPtrStorageBase* storage_ = nullptr;
};

} // namespace zuhtl
