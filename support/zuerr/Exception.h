// The exception that carries a status record through the device API and the auxiliary
// library, from the place of failure to the exported C function that returns its code.
#ifndef ZUERR_EXCEPTION_H
#define ZUERR_EXCEPTION_H

#include <exception>

#include "support/zuerr/Status.h"

namespace zuerr {

// Handlers may catch it by reference, read and extend the status's elaboration in place and
// rethrow the same object; they never change the code.
class ExceptionBase {
public:
    // An empty status (code 0, default grow callback, no text).
    ExceptionBase() noexcept = default;
    // Merges s into the empty status (its code when non-zero, a copy of its text); s stays.
    explicit ExceptionBase(const Status& s) noexcept;
    // Takes over other's status with moveFrom: other keeps its code but loses its text. This
    // is the copy a throw makes of a local exception.
    ExceptionBase(const ExceptionBase& other) noexcept;
    ExceptionBase& operator=(const ExceptionBase&) = delete;
    virtual ~ExceptionBase();

    // The elaboration text, "" when there is none.
    virtual const char* what() const noexcept;

    // Mutable because a copy takes the text over from its source.
    mutable Status status;
};

class Exception : public std::exception, public virtual ExceptionBase {
public:
    Exception() noexcept = default;
    explicit Exception(const Status& s) noexcept : ExceptionBase(s) {}
    Exception(const Exception& other) noexcept : ExceptionBase(other), std::exception(other) {}
    Exception& operator=(const Exception&) = delete;
    ~Exception() override;

    const char* what() const noexcept override;
};

// End-of-scope operation of a record declared around a call into a C library: when the
// record holds an error and no other exception is propagating, throws an Exception that
// takes over the record's status; in every case the record ends without text. Called from a
// destructor, that destructor must be noexcept(false).
void throwIfStatusIsError(Status& record);

}  // namespace zuerr

#endif
