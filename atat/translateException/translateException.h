// The last step of every callback that the synchronisation service calls: the exception in
// flight becomes the service's status record.
#ifndef ATAT_TRANSLATEEXCEPTION_TRANSLATEEXCEPTION_H
#define ATAT_TRANSLATEEXCEPTION_TRANSLATEEXCEPTION_H

namespace zuerr {
struct Status;
}

namespace atat {

// Must be called inside a handler (catch (const std::exception&)). A zuerr exception's status
// moves into the record; std::bad_alloc becomes -52000 and any other std::exception -52003,
// each with its what() as "std_exception_what". The record's merge rule applies: a code the
// record does not take leaves it as it was. A null record is left alone.
void translateException(zuerr::Status* status) noexcept;

}  // namespace atat

#endif
