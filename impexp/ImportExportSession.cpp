/*
 * Builds one auxiliary session from the engine session and keeps the process's sessions in a
 * registry keyed by engine handle. The registry is made on first use under a mutex and deleted at
 * process exit. The helpers read the engine attributes a session is built from, and `mbsToUtf8`
 * turns locale text into UTF-8. `registerValueRetargeters` needs the session to be registered
 * already, because it looks the session up by handle.
 */
#include "impexp/ImportExportSession.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <mutex>
#include <new>

#include "miivi/AuxErrors.h"
#include "miivi/Raise.h"
#include "support/zuapal/tMutex.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zumxl/Languages.h"

namespace impexp_auxTemplate {

namespace {

// The reader belongs to the session from the first line of its construction on.
impexp::GetAttributeHelperInterface* keep(std::unique_ptr<impexp::GetAttributeHelperInterface>& owner,
                                          impexp::GetAttributeHelperInterface* reader) noexcept {
  // Called from the initialiser of `facadeFactory_`. `reader_` is declared before it, so it
  // already exists (empty) at this point. From here on, a throw from any later member destroys
  // `reader_` and deletes the reader with it.
  owner.reset(reader);
  return reader;
}

}  // namespace

// Members are built in declaration order. `importerExporter_` walks the live attributes through
// `facadeFactory_`, so the factory and the reader it holds must exist before that walk starts.
ImportExportSession::ImportExportSession(miivi::IviWrapperInterface* wrapper,
                                         impexp::GetAttributeHelperInterface* reader, std::int32_t language,
                                         const std::string& resourceName, const std::string& channels,
                                         const std::string& optionString,
                                         const std::vector<impexp::DeviceDescription>& devices)
    : ImportExportSessionBase(wrapper, language, false),
      description_(resourceName, channels, optionString, devices, 1, 1),
      facadeFactory_(wrapper, keep(reader_, reader)),
      importReset_(wrapper, impexp::kDriverLibraryFileName, impexp::kDriverFunctionPrefix),
      importerExporter_(&description_, impexp::IviAttributeIterator::begin(wrapper, &facadeFactory_),
                        impexp::IviAttributeIterator::end(wrapper, &facadeFactory_)),
      saverRestorer_(&importerExporter_) {
  // Only after both members exist can the import reset be handed to the importer-exporter. From
  // then on, every import asks it before its first write.
  importerExporter_.setImportPreparation(&importReset_);
}

}  // namespace impexp_auxTemplate

namespace impexp {

namespace {

// The locale cannot convert the text.
constexpr std::int32_t kTextNotConvertible = -52027;

using Registry = miivi::SessionRegistry<impexp_auxTemplate::ImportExportSessionBase>;
using wavex4410_aux::nZUAPAL000::tMutex;

// Made at load; a failure there makes every use of the registry throw.
nZUAPALS100::tStatus registryCreationStatus;
// A failure while making the mutex is stored in the status, not thrown; `importExportRegistry`
// rethrows it on each use.
tMutex registryCreationMutex(&registryCreationStatus);
Registry* registry = nullptr;

void destroyRegistry() {
  delete registry;
  registry = nullptr;
}

// The first call creates the registry under the lock, so concurrent first calls make only one.
// That same call registers its deletion for process exit.
Registry& importExportRegistry() {
  registryCreationStatus.throwIfError();
  std::lock_guard<tMutex> guard(registryCreationMutex);
  if (registry == nullptr) {
    registry = new Registry();
    std::atexit(destroyRegistry);
  }
  return *registry;
}

std::int32_t readInt32(miivi::IviWrapperInterface& wrapper, std::int32_t id) {
  zuivi::ViInt32 value = 0;
  wrapper.getAttributeViInt32("", id, 0, &value, 0);
  return value;
}

unsigned readBoolean(miivi::IviWrapperInterface& wrapper, std::int32_t id) {
  zuivi::ViBoolean value = 0;
  wrapper.getAttributeViBoolean("", id, 0, &value, 0);
  return value;
}

// Encodes one code point as one byte below 0x80, two below 0x800, three below 0x10000 and four
// otherwise. For example, 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// An allocation failure becomes the engine's memory-full error; any other exception passes through
// unchanged.
std::shared_ptr<const StringRetargeter> makeRetargeter(bool acceptsChannelLists) {
  try {
    return std::make_shared<const FullyQualifiedAttributeValueRetargeter>(acceptsChannelLists);
  } catch (const std::bad_alloc&) {
    miivi::Raise(zuapalerr_memoryFull, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull)).raise();
  }
}

}  // namespace

bool isInherentUserOption(std::uint32_t id) noexcept { return (id >= 1050002 && id <= 1050007) || id == 1050021; }

std::int32_t readSessionLanguage(miivi::IviWrapperInterface& wrapper) {
  return zumxl_clampLanguage(readInt32(wrapper, kAttributeLanguage));
}

std::int32_t readProductCode(miivi::IviWrapperInterface& wrapper) { return readInt32(wrapper, kAttributeProductCode); }

// The last byte is forced to NUL, so a descriptor that fills the buffer still ends inside it. The
// conversion is not strict, so non-ASCII names are converted rather than refused.
std::string readResourceName(miivi::IviWrapperInterface& wrapper) {
  char buffer[256] = {};
  wrapper.getAttributeViString("", kAttributeResourceDescriptor, 0, sizeof buffer, buffer, 0);
  buffer[sizeof buffer - 1] = '\0';
  std::string name;
  const std::int32_t rc = mbsToUtf8(buffer, false, name);
  if (rc < 0) miivi::Raise(rc, ZUERR_CONSTANT_SITE(err)).raise();
  return name;
}

// The booleans print as digits. For example, simulate on with the rest off gives
// "Simulate=1,RangeCheck=0,Cache=0,DriverSetup=" followed by the driver setup text.
std::string buildOptionString(miivi::IviWrapper& wrapper) {
  std::string text = "Simulate=" + std::to_string(readBoolean(wrapper, kAttributeSimulate)) +
                     ",RangeCheck=" + std::to_string(readBoolean(wrapper, kAttributeRangeCheck)) +
                     ",Cache=" + std::to_string(readBoolean(wrapper, kAttributeCache)) + ",DriverSetup=";
  std::string driverSetup;
  wrapper.getAttributeString("", kAttributeDriverSetup, 0, driverSetup);
  return text + driverSetup;
}

// Pure ASCII is copied unchanged. Otherwise a first `mbstowcs` call with no destination counts the
// wide characters, and `(size_t)-1` there means the bytes are not valid text in the locale. The
// second call fills `count + 1` slots so the terminator fits. `output` is assigned only on
// success. For example, in a Latin-1 locale the byte 0xE9 becomes wide 0xE9 and then "\xC3\xA9".
std::int32_t mbsToUtf8(const char* text, bool strict, std::string& output) {
  if (text == nullptr) return 0;
  bool ascii = true;
  for (const char* p = text; *p != '\0'; ++p) ascii = ascii && static_cast<unsigned char>(*p) < 0x80;
  if (ascii) {
    output = text;
    return 0;
  }
  if (strict) return zuapalerr_featureUnsupported;
  const std::size_t count = std::mbstowcs(nullptr, text, 0);
  if (count == static_cast<std::size_t>(-1)) return kTextNotConvertible;
  std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[count + 1]);
  if (!wide) return zuapalerr_memoryFull;
  std::mbstowcs(wide.get(), text, count + 1);
  std::string utf8;
  for (std::size_t i = 0; i < count; ++i) appendUtf8(utf8, static_cast<std::uint32_t>(wide[i]));
  output = utf8;
  return 0;
}

SessionPtr getImportExportSession(std::uint32_t vi) { return importExportRegistry().getSession(vi); }

// The lookup comes first, so an unknown handle throws before anything is erased. The returned
// pointer keeps the session alive for the caller.
SessionPtr removeImportExportSession(std::uint32_t vi) {
  SessionPtr session = getImportExportSession(vi);
  importExportRegistry().unregisterSession(vi);
  return session;
}

void registerImportExportSession(const SessionPtr& session) {
  importExportRegistry().registerSession(session->getIviWrapper()->getSession(), session);
}

void registerValueRetargeters(std::uint32_t vi) {
  // Terminal names: the sources, then the output terminals.
  static const std::int32_t kTerminalAttributes[] = {1150053, 1150095, 1150094, 1150087, 1150002, 1150003,
                                                     1150007, 1150101, 1150099, 1150109, 1150098, 1150097,
                                                     1150091, 1150112, 1150111, 1150110, 1150129};
  // Terminal names or lists of one device's channels.
  static const std::int32_t kChannelListAttributes[] = {1250013, 1150310};
  // One retargeter object is shared by every id in each table. Because the first retargeter of an
  // id stays, calling this again for the same handle changes nothing.
  const SessionPtr session = getImportExportSession(vi);
  ImporterExporterInterface& importerExporter = session->getImporterExporter();
  const auto terminals = makeRetargeter(false);
  for (const std::int32_t id : kTerminalAttributes) importerExporter.addValueRetargeter(id, terminals);
  const auto channelLists = makeRetargeter(true);
  for (const std::int32_t id : kChannelListAttributes) importerExporter.addValueRetargeter(id, channelLists);
}

}  // namespace impexp
