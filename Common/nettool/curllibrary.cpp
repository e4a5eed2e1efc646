#include "Common/nettool/curllibrary.h"

#include "Common/loader/locallibrary.h"
#include "Common/trace/playtrace.h"

CurlLibrary::CurlLibrary(const QByteArray &fileName)
{
    playtrace::mark("libcurl open", fileName.constData());
    m_library = std::make_unique<loader::LocalLibrary>(fileName);
    if (!m_library->isOpen()) {
        m_error = QStringLiteral("libcurl could not be opened: %1").arg(m_library->errorString());
        return;
    }
    EntryPoints found;
#define ORVA_CURL_TAKE(name) m_library->take(#name, found.name);
    ORVA_CURL_ENTRY_POINTS(ORVA_CURL_TAKE)
#undef ORVA_CURL_TAKE
    if (!m_library->missing().isEmpty()) {
        m_error = QStringLiteral("%1 is not a usable libcurl: it has no %2")
                      .arg(QString::fromLocal8Bit(fileName), QString::fromLatin1(m_library->missing()));
        m_library->close();
        return;
    }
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
