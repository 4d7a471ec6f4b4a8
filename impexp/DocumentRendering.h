// Rendering a session's configuration as the text of a configuration document.
#ifndef IMPEXP_DOCUMENTRENDERING_H
#define IMPEXP_DOCUMENTRENDERING_H

#include <memory>
#include <string>
#include <vector>

#include "impexp/AttributeInformation.h"
#include "impexp/JSONAttributeContainer.h"
#include "impexp/SessionDescription.h"
#include "impexp/WriterHelper.h"

namespace impexp {

// The library that writes the documents, as they name it.
constexpr const char* kLibraryFileName = "libwavex4410_aux.so.23.8.0";
constexpr const char* kLibraryVersion = "23.8.0f149";

class UTCTimeGetterInterface {
 public:
  virtual ~UTCTimeGetterInterface() = default;
  // The time of the call in UTC, "YYYY-MM-DDThh:mm:ss".
  virtual std::string getTime() = 0;
};

class UTCTimeGetter : public UTCTimeGetterInterface {
 public:
  // A clock that cannot be read or converted, or a year outside 1400..10000: std::runtime_error.
  std::string getTime() override;
};

// The ISO 8601 text of a calendar time in whole seconds, in UTC.
std::string formatUtcTime(long long secondsSinceEpoch);

// One top-level member of the document.
class ExportableConfigurationEntityRendererInterface {
 public:
  virtual ~ExportableConfigurationEntityRendererInterface() = default;
  virtual void render(WriterHelper& writer) = 0;
};

using EntityRenderers = std::vector<std::shared_ptr<ExportableConfigurationEntityRendererInterface>>;

class ConfigurationBufferRendererInterface {
 public:
  virtual ~ConfigurationBufferRendererInterface() = default;
  // The whole document: the header members from the session description and the clock, then
  // each entity's member in the order given. A failure of an entity discards the text.
  virtual std::string render(const EntityRenderers& renderers) = 0;
};

class ConfigurationBufferRenderer : public ConfigurationBufferRendererInterface {
 public:
  ConfigurationBufferRenderer(const SessionDescription* session, UTCTimeGetterInterface* clock) noexcept
      : session_(session), clock_(clock) {}
  ConfigurationBufferRenderer(const ConfigurationBufferRenderer&) = delete;
  ConfigurationBufferRenderer& operator=(const ConfigurationBufferRenderer&) = delete;

  std::string render(const EntityRenderers& renderers) override;

 private:
  const SessionDescription* session_;
  UTCTimeGetterInterface* clock_;
};

// The "attributes" member: the attributes the user has set, copied into the container first.
class AttributeJSONRenderer : public ExportableConfigurationEntityRendererInterface {
 public:
  AttributeJSONRenderer(ExportableAttributeCopierInterface* copier, AttributeFacadeFactoryInterface* facades,
                        JSONAttributeContainerInterface* container) noexcept
      : copier_(copier), facades_(facades), container_(container) {}
  AttributeJSONRenderer(const AttributeJSONRenderer&) = delete;
  AttributeJSONRenderer& operator=(const AttributeJSONRenderer&) = delete;

  // A real value that is NaN or infinite has no form in the document: 0xBFFA0010 naming the
  // attribute (and its channel).
  void render(WriterHelper& writer) override;

 private:
  ExportableAttributeCopierInterface* copier_;
  AttributeFacadeFactoryInterface* facades_;
  JSONAttributeContainerInterface* container_;
};

}  // namespace impexp

#endif
