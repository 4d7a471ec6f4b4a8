/*
 * Tests the zudynlib wrappers around dlopen, dlsym and dlclose, and the AutoLib holders built on
 * them. A failure sets code -52005 on a zuerr::Status. It also fills the JSON with the raise site,
 * a zudynlib_debug object naming the path or symbol, and an internal_error object carrying the
 * dlerror text. Whether a failure is recorded depends on the status passed in: an error already
 * held is kept, a warning is replaced, and a null status is accepted. The AutoLib test probes with
 * RTLD_NOLOAD to see whether the library is still resident after a holder is gone.
 */
#include "support/zudynlib/AutoLib.h"
#include "support/zudynlib/zudynlib.h"

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

namespace {

// The raise site's own members, read back so that the rest can be compared whole.
std::string siteMembers(const zuerr::Status& status)
{
    // The file and line depend on where the error was raised inside zudynlib.cpp, so they are read
    // back from the status and spliced into the expected text. Only the file name is checked, as a
    // substring.
    std::size_t length = 0;
    const char* file = jsonz_getString(jsonz_findMember(status.jsonText(), "file"), "", &length);
    const int line = jsonz_getInt(jsonz_findMember(status.jsonText(), "line"), -1);
    EXPECT_NE(std::string(file, length).find("zudynlib.cpp"), std::string::npos);
    return "\"error_constant\":\"zuapalerr_invalidParameter\",\"file\":\"" + std::string(file, length) +
           "\",\"line\":" + std::to_string(line) + ",\"component\":\"zu4410api\"";
}

TEST(Zudynlib, FailedLoadCarriesThePathAndTheLoadersMessage)
{
    const char* path = "/nonexistent/libzu_missing.so";
    zuerr::Status status;
    EXPECT_EQ(zudynlib_load(path, RTLD_NOW | RTLD_GLOBAL, &status), nullptr);
    EXPECT_EQ(status.code, -52005);
    const std::string expected =
        "{" + siteMembers(status) +
        ",\"zudynlib_debug\":{\"debug\":\"failed to zudynlib_load library\",\"path\":\"" + path +
        "\"},\"internal_error\":{\"api\":\"dlerror\",\"string\":\"" + path +
        ": cannot open shared object file: No such file or directory\"}}";
    EXPECT_EQ(status.jsonText(), expected);
    // The loader's message was already taken while the status was filled, and dlerror returns null
    // once its message has been read.
    EXPECT_EQ(dlerror(), nullptr);

    // The failed load leaves the status negative: a lookup that follows reports nothing new.
    EXPECT_EQ(zudynlib_symbol(nullptr, "get_relocated_dir", &status), nullptr);
    EXPECT_EQ(status.jsonText(), expected);
}

TEST(Zudynlib, MissingSymbolNamesTheSymbol)
{
    zuerr::Status status;
    void* library = zudynlib_load(ZU_LOADABLE_LIBRARY, RTLD_NOW, &status);
    ASSERT_NE(library, nullptr) << status.jsonText();
    // A successful lookup leaves the status at code 0.
    EXPECT_NE(zudynlib_symbol(library, "get_relocated_dir", &status), nullptr);
    EXPECT_EQ(status.code, 0);

    EXPECT_EQ(zudynlib_symbol(library, "no_such_symbol", &status), nullptr);
    EXPECT_EQ(status.code, -52005);
    const std::string expected = "{" + siteMembers(status) +
                                 ",\"zudynlib_debug\":{\"debug\":\"failed to get symbol\",\"zudynlib_symbol\":"
                                 "\"no_such_symbol\"},\"internal_error\":{\"api\":\"dlerror\",\"string\":\"" +
                                 std::string(ZU_LOADABLE_LIBRARY) + ": undefined symbol: no_such_symbol\"}}";
    EXPECT_EQ(status.jsonText(), expected);
    EXPECT_EQ(zudynlib_close(library), 0);
}

TEST(Zudynlib, StatusDecidesWhetherAFailureIsRecorded)
{
    {
        SCOPED_TRACE("error held");
        zuerr::Status status;
        status.setCode(-1);
        status.setJson("{\"first\":1}");
        // The held error stops the call before anything is loaded. Even a loadable library gives
        // null, and neither the code nor the text changes.
        EXPECT_EQ(zudynlib_load(ZU_LOADABLE_LIBRARY, RTLD_NOW, &status), nullptr);
        EXPECT_EQ(status.code, -1);
        EXPECT_STREQ(status.jsonText(), "{\"first\":1}");
    }
    {
        SCOPED_TRACE("warning held");
        zuerr::Status status;
        status.setCode(7);
        status.setJson("{\"warning\":1}");
        // The warning's text is dropped entirely in favour of the failure's elaboration.
        EXPECT_EQ(zudynlib_load("/nonexistent/x.so", RTLD_NOW, &status), nullptr);
        EXPECT_EQ(status.code, -52005);
        EXPECT_EQ(jsonz_findMember(status.jsonText(), "warning"), nullptr);
        EXPECT_NE(jsonz_findMember(status.jsonText(), "zudynlib_debug"), nullptr);
    }
    {
        SCOPED_TRACE("no status");
        EXPECT_EQ(zudynlib_load("/nonexistent/x.so", RTLD_NOW, nullptr), nullptr);
        EXPECT_EQ(zudynlib_symbol(nullptr, "x", nullptr), nullptr);
        EXPECT_EQ(zudynlib_close(nullptr), 0);
    }
}

// Holds the one entry the AutoLib test binds, typed with the signature the test gives
// get_relocated_dir.
struct BindingTable {
    int (*getRelocatedDir)(const char*, char*, int) = nullptr;
};

TEST(AutoLib, ClosesItsLibraryWhenItGoes)
{
    zuerr::Status status;
    {
        zudynlib::AutoLibWithInterface<BindingTable> holder;
        ASSERT_TRUE(holder.load(ZU_LOADABLE_LIBRARY, RTLD_NOW, &status));
        // holder-> reaches the BindingTable, and bind stores the looked-up address in the member
        // passed by reference.
        EXPECT_TRUE(holder.bind(holder->getRelocatedDir, "get_relocated_dir", &status));
        EXPECT_NE(holder.getInterface().getRelocatedDir, nullptr);
        // RTLD_NOLOAD succeeds only for a library that is already resident, and like any
        // successful dlopen it adds a reference.
        EXPECT_NE(dlopen(ZU_LOADABLE_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr);
        dlclose(holder.handle()); // drop the reference the probe took
    }
    EXPECT_EQ(status.code, 0);
    // A null result here means the holder's destructor released its last reference and the library
    // was unloaded.
    EXPECT_EQ(dlopen(ZU_LOADABLE_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr);

    // Loading again into the same holder hands back the same address with a second
    // reference; the holder must not keep the library loaded after it goes.
    {
        zudynlib::AutoLib reloaded;
        ASSERT_TRUE(reloaded.load(ZU_LOADABLE_LIBRARY, RTLD_NOW, &status));
        ASSERT_TRUE(reloaded.load(ZU_LOADABLE_LIBRARY, RTLD_NOW, &status));
    }
    EXPECT_EQ(dlopen(ZU_LOADABLE_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr);

    zudynlib::AutoLib failed;
    // The status still holds code 0 from the loads above, so this failure is recorded.
    EXPECT_FALSE(failed.load("/nonexistent/x.so", RTLD_NOW, &status));
    EXPECT_FALSE(failed.isLoaded());
    EXPECT_EQ(status.code, -52005);
}

} // namespace
