/*
 * Drives the catalogue page through a root list and one opened folder by emitting the library
 * model's signals with JSON replies, and watches the commands the page sends through the hub. Rows
 * are found by object name in the visual tree. The order matters: the page must exist before the
 * root data comes, and the folder's row must exist before it can be toggled. The log is read last,
 * so it covers the whole exchange.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/orvavideolibrarymodel.h"
#include "OrvaMain/tests/app/appfixture.h"
#include "TestKit/logcapture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

namespace {

using LibraryPage = apptest::WindowTest;

// Rows are made by repeaters, so they are visual children only.
QQuickItem *findItem(QQuickItem *from, const QString &name)
{
    // The search goes depth first and tests the starting item before its children, so the first
    // match in child order wins; a name found nowhere gives null.
    if (from->objectName() == name)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The catalogue page in the program's own engine with its real models: a root list and an
// opened folder go through without a QML warning, and the children's membership flags reach
// the media data model.
TEST_F(LibraryPage, LoadsAndOpensAFolderWithoutQmlWarnings)
{
    OrvaViewManager *w = makeWindow();
    QQmlEngine *engine = w->view()->engine();
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    OrvaVideoLibraryModel *library = factory->createVideolibraryModel();

    LogCapture log;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/videolibary/OrvaVideolibary.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> page(component.beginCreate(engine->rootContext()));
    ASSERT_NE(page, nullptr);
    auto *pageItem = qobject_cast<QQuickItem *>(page.get());
    ASSERT_NE(pageItem, nullptr);
    pageItem->setParentItem(root);
    component.completeCreate();
    ASSERT_EQ(hub.sentOf(cmd::LoadCatalogList).size(), 1u) << "the root is asked for at creation";

    // The reply is emitted straight from the model. The vid "F1" becomes part of the row's object
    // name, treeRow_F1, which is how the next lookup finds it.
    emit library->sigSetMediaLibRootData("1", "加载成功！",
                                         R"([{"vid":"F1","haschildren":1,"firetype":2,"catalogname":"栏目"}])");
    auto *row = findItem(pageItem, QStringLiteral("treeRow_F1"));
    ASSERT_NE(row, nullptr);
    QVariant node = row->property("node");
    QObject *nodeObject = node.value<QObject *>();
    ASSERT_NE(nodeObject, nullptr);
    QMetaObject::invokeMethod(nodeObject, "toggle");
    // One request after the toggle shows that opening a folder asks for its children once.
    ASSERT_EQ(hub.sentOf(cmd::LoadCatalogSecondList).size(), 1u);
    // The two raw strings join into one JSON array, and "F1" names the folder that receives the
    // children. c1 is a channel with vipFlag 2, the value read back from the media data model
    // below; c2 should get a row of its own.
    emit library->sigSetMediaLibNodeData(
            "1", "加载成功！", "F1",
            R"([{"vid":"c1","haschildren":0,"firetype":0,"title":"一套","vipFlag":2,"flower":1},)"
            R"({"vid":"c2","haschildren":0,"firetype":2,"catalogname":"节目"}])");
    QCoreApplication::processEvents();
    EXPECT_NE(findItem(pageItem, QStringLiteral("treeRow_c2")), nullptr);
    EXPECT_EQ(factory->createComMediaDataModel()->getChannelVipFlag(QStringLiteral("c1")), 2);
    const QStringList qmlLines = log.lines().filter(QStringLiteral("qrc:/qml/"));
    EXPECT_TRUE(qmlLines.isEmpty()) << qmlLines.join('\n').toStdString();
}

} // namespace
