#include "support/zuerr/Exception.h"

namespace zuerr {

ExceptionBase::ExceptionBase(const Status& s) noexcept {
    status.mergeFrom(s);
}

ExceptionBase::ExceptionBase(const ExceptionBase& other) noexcept {
    status.moveFrom(other.status);
}

ExceptionBase::~ExceptionBase() = default;  // the status frees its text through its callback

const char* ExceptionBase::what() const noexcept {
    return status.text != nullptr ? status.text : "";
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
    return ExceptionBase::what();
}

void throwIfStatusIsError(Status& record) {
    // Releases the record's text on every way out, the throw included.
    struct ReleaseText {
        Status& record;
        ~ReleaseText() {
            if (record.text != nullptr && record.grow != nullptr) {
                record.grow(&record, 0);
            }
        }
    } release{record};
    if (record.code < 0 && std::uncaught_exceptions() == 0) {
        Exception error;
        error.status.moveFrom(record);
        throw error;
    }
}

}  // namespace zuerr
