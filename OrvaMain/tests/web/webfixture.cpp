/*
 * Serves the test pages, the channel script and imitated sign-ins from a local server, and records
 * Qt's log messages. The constructor registers the routes and then starts the server; the request
 * queries read what the server has recorded since. Each sign-in raises a counter, from which
 * loginCookie() rebuilds the latest cookie value. Log recording begins with the first clearLog(),
 * so logLines() has nothing to return before that.
 */
#include "OrvaMain/tests/web/webfixture.h"

#include "TestKit/closedport.h"
#include "TestKit/fixturereply.h"

#include <QDir>
#include <QFile>
#include <mutex>

namespace {

// One state for the whole process, because Qt's message handler is a plain function with no object
// to hold it. Messages can come from several threads, so the lines are guarded by the mutex.
struct LogState {
    std::mutex mutex;
    QStringList lines;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

LogState &logState()
{
    // Made on first use; the language makes this initialisation safe between threads.
    static LogState state;
    return state;
}

// Keeps every line and passes it on, so that the test framework still sees warnings.
void recordLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Copied under the lock but called after its release. If the earlier handler logged something
    // itself, recordLine() would run again and block on a mutex its own thread holds.
    QtMessageHandler previous;
    {
        std::lock_guard<std::mutex> lock(logState().mutex);
        logState().lines.append(message);
        previous = logState().previous;
    }
    if (previous)
        previous(type, context, message);
}

QByteArray resource(const QString &path)
{
    QFile file(path);
    // A resource that cannot be opened gives the same empty bytes as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

WebFixture::WebFixture(QObject *parent)
    : QObject(parent), m_server(std::make_unique<testkit::FixtureServer>())
{
    const QByteArray html = "text/html; charset=utf-8";
    const QDir pages(QStringLiteral(ORVA_WEB_PAGES_DIR));
    // Each page is served under its file name, so "a.html" is found at "/a.html". The content is
    // read once here; later changes to the file are not seen by this fixture.
    for (const QString &name : pages.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(pages.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the fixture page %s", qPrintable(name));
        m_server->on("GET", "/" + name.toUtf8(), testkit::FixtureReply::text(200, file.readAll(), html));
    }
    // A page that takes its time, for loads that are stopped before they end.
    m_server->on("GET", "/slow.html",
                 testkit::FixtureReply::text(200, "<html><head><title>slow</title></head></html>", html).withDelay(3000));
    // Pages of another origin cannot read the engine's own copy of the channel script.
    m_server->on("GET", "/qwebchannel.js",
                 testkit::FixtureReply::text(200, resource(QStringLiteral(":/qtwebchannel/qwebchannel.js")),
                                             "application/javascript"));
    // Like the routes above, these are registered before start(), so no request can arrive ahead
    // of its route.
    serveSignIns();
    if (!m_server->start())
        qFatal("the fixture server did not start");
    m_closedOrigin = QStringLiteral("http://127.0.0.1:%1").arg(testkit::closedPort());
}

WebFixture::~WebFixture()
{
    // Only when the recorder was installed: otherwise "previous" is null, and passing null would
    // replace the current handler with Qt's default.
    if (logState().installed)
        qInstallMessageHandler(logState().previous);
}

// Each sign-in address sets two cookies and redirects to its return page at once, so no login form
// is involved.
void WebFixture::serveSignIns()
{
    const struct
    {
        const char *path;
        const char *returnPage;
    } routes[] = {
        {"/openapi/v2/user/oauth/qq", "/passport/ssologin.html"},
        {"/openapi/v2/user/oauth/sina", "/passport/ssologin.html"},
        {"/openapi/v2/user/oauth/weChat", "/OauthClientWeixin/callback.do?code=dev"},
    };
    for (const auto &route : routes) {
        // Copied into the handler, which is called long after the route table has gone out of
        // scope.
        const QByteArray returnPage = route.returnPage;
        m_server->on("GET", route.path, [this, returnPage](const testkit::RecordedRequest &) {
            // The number rises with each sign-in through any of the three routes: the first value
            // ends in 1, the next in 2. A test can thus tell a new sign-in's cookie from an old
            // one.
            const QByteArray value = "vc-7Hn2-" + QByteArray::number(++m_signIns);
            testkit::FixtureReply reply = testkit::FixtureReply::redirect(302, returnPage);
            reply.withHeader("Set-Cookie", "userSeqId=10001; Path=/; HttpOnly")
                .withHeader("Set-Cookie", "verifycode=" + value + "; Path=/; HttpOnly");
            return reply;
        });
    }
    const QByteArray page = "<html><head><title>returned</title></head><body>signed in</body></html>";
    // The callback is registered without the query that the weChat route's return address carries.
    for (const char *path : {"/passport/ssologin.html", "/OauthClientWeixin/callback.do"})
        m_server->on("GET", path, testkit::FixtureReply::text(200, page, "text/html; charset=utf-8"));
}

// Before the first sign-in this ends in 0, a value that no reply has set.
QString WebFixture::loginCookie() const
{
    return QStringLiteral("vc-7Hn2-%1").arg(m_signIns.load());
}

QString WebFixture::lastHeader(const QString &path, const QString &name) const
{
    // Searched from the newest request back. The first match ends the search, so an older
    // request's header is not used even if the newest lacks it.
    for (int i = m_server->requestCount() - 1; i >= 0; --i) {
        const testkit::RecordedRequest request = m_server->request(i);
        if (QString::fromUtf8(request.path) == path)
            return QString::fromUtf8(request.header(name.toUtf8()));
    }
    return QString();
}

QString WebFixture::origin() const
{
    return m_server->baseUrl();
}

QString WebFixture::localhostOrigin() const
{
    return QStringLiteral("http://localhost:%1").arg(m_server->port());
}

QString WebFixture::url(const QString &pathAndQuery) const
{
    return m_server->url(pathAndQuery);
}

int WebFixture::requestCount(const QString &path) const
{
    // Counts exact path matches over all requests the server has recorded.
    int count = 0;
    for (int i = 0; i < m_server->requestCount(); ++i) {
        if (QString::fromUtf8(m_server->request(i).path) == path)
            ++count;
    }
    return count;
}

void WebFixture::clearLog()
{
    // Put in front of the test framework's own handler, which it installs when the run starts.
    if (!logState().installed) {
        // Done once only: a second installation would return recordLine() itself as the previous
        // handler, and it would then call itself without end.
        QtMessageHandler previous = qInstallMessageHandler(recordLine);
        std::lock_guard<std::mutex> lock(logState().mutex);
        logState().previous = previous;
        logState().installed = true;
    }
    // The lock above ended with its block, so taking the mutex again here does not block.
    std::lock_guard<std::mutex> lock(logState().mutex);
    logState().lines.clear();
}

QStringList WebFixture::logLines() const
{
    std::lock_guard<std::mutex> lock(logState().mutex);
    // The copy is made under the lock, so the caller can go through it while new messages are
    // recorded.
    return logState().lines;
}
