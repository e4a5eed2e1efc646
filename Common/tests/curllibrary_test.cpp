#include "Common/nettool/curllibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(CurlLibrary, OpensOnlyALibraryWithEveryEntryPoint)
{
    const struct
    {
        QByteArray fileName;
        bool loaded;
        const char *error;
    } cases[] = {
        {CurlLibrary::defaultFileName(), true, ""},
        {"liborva-nothing-here.so.4", false, "libcurl could not be opened: liborva-nothing-here.so.4"},
        {"libz.so.1", false, "libz.so.1 is not a usable libcurl: it has no curl_global_init"},
    };
    for (const auto &c : cases) {
        const CurlLibrary library(c.fileName);
        EXPECT_EQ(library.isLoaded(), c.loaded) << c.fileName.constData();
        EXPECT_TRUE(library.errorString().contains(QLatin1String(c.error))) << library.errorString().toStdString();
        EXPECT_EQ(library.entryPoints().curl_easy_init != nullptr, c.loaded) << c.fileName.constData();
        EXPECT_EQ(library.entryPoints().curl_free != nullptr, c.loaded) << c.fileName.constData();
    }
}

} // namespace
