/*
 * Tests zuerr::Exception, which carries a zuerr::Status and returns that status's elaboration text
 * from what, or an empty string when there is none. Constructing one from a Status copies the text
 * into a new buffer. Copying an Exception instead hands the buffer to the copy and leaves the
 * original with no text. throwIfStatusIsError throws for the error -3 but not for 3 or 0, and
 * leaves the record without a buffer in each case tested. During stack unwinding it only releases
 * the text and does not throw.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "support/zuerr/Exception.h"
#include "support/zuerr/GrowBudget.h"

namespace {

// The raise site the tests share; siteText is the elaboration it produces, with the members in
// order.
const zuerr::ErrorConstantSite site{{"src/e.cpp", 5, "zu4410api"}, "kError"};
const char* const siteText =
    R"({"error_constant":"kError","file":"src/e.cpp","line":5,"component":"zu4410api"})";

TEST(Exception, WhatIsTheElaborationOrEmpty) {
    const zuerr::Exception empty;
    EXPECT_STREQ(empty.what(), "");
    EXPECT_EQ(empty.status.code, 0);

    zuerr::Exception raised;
    ASSERT_TRUE(raised.status.setCodeWithConstant(-3, site));
    EXPECT_STREQ(raised.what(), siteText);
    const std::exception& asStd = raised;
    const zuerr::ExceptionBase& asBase = raised;
    // what returns the status buffer itself, not a copy, whichever base it is called through.
    EXPECT_EQ(asStd.what(), raised.status.text);
    EXPECT_EQ(asBase.what(), raised.status.text);
}

TEST(Exception, ConstructionFromAStatusCopiesIt) {
    zuerr::Status status;
    ASSERT_TRUE(status.setCodeWithConstant(-3, site));
    const zuerr::Exception error(status);
    EXPECT_EQ(error.status.code, -3);
    EXPECT_STREQ(error.what(), siteText);
    // The exception's text lives in a buffer of its own, and the source status keeps its own text.
    EXPECT_NE(error.status.text, status.text);
    EXPECT_STREQ(status.text, siteText);
}

TEST(Exception, CopyTakesTheTextOverAndBothFreeOnce) {
    zuerr::Exception original;
    ASSERT_TRUE(original.status.setCodeWithConstant(-3, site));
    const char* buffer = original.status.text;
    const zuerr::Exception copy(original);
    // The copy holds the very buffer the original had, so only one of the two frees it.
    EXPECT_EQ(copy.status.text, buffer);
    EXPECT_EQ(copy.status.code, -3);
    EXPECT_EQ(original.status.code, -3);
    EXPECT_EQ(original.status.text, nullptr);
    EXPECT_STREQ(original.what(), "");

    const zuerr::Exception zero;
    const zuerr::Exception zeroCopy(zero);
    EXPECT_EQ(zeroCopy.status.code, 0);
    EXPECT_EQ(zeroCopy.status.text, nullptr);
}

TEST(Exception, ThrownExceptionIsCaughtByEveryBase) {
    auto raise = [] {
        zuerr::Exception error;
        if (error.status.setCodeWithConstant(-3, site)) {
            ASSERT_NE(error.status.rootCursor(2), nullptr);
        }
        throw error;
    };
    // The same raise is caught through each of its three types in turn, and each handler sees the
    // elaboration intact.
    try {
        raise();
        FAIL() << "nothing thrown";
    } catch (const zuerr::Exception& e) {
        EXPECT_STREQ(e.what(), siteText);
    }
    try {
        raise();
    } catch (const zuerr::ExceptionBase& e) {
        EXPECT_EQ(e.status.code, -3);
        EXPECT_STREQ(e.what(), siteText);
    }
    try {
        raise();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), siteText);
    }
}

TEST(Exception, ThrowIfStatusIsErrorThrowsOnlyErrorsAndAlwaysReleasesTheText) {
    const struct {
        std::int32_t code;
        bool throws;
    } cases[] = {{-3, true}, {3, false}, {0, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        zuerr::Status record;
        if (test.code != 0) {
            ASSERT_TRUE(record.setCodeWithConstant(test.code, site));
        } else {
            ASSERT_NE(record.setJson(nullptr), nullptr);
        }
        bool thrown = false;
        try {
            zuerr::throwIfStatusIsError(record);
        } catch (const zuerr::Exception& e) {
            thrown = true;
            EXPECT_EQ(e.status.code, test.code);
            EXPECT_STREQ(e.what(), siteText);
        }
        EXPECT_EQ(thrown, test.throws);
        // The record loses its buffer whether or not anything was thrown.
        EXPECT_EQ(record.text, nullptr);
        EXPECT_EQ(record.capacity, 0u);
    }
}

TEST(Exception, ThrowIfStatusIsErrorCopiesTextOfAnotherAllocator) {
    // The record's buffer comes from GrowBudget::grow rather than the default callback, so the
    // exception gets a copy of the text.
    zuerr::Status record(&GrowBudget::grow);
    ASSERT_TRUE(record.setCodeWithConstant(-3, site));
    try {
        zuerr::throwIfStatusIsError(record);
        FAIL() << "nothing thrown";
    } catch (const zuerr::Exception& e) {
        EXPECT_STREQ(e.what(), siteText);
    }
    EXPECT_EQ(record.text, nullptr);
}

// A wrapper's status that goes out of scope while another exception propagates.
struct CallGuard {
    zuerr::Status& record;
    // noexcept(false) lets the destructor throw, and here it runs while the runtime_error unwinds.
    ~CallGuard() noexcept(false) { zuerr::throwIfStatusIsError(record); }
};

TEST(Exception, ThrowIfStatusIsErrorOnlyReleasesWhileUnwinding) {
    zuerr::Status record;
    try {
        CallGuard guard{record};
        ASSERT_TRUE(record.setCodeWithConstant(-3, site));
        throw std::runtime_error("first");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    // Throwing during unwinding would end the program, so the guard only released the record's
    // text and the first exception arrived unchanged.
    EXPECT_EQ(record.text, nullptr);
}

}  // namespace
