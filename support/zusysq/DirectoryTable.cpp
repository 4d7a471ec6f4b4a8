// The install-directory table and the directory queries.

#include "support/zusysq/zusysq.h"
#include "support/zusysq/zusysqTesting.h"

#include "support/zuapal/memory.h"
#include "support/zuapal/tStatus.h"
#include "support/zudynlib/AutoLib.h"
#include "support/zuerr/Status.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>

namespace {

constexpr const char* kSharedDirectoryFile = "/etc/korvex/share/share.dir";
constexpr const char* kSharedDirectoryDefault = "/usr/local/korvex/share";
constexpr const char* kCommonAppDataDir = "/var/local/korvex";
constexpr const char* kRelocationLibrary = "libzurelocations.so.0";
constexpr const char* kRelocationFunction = "get_relocated_dir";
// The name under which the relocation library may move the maker's shared directory: an
// install outside "/usr/local" (or one that may not write "/etc") finds its error
// descriptions there. It has no entry until the library answers for it.
constexpr const char* kSharedDirectoryName = "zushareddir";
constexpr std::int32_t kRelocationBufferSize = 255;

// These hold the caller's pointer itself, so the string must stay alive while it is in use.
std::atomic<const char*> sharedDirectoryFileOverride{nullptr};
std::atomic<const char*> relocationLibraryOverride{nullptr};

using RelocateFunction = std::int32_t (*)(const char* name, char* buffer, std::int32_t size);

struct DefaultDirectory {
    const char* name;
    const char* value;
};

// Each name's default value seeds both the default and current value of its entry.
const DefaultDirectory kDefaults[] = {
    {"prefixdir", "/usr"},
    {"execprefixdir", "/usr"},
    {"bindir", "/usr/bin"},
    {"sbindir", "/usr/sbin"},
    {"libdir", "/usr/lib"},
    {"lib32dir", "/usr/lib"},
    {"lib64dir", "/usr/lib64"},
    {"nativelibdir", "/usr/lib64"},
    {"multiarchlibdir", "/usr/lib/x86_64-linux-gnu"},
    {"libexecdir", "/usr/libexec"},
    {"sharedstatedir", "/var/lib"},
    {"datarootdir", "/usr/share"},
    {"datadir", "/usr/share"},
    {"sysconfdir", "/etc"},
    {"localstatedir", "/var"},
    {"runstatedir", "/var/run"},
    {"includedir", "/usr/include"},
    {"docdir", "/usr/share/doc"},
    {"initddir", "/etc/init.d"},
};

// defaultValue keeps the table's value; value is the one a relocation may replace.
struct DirectoryEntry {
    zuhtl::BasicString<char> name;
    zuhtl::BasicString<char> defaultValue;
    zuhtl::BasicString<char> value;
};

class DirectoryTable {
public:
    // Entries are added in table order before any relocation is asked for, so relocate finds every
    // default name.
    DirectoryTable() noexcept
    {
        for (const DefaultDirectory& d : kDefaults)
            addEntry(d.name, d.value, d.value);
        applyRelocations();
    }

    // Keeps any error of the construction for every later query.
    zuerr::Status loadStatus;

    // Linear, case-sensitive search returning the first match, or null when the name is absent.
    const DirectoryEntry* find(const char* name) const noexcept
    {
        for (const DirectoryEntry& entry : entries_)
            if (std::strcmp(entry.name.c_str(), name) == 0)
                return &entry;
        return nullptr;
    }

private:
    void addEntry(const char* name, const char* defaultValue, const char* value) noexcept
    {
        const std::size_t position = entries_.size();
        // Growth failures land in loadStatus and later reach every query.
        entries_.growBy(position, 1, &loadStatus);
        // Returns without touching the entry when growth failed or did not add a slot.
        if (loadStatus.code < 0 || entries_.size() == position)
            return;
        DirectoryEntry& entry = entries_[position];
        entry.name.assign(name, &loadStatus);
        entry.defaultValue.assign(defaultValue, &loadStatus);
        entry.value.assign(value, &loadStatus);
    }

    // A known name gets a new current value while its default stays; an unknown name, such as the
    // shared-directory name, becomes a new entry with the answer as both values.
    void relocate(const char* name, const char* value) noexcept
    {
        for (DirectoryEntry& entry : entries_) {
            if (std::strcmp(entry.name.c_str(), name) == 0) {
                entry.value.assign(value, &loadStatus);
                return;
            }
        }
        addEntry(name, value, value);
    }

    // Load and bind failures go to a local status, so a missing library leaves loadStatus clean.
    void applyRelocations() noexcept
    {
        // A missing library or function is the normal case: the defaults stay.
        zuerr::Status local;
        const char* override = relocationLibraryOverride.load();
        zudynlib::AutoLib library;
        // The test override replaces the library name only when it is set before the table is
        // first built.
        if (!library.load(override ? override : kRelocationLibrary, RTLD_NOW | RTLD_GLOBAL, &local))
            return;
        RelocateFunction relocateFunction = nullptr;
        if (!library.bind(relocateFunction, kRelocationFunction, &local))
            return;

        // Every default name is asked about first, then the shared-directory name last.
        for (const DefaultDirectory& d : kDefaults)
            askRelocation(relocateFunction, d.name);
        askRelocation(relocateFunction, kSharedDirectoryName);
    }

    void askRelocation(RelocateFunction relocateFunction, const char* name) noexcept
    {
        nZUAPALS100::tStatus platformStatus;
        // The platform allocator reports through its own status type, so loadStatus is copied in
        // and the result copied back.
        platformStatus.importFrom(loadStatus);
        std::unique_ptr<char[]> buffer(
            wavex4410::nZUAPAL000::newArrayWithStatus(kRelocationBufferSize, &platformStatus));
        platformStatus.exportTo(loadStatus);
        // Also stops the request when loadStatus already holds an error.
        if (!buffer || loadStatus.code < 0)
            return;
        // Zeroing gives an empty string for any part the library leaves unwritten.
        std::memset(buffer.get(), 0, kRelocationBufferSize);
        const std::int32_t result = relocateFunction(name, buffer.get(), kRelocationBufferSize);
        // The library's answer is not trusted to be terminated within the buffer.
        buffer[kRelocationBufferSize - 1] = '\0';
        // A positive answer relocates, zero keeps the current value, and a negative answer records
        // not-found in loadStatus.
        if (result > 0)
            relocate(name, buffer.get());
        else if (result < 0)
            loadStatus.setCode(zuapalerr_resourceNotFound);
    }

    zuhtl::Vector<DirectoryEntry> entries_;
};

DirectoryTable& directoryTable() noexcept
{
    // A function-local static, built once on the first query; its construction is thread-safe by
    // the language rules.
    static DirectoryTable table;
    return table;
}

void queryTableDirectory(const char* wanted, zuhtl::BasicString<char>& result, zuerr::Status* caller) noexcept
{
    zuerr::Status local;
    // With no caller record, errors go to a local status and are dropped.
    zuerr::Status* status = caller ? caller : &local;
    if (status->code < 0)
        return;
    zuhtl::BasicString<char> name(wanted, status);
    if (status->code < 0)
        return;
    DirectoryTable& table = directoryTable();
    // Any error from building the table reaches this query before the lookup.
    status->mergeFrom(table.loadStatus);
    if (status->code < 0)
        return;
    const DirectoryEntry* entry = table.find(name.c_str());
    if (!entry) {
        // The name is not in the table.
        status->setCode(zuapalerr_osFault);
        return;
    }
    // The current value is returned, relocated when the library answered for it.
    result.assign(entry->value.c_str(), status);
}

} // namespace

namespace zusysq::internal {

void setSharedDirectoryFileForTesting(const char* path) noexcept
{
    sharedDirectoryFileOverride.store(path);
}

void setRelocationLibraryForTesting(const char* path) noexcept
{
    relocationLibraryOverride.store(path);
}

} // namespace zusysq::internal

void zusysq_sharedStateDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept
{
    // Like the next two queries, only passes its table name to the shared lookup.
    queryTableDirectory("sharedstatedir", result, status);
}

void zusysq_dataRootDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept
{
    queryTableDirectory("datarootdir", result, status);
}

void zusysq_multiarchLibDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept
{
    queryTableDirectory("multiarchlibdir", result, status);
}

void zusysq_zuSharedDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept
{
    if (status && status->code < 0)
        return;
    const char* override = sharedDirectoryFileOverride.load();
    // A relocated shared directory wins over the machine's file; a test that stands in a file
    // of its own for the machine's asks for that file.
    if (!override) {
        const DirectoryTable& table = directoryTable();
        // The table is used only when it was built without error; a build error is not passed on
        // here.
        const DirectoryEntry* relocated = table.loadStatus.code >= 0 ? table.find(kSharedDirectoryName) : nullptr;
        if (relocated) {
            result.assign(relocated->value.c_str(), status);
            return;
        }
    }
    zuerr::Status local;
    zuhtl::Vector<char> content;
    // Reads into a local status, so an unreadable file falls back to the default without an error.
    zusysq_readWholeFile(override ? override : kSharedDirectoryFile, content, &local);
    if (local.code < 0 || content.size() == 0) {
        result.assign(kSharedDirectoryDefault, status);
        return;
    }
    const char* first = content.data();
    const char* last = content.data() + content.size();
    // Skips leading white space.
    while (first < last && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    // Trims trailing white space, slashes, and the NUL that zusysq_readWholeFile appends; for
    // example "  /opt/share/\n" plus NUL becomes "/opt/share".
    while (last > first) {
        const unsigned char c = static_cast<unsigned char>(last[-1]);
        if (c != '\0' && c != '/' && !std::isspace(c))
            break;
        --last;
    }
    result.assignRange(first, last, status);
}

std::int32_t zusysq_zuShared32Dir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept
{
    if (status && status->code < 0)
        return status->code;
    // Any error this raises stays in status; the return value reflects only the state at entry.
    zusysq_zuSharedDir(result, status);
    return 0;
}

void zusysq_commonAppDataDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept
{
    if (status && status->code < 0)
        return;
    result.assign(kCommonAppDataDir, status);
}

void zusysq_tempDir(zuhtl::BasicString<char>& result, zuerr::Status* status) noexcept
{
    if (status && status->code < 0)
        return;
    const char* value = std::getenv("TMPDIR");
    // An empty TMPDIR is returned as it is; only an unset one gives "/tmp".
    result.assign(value ? value : "/tmp", status);
}
