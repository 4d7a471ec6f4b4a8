// The stored state of one device attribute: identity, default, desired and coerced value,
// last author and dirty flag. What may be set, when the session state changes and how a
// value is coerced are decided by the three policies it points to.
#ifndef ATAT_ATTRIBUTES_ATTRIBUTE_H
#define ATAT_ATTRIBUTES_ATTRIBUTE_H

#include <cstdint>
#include <exception>
#include <string>

#include "atat/attributes/Author.h"
#include "atat/attributes/Elaboration.h"
#include "atat/iattr/AttributeInterface.h"
#include "atat/ranges/Getter.h"
#include "atat/ranges/NullGetter.h"
#include "atat/ranges/NullRange.h"
#include "atat/ranges/NullSetter.h"
#include "atat/ranges/Range.h"
#include "atat/ranges/Setter.h"
#include "support/zuerr/Exception.h"

namespace atat {

// The range's coercion of a value. A status-carrying failure leaves with the attribute's id
// and (non-empty) channel added to its elaboration, its code unchanged; other exceptions pass
// on untouched.
template <typename T>
T coerceWithContext(const iattr::AttributeInfoBaseInterface& attribute, const Range<T>& range,
                    const T& value) {
  try {
    return range.coerce(value);
  } catch (zuerr::ExceptionBase& e) {
    addAttributeContext(exceptionStatus(e), attribute.getId(), attribute.getChannelName());
    throw;
  }
}

template <typename T>
class Attribute : public virtual iattr::AttributeInterface<T> {
 public:
  // A null channel name means session-wide; a null policy is replaced by the shared null
  // object of T. The default is not coerced: the coerced value starts equal to it.
  Attribute(std::int32_t id, const char* channelName, bool dirty, const T& defaultValue,
            const Range<T>* range, Getter<T>* getter, Setter<T>* setter)
      : author_(Author::Default),
        id_(id),
        channelName_(channelName != nullptr ? channelName : ""),
        dirty_(dirty),
        default_(defaultValue),
        desired_(defaultValue),
        coerced_(defaultValue),
        range_(range != nullptr ? range : &nullRange<T>),
        getter_(getter != nullptr ? getter : &nullGetter<T>),
        setter_(setter != nullptr ? setter : &nullSetter<T>) {}

  Attribute(const Attribute&) = delete;
  Attribute& operator=(const Attribute&) = delete;
  ~Attribute() override = default;

  iattr::AttributeInterface<T>& getAttributeInterface() override { return *this; }

  std::int32_t getId() const override { return id_; }
  const char* getChannelName() const override { return channelName_.c_str(); }
  virtual std::int32_t getAuthor() const { return static_cast<std::int32_t>(author_); }
  bool isUserSet() const override { return author_ == Author::User; }
  bool isInternallySet() const override { return author_ == Author::Internal; }

  bool isDirty() const override { return dirty_; }
  void setDirty(bool dirty) override { dirty_ = dirty; }

  void reset() override {
    const T value = default_;
    assign(value, Author::Default, true, &Setter<T>::beforeReset, &Setter<T>::afterReset);
  }
  void writeDesired(const T& value) override { assign(value, Author::Internal, false, nullptr, nullptr); }
  void writeCoerced(const T& value) override { coerced_ = value; }
  T readDesired() override { return desired_; }
  T readCoerced() override { return coerced_; }
  T getDefault() override { return default_; }

  void setValue(const T& value) override {
    assign(value, Author::User, true, &Setter<T>::beforeSet, &Setter<T>::afterSet);
  }
  T getValue() override {
    getter_->beforeGet(*this);
    getter_->get(*this);
    return coerced_;
  }
  T getDesiredValue() override { return this->readDesired(); }

 protected:
  using Hook = void (Setter<T>::*)(iattr::AttributeInterface<T>&);

  // The one write path of set, reset and internal write. A failure of the pre-hook leaves the
  // attribute untouched; a failure of the coercion or the post-hook restores the values and
  // author held before, leaves the attribute dirty and passes on.
  void assign(const T& value, Author author, bool runHooks, Hook preHook, Hook postHook) {
    const Author previousAuthor = author_;
    const T previousDesired = desired_;
    const T previousCoerced = coerced_;

    if (runHooks) (setter_->*preHook)(*this);

    try {
      // Plain equality on purpose, not the range's tolerant or caseless one: a string that
      // differs only in case, or a NaN, is a new desired value.
      if (!(value == desired_) || author != author_) {
        desired_ = value;
        coerced_ = coerceWithContext<T>(*this, *range_, value);
        author_ = author;
        this->setDirty(true);
      }
      if (runHooks) (setter_->*postHook)(*this);
    } catch (const std::exception&) {
      coerced_ = previousCoerced;
      desired_ = previousDesired;
      author_ = previousAuthor;
      this->setDirty(true);
      throw;
    }
  }

 private:
  Author author_;
  std::int32_t id_;
  std::string channelName_;
  bool dirty_;
  T default_;
  T desired_;
  T coerced_;
  const Range<T>* range_;
  Getter<T>* getter_;
  Setter<T>* setter_;
};

}  // namespace atat

#endif
