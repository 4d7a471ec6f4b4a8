/*
 * Decides which of the driver's attributes can be exported, walks them, and keeps a table of live
 * facades that moves values between the session and a container of parsed records. The cursor
 * steps through the driver's attribute list from index 1, skipping attributes that are not
 * exportable; the live iterator expands each channel-based attribute into one facade per channel
 * instance. The table, filled through add, answers type lookups, copies set live values out to a
 * container, and copies container records back into live attributes between the preparation hooks.
 */
#include "impexp/ExportableAttributes.h"

#include <type_traits>

#include "impexp/ImpexpErrors.h"
#include "impexp/ImportExportSession.h"
#include "miivi/Raise.h"

namespace impexp {

namespace {

// Not readable, not writable, not user-readable, not user-writable.
constexpr zuivi::ViInt32 kHiddenOrFixed = 0x0002 | 0x0004 | 0x0008 | 0x0010;

[[noreturn]] void raiseMismatchedFacades() {
  miivi::Raise(zumxl::kErrorSoftwareFault, ZUERR_CONSTANT_SITE(zumxl::kErrorSoftwareFault))
      .comment("Attribute facades of different types!")
      .raise();
}

}  // namespace

bool isExportableAttribute(miivi::IviWrapperInterface& wrapper, std::uint32_t id) {
  // An attribute is exportable only when available, with none of the four flag bits, and not an
  // inherent user option; the flags are read whether or not it is available.
  const bool available = wrapper.attributeIsAvailable(id) == 1;
  zuivi::ViInt32 flags = 0;
  wrapper.getAttributeFlags(id, &flags, 0);
  return available && (flags & kHiddenOrFixed) == 0 && !isInherentUserOption(id);
}

// ---- Cursor -----------------------------------------------------------------------------------

ExportableAttributeCursor ExportableAttributeCursor::begin(miivi::IviWrapperInterface* wrapper) {
  zuivi::ViInt32 count = 0;
  wrapper->getNumAttributes(&count, 0);
  // An empty attribute list gives the end cursor directly.
  if (count < 1) return end(wrapper);
  zuivi::ViAttr id = 0;
  wrapper->getNthAttribute(1, &id, 0);
  ExportableAttributeCursor cursor(wrapper, 1, id);
  // When the first attribute is not exportable, advance moves on to the next one that is, or to
  // end.
  if (!isExportableAttribute(*wrapper, id)) cursor.advance();
  return cursor;
}

ExportableAttributeCursor ExportableAttributeCursor::end(miivi::IviWrapperInterface* wrapper) noexcept {
  return {wrapper, kEndIndex, 0xFFFFFFFFu};
}

void ExportableAttributeCursor::advance() {
  zuivi::ViInt32 count = 0;
  wrapper_->getNumAttributes(&count, 0);
  for (;;) {
    // With count 3 and index 3 the cursor becomes end rather than asking for attribute 4.
    if (index_ >= count) {
      *this = end(wrapper_);
      return;
    }
    ++index_;
    zuivi::ViAttr id = 0;
    wrapper_->getNthAttribute(index_, &id, 0);
    id_ = id;
    if (isExportableAttribute(*wrapper_, id_)) return;
  }
}

// ---- Live walk --------------------------------------------------------------------------------

IviAttributeIterator IviAttributeIterator::begin(miivi::IviWrapperInterface* wrapper,
                                                 AttributeFacadeFactoryInterface* factory) {
  IviAttributeIterator it(wrapper, factory, ExportableAttributeCursor::begin(wrapper));
  if (it.cursor_ != ExportableAttributeCursor::end(wrapper)) it.load();
  return it;
}

IviAttributeIterator IviAttributeIterator::end(miivi::IviWrapperInterface* wrapper,
                                               AttributeFacadeFactoryInterface* factory) {
  return IviAttributeIterator(wrapper, factory, ExportableAttributeCursor::end(wrapper));
}

bool IviAttributeIterator::operator==(const IviAttributeIterator& other) const noexcept {
  return wrapper_ == other.wrapper_ && factory_ == other.factory_ && cursor_ == other.cursor_ &&
         repCapName_ == other.repCapName_ && instance_ == other.instance_ && facade_ == other.facade_;
}

std::string IviAttributeIterator::nthInstance(std::int32_t n) {
  zuivi::ViConstString identifier = nullptr;
  wrapper_->getNthRepCapName(repCapName_.c_str(), n, &identifier, 0);
  // A null identifier becomes the empty string, which operator++ takes as the end of the
  // instances.
  return identifier != nullptr ? identifier : "";
}

void IviAttributeIterator::load() {
  const std::uint32_t id = cursor_.id();
  zuivi::ViConstString name = nullptr;
  wrapper_->getAttributeRepCapName(id, &name, 0);
  repCapName_ = name != nullptr ? name : "";
  std::string channel;
  // A channel-based attribute starts at instance 1 with that instance's name as channel; one
  // without a repeated capability gets instance 0 and an empty channel.
  if (!repCapName_.empty()) {
    instance_ = 1;
    channel = nthInstance(instance_);
  } else {
    instance_ = 0;
  }
  facade_ = factory_->createFacade({id, channel});
}

void IviAttributeIterator::nextAttribute() {
  cursor_.advance();
  if (cursor_ == ExportableAttributeCursor::end(wrapper_)) {
    repCapName_.clear();
    instance_ = 0;
    facade_.reset();
    return;
  }
  load();
}

IviAttributeIterator& IviAttributeIterator::operator++() {
  if (repCapName_.empty()) {
    nextAttribute();
    return *this;
  }
  // Example: instances "A" and "B" give facades for A at instance 1 and B at 2; instance 3 yields
  // empty and moves on to the next attribute.
  const std::string channel = nthInstance(++instance_);
  if (channel.empty()) {
    nextAttribute();
  } else {
    facade_ = factory_->createFacade({cursor_.id(), channel});
  }
  return *this;
}

// ---- Table ------------------------------------------------------------------------------------

void ExportableAttributeInformation::add(const AttributePtr& facade) {
  // A null facade is ignored, and a later facade for a key already present is dropped, so the
  // first one added wins.
  if (!facade) return;
  AttributeKey key = facade->getKey();
  if (index_.count(key) != 0) return;
  // Every id is recorded so findAttribute can tell an unknown channel from an unknown attribute.
  ids_.insert(key.id);
  index_.emplace(std::move(key), facades_.size());
  facades_.push_back(facade);
}

const AttributePtr& ExportableAttributeInformation::findAttribute(const AttributeKey& key) const {
  const auto found = index_.find(key);
  if (found != index_.end()) return facades_[found->second];
  // The id exists on some channel but not this one: reported as an unknown channel name with both
  // parts of the key.
  if (ids_.count(key.id) != 0) {
    miivi::Raise(miivi::engineCode(MIIVI_IVI_ERROR_UNKNOWN_CHANNEL_NAME),
                 MIIVI_ENGINE_CODE_SITE(MIIVI_IVI_ERROR_UNKNOWN_CHANNEL_NAME))
        .uint32("kUsageTypeAttributeId", key.id)
        .string("kUsageTypeChannelName", key.channel)
        .raise();
  }
  miivi::Raise(miivi::engineCode(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE),
               MIIVI_ENGINE_CODE_SITE(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE))
      .uint32("kUsageTypeAttributeId", key.id)
      .raise();
}

std::int32_t ExportableAttributeInformation::getType(const AttributeKey& key) {
  return findAttribute(key)->getType();
}

std::int32_t ExportableAttributeInformation::getDefaultValue(const AttributeKey& key, std::int32_t* value) {
  // Only an int32 facade can answer; any other type raises a software fault. The value is both
  // stored and returned.
  auto* facade = dynamic_cast<IviAttributeInterface<std::int32_t>*>(findAttribute(key).get());
  if (facade == nullptr) raiseMismatchedFacades();
  *value = facade->getValue();
  return *value;
}

void ExportableAttributeInformation::copyTo(AttributeFacadeFactoryInterface& facades,
                                            JSONAttributeContainerInterface& container) {
  for (const AttributePtr& live : facades_) {
    // Only attributes the user has set are exported; the record is added to the container before
    // its parsed facade is created and written.
    if (!live->isSet()) continue;
    const AttributeKey key = live->getKey();
    const std::int32_t type = live->getType();
    container.add(key, type, live->getName());
    const AttributePtr parsed = facades.createFacade(key);
    copyAttributeValue(type, *live, *parsed);
  }
}

void ExportableAttributeInformation::copyFrom(AttributeFacadeFactoryInterface& facades,
                                              JSONAttributeContainerInterface& container) {
  // The hooks bracket the writes: afterLastWrite gets the last attribute written and is skipped
  // when nothing was written. A refused key raises mid-loop after earlier records were written,
  // and afterLastWrite is then not called.
  if (preparation_ != nullptr) preparation_->beforeFirstWrite();
  const JSONAttributeIterator end(&container, &facades, JSONAttributeIterator::kEnd);
  const IviAttributeBaseInterface* last = nullptr;
  for (JSONAttributeIterator it(&container, &facades, 0); it != end; ++it) {
    const AttributePtr parsed = *it;
    if (!parsed->isSet()) continue;
    const AttributePtr& live = findAttribute(parsed->getKey());
    copyAttributeValue(live->getType(), *parsed, *live);
    last = live.get();
  }
  if (preparation_ != nullptr && last != nullptr)
    preparation_->afterLastWrite(last->getKey(), last->getType());
}

// ---- Parsed walk ------------------------------------------------------------------------------

JSONAttributeIterator::JSONAttributeIterator(JSONAttributeContainerInterface* container,
                                             AttributeFacadeFactoryInterface* facades, std::uint64_t start)
    : container_(container), facades_(facades), index_(kEnd), id_(0) {
  take(start);
}

void JSONAttributeIterator::take(std::uint64_t index) {
  // An index at or past the size becomes the end position with id 0 and an empty channel, so it
  // compares equal to an iterator built with kEnd.
  if (index < container_->size()) {
    const AttributeKey key = container_->keyAt(index);
    index_ = index;
    id_ = key.id;
    channel_ = key.channel;
  } else {
    index_ = kEnd;
    id_ = 0;
    channel_.clear();
  }
}

AttributePtr JSONAttributeIterator::operator*() const {
  // Dereferencing or advancing the end position raises out of range.
  if (index_ == kEnd)
    miivi::Raise(zumxl::kErrorOutOfRange, ZUERR_CONSTANT_SITE(zumxl::kErrorOutOfRange)).raise();
  return facades_->createFacade({id_, channel_});
}

JSONAttributeIterator& JSONAttributeIterator::operator++() {
  if (index_ == kEnd)
    miivi::Raise(zumxl::kErrorOutOfRange, ZUERR_CONSTANT_SITE(zumxl::kErrorOutOfRange)).raise();
  take(index_ + 1);
  return *this;
}

bool JSONAttributeIterator::operator==(const JSONAttributeIterator& other) const noexcept {
  return container_ == other.container_ && facades_ == other.facades_ && index_ == other.index_ &&
         id_ == other.id_ && channel_ == other.channel_;
}

void copyAttributeValue(std::int32_t type, IviAttributeBaseInterface& source,
                        IviAttributeBaseInterface& destination) {
  // An unknown type code does nothing; a known one needs both facades to be typed views of that
  // code's value type, else a software fault is raised.
  visitAttributeType(type, [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    auto* from = dynamic_cast<IviAttributeInterface<T>*>(&source);
    auto* to = dynamic_cast<IviAttributeInterface<T>*>(&destination);
    if (from == nullptr || to == nullptr) raiseMismatchedFacades();
    to->setValue(from->getValue());
  });
}

}  // namespace impexp
