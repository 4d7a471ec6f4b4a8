// Writes arbitrary bytes as an error-description file and looks codes up in it, by file, by
// directory and by errors directory, checking what the lookups promise about their results.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuxlator/ErrorDescriptionFiles.h"

namespace {

constexpr std::int32_t kResourceNotFound = -52006;

void check(bool condition) {
    if (!condition) std::abort();
}

// A private errors directory: <root>/English/descriptions.txt holds the input.
struct ScratchTree {
    std::string root;
    std::string english;
    std::string file;

    ScratchTree() {
        char pattern[] = "/tmp/fuzz_errorfiles_XXXXXX";
        check(mkdtemp(pattern) != nullptr);
        root = pattern;
        english = root + "/English";
        file = english + "/descriptions.txt";
        check(mkdir(english.c_str(), 0700) == 0);
    }
    ~ScratchTree() {
        unlink(file.c_str());
        rmdir(english.c_str());
        rmdir(root.c_str());
    }
};

ScratchTree& scratch() {
    static ScratchTree tree;
    return tree;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr);
    check(std::fwrite(data, 1, size, file) == size);
    check(std::fclose(file) == 0);
}

// The code of the first definition tag in the input, so that lookups also find something.
std::int32_t firstDefinedCode(const std::string& text) {
    static const char kTag[] = "<zuerror code=\"";
    for (std::size_t at = 0; at + sizeof kTag - 1 <= text.size(); ++at) {
        if (strncasecmp(text.c_str() + at, kTag, sizeof kTag - 1) != 0) continue;
        long long code = 0;
        if (std::sscanf(text.c_str() + at + sizeof kTag - 1, "%lli", &code) == 1) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(code));
        }
    }
    return 0;
}

void checkOutcome(const zuerr::Status& status, const zuhtl::String& result, std::size_t inputSize) {
    check(status.code == 0 || status.code == kResourceNotFound);
    if (status.code < 0) check(result.empty());
    check(result.length() <= inputSize);
    check(std::strlen(result.c_str()) == result.length());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScratchTree& tree = scratch();
    writeFile(tree.file, data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (const std::int32_t code : {firstDefinedCode(text), static_cast<std::int32_t>(0xBFFA4001), -1}) {
        zuerr::Status byFile;
        zuhtl::String fromFile;
        zuxlator_findErrorDescriptionFromFile(tree.file.c_str(), code, &fromFile, &byFile);
        checkOutcome(byFile, fromFile, size);
        if (byFile.code == 0 && !fromFile.empty()) {
            // Only a text of nothing but line breaks keeps its final line break.
            const char lastChar = fromFile[fromFile.length() - 1];
            if (lastChar == '\n' || lastChar == '\r') {
                check(std::strspn(fromFile.c_str(), "\r\n") == fromFile.length());
            }
        }

        // Appending keeps what the result held before.
        zuerr::Status appended;
        zuhtl::String prefixed("before:", &appended);
        zuxlator_parseErrorFile(tree.file.c_str(), code, &prefixed, &appended);
        check(appended.code == byFile.code);
        if (appended.code == 0) {
            check(prefixed.length() == 7 + fromFile.length());
            check(std::strncmp(prefixed.c_str(), "before:", 7) == 0);
            check(std::strcmp(prefixed.c_str() + 7, fromFile.c_str()) == 0);
        } else {
            check(prefixed.empty());
        }

        // The directory searches find the same text through the one file.
        zuerr::Status byDirectory;
        zuhtl::String fromDirectory;
        zuxlator_findErrorDescriptionFromErrorsDir(tree.root.c_str(), code, 0, &fromDirectory, &byDirectory);
        checkOutcome(byDirectory, fromDirectory, size);
        check(byDirectory.code == byFile.code);
        check(std::strcmp(fromDirectory.c_str(), fromFile.c_str()) == 0);
    }
    return 0;
}
