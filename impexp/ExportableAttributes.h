// Which attributes of a session take part in import and export, the order they are visited
// in, and the copies between the live attributes and a parsed-attribute container.
#ifndef IMPEXP_EXPORTABLEATTRIBUTES_H
#define IMPEXP_EXPORTABLEATTRIBUTES_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "impexp/AttributeFacade.h"
#include "impexp/AttributeInformation.h"
#include "impexp/JSONAttributeContainer.h"
#include "miivi/IviWrapper.h"

namespace impexp {

// Available, readable and writable by the engine and the user, and not one of the engine's
// options of how the session was opened.
bool isExportableAttribute(miivi::IviWrapperInterface& wrapper, std::uint32_t id);

// A position in the engine's attribute list (1-based) that stops only at exportable attributes.
class ExportableAttributeCursor {
 public:
  static constexpr std::int32_t kEndIndex = 2147483647;

  // The first exportable attribute, or the end when there is none.
  static ExportableAttributeCursor begin(miivi::IviWrapperInterface* wrapper);
  static ExportableAttributeCursor end(miivi::IviWrapperInterface* wrapper) noexcept;

  // To the next exportable attribute, or to the end.
  void advance();
  std::uint32_t id() const noexcept { return id_; }

  // Wrapper and index; the id is not compared.
  bool operator==(const ExportableAttributeCursor& other) const noexcept {
    return wrapper_ == other.wrapper_ && index_ == other.index_;
  }
  bool operator!=(const ExportableAttributeCursor& other) const noexcept { return !(*this == other); }

 private:
  ExportableAttributeCursor(miivi::IviWrapperInterface* wrapper, std::int32_t index,
                            std::uint32_t id) noexcept
      : wrapper_(wrapper), index_(index), id_(id) {}

  miivi::IviWrapperInterface* wrapper_;
  std::int32_t index_;
  std::uint32_t id_;
};

// One live facade per exportable attribute instance: attributes in engine order, and a
// channel-based attribute once per instance of its repeated capability, in instance order.
// Engine failures and facades that refuse their key leave the walk with their codes.
class IviAttributeIterator {
 public:
  static IviAttributeIterator begin(miivi::IviWrapperInterface* wrapper,
                                    AttributeFacadeFactoryInterface* factory);
  static IviAttributeIterator end(miivi::IviWrapperInterface* wrapper,
                                  AttributeFacadeFactoryInterface* factory);

  // Empty at the end, and for an attribute of a type outside the type table.
  const AttributePtr& operator*() const noexcept { return facade_; }
  IviAttributeIterator& operator++();

  bool operator==(const IviAttributeIterator& other) const noexcept;
  bool operator!=(const IviAttributeIterator& other) const noexcept { return !(*this == other); }

 private:
  IviAttributeIterator(miivi::IviWrapperInterface* wrapper, AttributeFacadeFactoryInterface* factory,
                       ExportableAttributeCursor cursor) noexcept
      : wrapper_(wrapper), factory_(factory), cursor_(cursor), instance_(0) {}

  void load();
  void nextAttribute();
  std::string nthInstance(std::int32_t n);

  miivi::IviWrapperInterface* wrapper_;
  AttributeFacadeFactoryInterface* factory_;
  ExportableAttributeCursor cursor_;
  std::string repCapName_;
  std::int32_t instance_;
  AttributePtr facade_;
};

struct AttributeKeyHash {
  std::size_t operator()(const AttributeKey& key) const noexcept {
    return std::hash<std::string>()(key.channel) * 31u + key.id;
  }
};

// Called once per import: beforeFirstWrite after every record of the document was read and
// typed and before the first value is written (a throw ends the import with nothing written);
// afterLastWrite once every value is written, with the last one written, so that the session
// shows whether it takes the values together (a throw ends the import with the values written).
class ImportPreparationInterface {
 public:
  virtual ~ImportPreparationInterface() = default;
  virtual void beforeFirstWrite() = 0;
  virtual void afterLastWrite(const AttributeKey& written, std::int32_t type) = 0;
};

// The table of live facades, unique by key, in the order they were added.
class ExportableAttributeInformation : public AttributeTypeGetterInterface,
                                       public AttributeDefaultValueGetterInterface,
                                       public ExportableAttributeCopierInterface,
                                       public ImportableAttributeCopierInterface {
 public:
  ExportableAttributeInformation() = default;
  ExportableAttributeInformation(const ExportableAttributeInformation&) = delete;
  ExportableAttributeInformation& operator=(const ExportableAttributeInformation&) = delete;

  // Appends the facade unless its key is in the table (the first one stays); an empty pointer
  // is skipped.
  void add(const AttributePtr& facade);
  std::size_t size() const noexcept { return facades_.size(); }
  // Asked before the first write of every import; none by default.
  void setImportPreparation(ImportPreparationInterface* preparation) noexcept { preparation_ = preparation; }

  // A key the table lacks: 0xBFFA0020 naming id and channel when the id is there with another
  // channel, else 0xBFFA000C naming the id.
  std::int32_t getType(const AttributeKey& key) override;
  // The desired value of a ViInt32 attribute; another type: 0xBFFA9178.
  std::int32_t getDefaultValue(const AttributeKey& key, std::int32_t* value) override;
  // Every attribute the user has set, with its desired value, in table order.
  void copyTo(AttributeFacadeFactoryInterface& facades, JSONAttributeContainerInterface& container) override;
  // Every record in container order, through the engine; the first refusal ends the copy.
  void copyFrom(AttributeFacadeFactoryInterface& facades,
                JSONAttributeContainerInterface& container) override;

 private:
  const AttributePtr& findAttribute(const AttributeKey& key) const;

  std::vector<AttributePtr> facades_;
  std::unordered_map<AttributeKey, std::size_t, AttributeKeyHash> index_;
  std::unordered_set<std::uint32_t> ids_;
  ImportPreparationInterface* preparation_ = nullptr;
};

// The records of a parsed-attribute container as parsed facades, in container order.
class JSONAttributeIterator {
 public:
  static constexpr std::uint64_t kEnd = ~std::uint64_t{0};

  // Start 0 gives the first record (or the end for an empty container), kEnd the end.
  JSONAttributeIterator(JSONAttributeContainerInterface* container, AttributeFacadeFactoryInterface* facades,
                        std::uint64_t start);
  virtual ~JSONAttributeIterator() = default;
  JSONAttributeIterator(const JSONAttributeIterator&) = default;
  JSONAttributeIterator& operator=(const JSONAttributeIterator&) = default;

  // At the end, both: 0xBFFA916E.
  AttributePtr operator*() const;
  JSONAttributeIterator& operator++();

  bool operator==(const JSONAttributeIterator& other) const noexcept;
  bool operator!=(const JSONAttributeIterator& other) const noexcept { return !(*this == other); }

 private:
  void take(std::uint64_t index);

  JSONAttributeContainerInterface* container_;
  AttributeFacadeFactoryInterface* facades_;
  std::uint64_t index_;
  std::uint32_t id_;
  std::string channel_;
};

// destination.setValue(source.getValue()) in the value type of the code; codes outside the
// type table copy nothing. Facades of another value type: 0xBFFA9178.
void copyAttributeValue(std::int32_t type, IviAttributeBaseInterface& source,
                        IviAttributeBaseInterface& destination);

}  // namespace impexp

#endif
