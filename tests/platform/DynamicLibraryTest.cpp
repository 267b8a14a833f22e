// Run-time libraries: loading by name, symbols, the already-loaded query and the owning
// handle object.
#include "platform/TDynamicLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The C math library: always installed, and not linked into the test program by name.
const char16_t* const kMathLibrary = u"libm.so.6";

// Runs the handle object through its states: before Load it reports not loaded and GetSymbol gives
// null instead of failing; afterwards real entry points can be called.
TEST(DynamicLibraryTest, LoadsAndFindsSymbols) {
    TDynamicLibrary library;
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.GetSymbol(u"cos"), nullptr);
    ASSERT_TRUE(library.Load(kMathLibrary));

    bool found = false;
    auto cosine = reinterpret_cast<double (*)(double)>(library.GetSymbol(u"cos", &found));
    ASSERT_TRUE(found);
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_NE(library.GetSymbol(u"sin"), nullptr);

    // Preset to true, so the check below proves that a failed lookup writes false itself.
    found = true;
    EXPECT_EQ(library.GetSymbol(u"qel_no_such_entry_point", &found), nullptr);
    EXPECT_FALSE(found);
}

TEST(DynamicLibraryTest, MissingLibraryIsAnOrdinaryOutcome) {
    TDynamicLibrary library;
    EXPECT_FALSE(library.Load(u"libqel-no-such-service.so"));
    EXPECT_FALSE(library.IsLoaded());
    // Starts non-null, so the null check below proves that a failed load clears the caller's
    // handle.
    DynamicLibraryHandle handle = reinterpret_cast<void*>(1);
    EXPECT_FALSE(LoadDynamicLibraryChecked(handle, u"libqel-no-such-service.so", 2));
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(LoadDynamicLibrary(u"", 2), nullptr);
    EXPECT_EQ(GetDynamicSymbol(nullptr, u"cos"), nullptr);
    EXPECT_FALSE(FreeDynamicLibrary(nullptr));
}

TEST(DynamicLibraryTest, AlreadyLoadedQueryDoesNotLoad) {
    // The flag takes the place of the plain 2 used for real loads.
    EXPECT_EQ(LoadDynamicLibrary(u"libqel-not-loaded.so", kDynamicLibraryAlreadyLoaded), nullptr);
    DynamicLibraryHandle loaded = LoadDynamicLibrary(kMathLibrary, 2);
    ASSERT_NE(loaded, nullptr);
    DynamicLibraryHandle again = LoadDynamicLibrary(kMathLibrary, kDynamicLibraryAlreadyLoaded);
    EXPECT_EQ(again, loaded);
    // The query returned the same handle as the load, yet each of the two calls is paired with its
    // own free, and both frees succeed.
    EXPECT_TRUE(FreeDynamicLibrary(again));
    EXPECT_TRUE(FreeDynamicLibrary(loaded));
}

TEST(DynamicLibraryTest, CanonicalNameAppendsTheSuffix) {
    EXPECT_EQ(TDynamicLibrary::CanonicalName(u"libsteam_api"), u"libsteam_api.so");
    // The suffix is added without looking for one already there, so callers pass the bare name.
    EXPECT_EQ(TDynamicLibrary::CanonicalName(u"libx.so"), u"libx.so.so");
}

} // namespace
