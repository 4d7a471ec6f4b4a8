/*
 * Produces message text for a status record through a translator session created and destroyed for
 * each call. A failed translation is retried with weaker flags, resetting the error record and the
 * message before each try. The final text is assembled against a status of its own, so the
 * reported failure in error is not disturbed by string errors.
 */
#include "support/zumxl/translateStatus.h"

#include <cstring>

#include "support/zuxlator/Session.h"
#include "support/zuxlator/json1Format.h"
#include "support/zuxlator/xlator.h"

namespace {

// A null record counts as failed, so a null error makes the translation return at once.
bool failed(const zuerr::Status* status) noexcept { return status == nullptr || status->code < 0; }

void reset(zuerr::Status& status) noexcept {
  status.code = 0;
  // The JSON elaboration is reset only when the record has text.
  if (status.text != nullptr) status.setJson();
}

// Destroys the translator session on every way out.
class SessionGuard {
 public:
  explicit SessionGuard(zuxlator::Session* session) noexcept : session_(session) {}
  // Runs on every return, including the early one after a failed creation.
  ~SessionGuard() { zuxlator_destroySession(session_); }
  SessionGuard(const SessionGuard&) = delete;
  SessionGuard& operator=(const SessionGuard&) = delete;
  zuxlator::Session* get() const noexcept { return session_; }

 private:
  zuxlator::Session* session_;
};

}  // namespace

void zumxl_translateStatus(const zuerr::Status* status, std::uint32_t language, std::uint32_t flags,
                           zuhtl::String* text, zuerr::Status* error) noexcept {
  // A zero code has nothing to translate.
  if (status == nullptr || text == nullptr || failed(error) || status->code == 0) return;
  SessionGuard session(zuxlator_createSession(error));
  if (failed(error)) return;

  zuhtl::String message;
  zuxlator::json1::translateErrStatusToRawText(session.get(), *status, language, flags, &message, error);
  // The first retry keeps every requested flag except nested errors.
  if ((flags & zuxlator::kFlagNested) != 0 && failed(error)) {
    reset(*error);
    message.clear();
    zuxlator::json1::translateErrStatusToRawText(session.get(), *status, language,
                                                 flags & ~zuxlator::kFlagNested, &message, error);
  }
  // Reached only while the earlier attempts still failed and the static flag was asked for.
  if ((flags & zuxlator::kFlagStatic) != 0 && failed(error)) {
    reset(*error);
    message.clear();
    zuxlator::json1::translateErrStatusToRawText(session.get(), *status, language, zuxlator::kFlagStatic,
                                                 &message, error);
    if (failed(error)) {
      // The bare code names no translator, so the default translator describes it.
      reset(*error);
      message.clear();
      zuerr::Status bare;
      bare.setCodeWithConstant(status->code, ZUERR_CONSTANT_SITE_IN("wavex4410", statusin.code));
      zuxlator::json1::translateErrStatusToRawText(session.get(), bare, language, zuxlator::kFlagStatic,
                                                   &message, error);
    }
  }

  // error may hold the failure being reported, so the text is built against a status of its own.
  zuerr::Status local;
  // The string's own failures go to local, not to error.
  text->assign(message.c_str(), &local);
  if (failed(error)) {
    static const char kSeparator[] = "\n\n";
    // The blank line separates the message from the JSON only when some message was produced.
    if (!text->empty()) text->append(kSeparator, kSeparator + 2, &local);
    const char* json = error->jsonText();
    text->append(json, json + std::strlen(json), &local);
  } else if (local.code < 0) {
    // When the translation succeeded but building the text failed, that failure is passed on to
    // the caller.
    error->mergeFrom(local);
  }
}
