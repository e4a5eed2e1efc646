#include "Common/nettool/curllibrary.h"

#include "Common/loader/locallibrary.h"
#include "Common/trace/playtrace.h"

CurlLibrary::CurlLibrary(const QByteArray &fileName)
{
    playtrace::mark("libcurl open", fileName.constData());
    EntryPoints found;
    m_library = loader::openLocalLibrary(
        fileName, "libcurl",
        [&found](loader::LocalLibrary &library) {
#define ORVA_CURL_TAKE(name) library.take(#name, found.name);
            ORVA_CURL_ENTRY_POINTS(ORVA_CURL_TAKE)
#undef ORVA_CURL_TAKE
        },
        &m_error);
    if (!m_error.isEmpty())
        return;
    const CURLcode setUp = found.curl_global_init(CURL_GLOBAL_ALL);
    if (setUp != CURLE_OK) {
        m_error = QStringLiteral("libcurl could not be set up: %1")
                      .arg(QString::fromLocal8Bit(found.curl_easy_strerror(setUp)));
        m_library->close();
        return;
    }
    m_entryPoints = found;
    m_loaded = true;
    playtrace::mark("libcurl opened");
}

CurlLibrary::~CurlLibrary()
{
    if (m_loaded)
        m_entryPoints.curl_global_cleanup();
}

const CurlLibrary &CurlLibrary::process()
{
    // Never destroyed: see the declaration.
    static const CurlLibrary *const library = new CurlLibrary(defaultFileName());
    return *library;
}
