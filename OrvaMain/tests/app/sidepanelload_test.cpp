/*
 * Loads the player's side panel and switches it between view kinds, first with matching data and
 * then with a folder that holds no views. A panel is told its kind through initLoaderSource, after
 * which the playlist model's signal brings the tab-view data, so the view is requested before its
 * data arrives. Both tests judge the result by the panel's properties and by the captured log.
 */
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"
#include "OrvaMain/tests/app/appfixture.h"
#include "TestKit/logcapture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <memory>

namespace {

using SidePanelLoad = apptest::WindowTest;

// Returns a finished panel owned by the caller, or null when the file yields no visual item. The
// parent set here is the visual one and does not take over ownership.
std::unique_ptr<QQuickItem> makePanel(QQmlEngine *engine, QQuickItem *parent)
{
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/playerviewmodule/PlayerListInfoManager.qml")));
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded here and callers stop on the null result.
    EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
    QObject *object = component.beginCreate(engine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    // The cast also gives null when creation itself failed; deleting a null pointer does nothing,
    // so one branch serves both cases.
    if (!item) {
        delete object;
        return nullptr;
    }
    // The parent is set before creation completes, so bindings and completion handlers that look
    // at it find it in place.
    item->setParentItem(parent);
    component.completeCreate();
    return std::unique_ptr<QQuickItem>(item);
}

// Each view, loaded by the side panel in the program's own engine with its real
// models and fed its tab-view data, shows without a QML warning.
TEST_F(SidePanelLoad, ViewsShowWithoutQmlWarnings)
{
    OrvaViewManager *w = makeWindow();
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    OrvaPlayListAdvertModel *playList = factory->createPlayListAdvertModel();
    const QString page = QStringLiteral(R"({"data":{"list":[{"guid":"g1","title":"A"}]}})");
    // What the three parameters hold depends on the kind: kind 16 takes an item id first and its
    // JSON second, while kind 8 takes two JSON texts and a channel id. Kind 2 appears twice
    // because setKind selects between two variants.
    const struct
    {
        int kind;
        const char *setKind;
        QString param1;
        QString param2;
        QString param3;
    } cases[] = {
        {1, "", QStringLiteral(R"({"title":"V","brief":"B"})"), page, {}},
        {2, "0", QStringLiteral(R"({"data":{"id":"S","title":"S","total":"1","list":[{"guid":"e1"}]}})"), page, page},
        {2, "1", QStringLiteral(R"({"data":{"id":"C","title":"C","total":"1","list":[{"guid":"c1"}]}})"), page, page},
        {29, "", QStringLiteral(R"({"code":200,"data":{"title":"T","videoList":[{"guid":"u1"}]}})"), {}, {}},
        {20, "", QStringLiteral(R"({"data":[{"guid":"m1","vduration":61}]})"),
         QStringLiteral(R"({"data":{"mediaName":"M","mediaId":"M1","besubscribed":"1"}})"), QStringLiteral("M1")},
        {8, "", QStringLiteral(R"({"channelName":"C","vipFlag":"0"})"),
         QStringLiteral(R"({"list":[{"name":"N","img":"","vsid":"vs"}]})"), QStringLiteral("cctv1")},
        {16, "", QStringLiteral("item1"),
         QStringLiteral(R"({"data":{"base":{"title":"T","summary":"S"},"live":[],"tabs":[{"name":"B","type":"brief"}]}})"),
         {}},
        {38, "",
         QStringLiteral(R"({"id":"m","gameStatus":3,"startTime":"2024-01-01 10:00:00","liveList":[],"videoList":[],)"
                        R"("tabList":[]})"),
         {}, {}},
    };
    for (const auto &c : cases) {
        // Log and panel are new for each case, so neither warnings nor a view left from the
        // previous kind can affect the next.
        LogCapture log;
        std::unique_ptr<QQuickItem> panel = makePanel(w->view()->engine(), root);
        ASSERT_NE(panel, nullptr);
        QMetaObject::invokeMethod(panel.get(), "initLoaderSource", Q_ARG(QVariant, c.kind),
                                  Q_ARG(QVariant, QString::fromLatin1(c.setKind)), Q_ARG(QVariant, false));
        emit playList->sigSetPlayerTabViewData(c.kind, c.param1, c.param2, c.param3, QStringLiteral("AD"));
        QCoreApplication::processEvents();
        // An item counts as visible in Qt Quick only if its ancestors are too, so this also
        // depends on the root item.
        EXPECT_TRUE(panel->isVisible()) << "kind " << c.kind;
        const QStringList qmlLines = log.lines().filter(QStringLiteral("qrc:/qml/"));
        EXPECT_TRUE(qmlLines.isEmpty()) << "kind " << c.kind << ": " << qmlLines.join('\n').toStdString();
    }
}

// A kind whose view file is missing leaves the panel empty with one log line and no warning.
TEST_F(SidePanelLoad, KindWithoutItsViewLogsOnce)
{
    OrvaViewManager *w = makeWindow();
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    std::unique_ptr<QQuickItem> panel = makePanel(w->view()->engine(), root);
    ASSERT_NE(panel, nullptr);
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The folder is redirected before a kind is chosen, so the lookups below go to an existing but
    // empty directory.
    panel->setProperty("viewFolder", QUrl::fromLocalFile(empty.path()).toString());
    // One panel serves the four kinds in turn, while the log restarts for each, so the single line
    // is counted per kind.
    for (int kind : {1, 8, 16, 38}) {
        LogCapture log;
        QMetaObject::invokeMethod(panel.get(), "initLoaderSource", Q_ARG(QVariant, kind), Q_ARG(QVariant, QString()),
                                  Q_ARG(QVariant, false));
        // A property that holds no object converts to a null pointer, which is how an empty panel
        // reads.
        EXPECT_EQ(panel->property("item").value<QObject *>(), nullptr) << "kind " << kind;
        const QStringList lines = log.lines().filter(QStringLiteral("[PlayerView]"));
        EXPECT_EQ(lines.size(), 1) << "kind " << kind << ": " << log.lines().join('\n').toStdString();
        // The views would now come from a local folder, so a filter on qrc:/qml/ could miss their
        // warnings; the "QML " text is searched for instead.
        EXPECT_TRUE(log.lines().filter(QStringLiteral("QML ")).isEmpty()) << log.lines().join('\n').toStdString();
    }
}

} // namespace
