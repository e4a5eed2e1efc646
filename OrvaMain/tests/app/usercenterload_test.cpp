#include "OrvaMain/tests/app/appfixture.h"
#include "OrvaMain/tests/app/qmlload.h"

#include <QFontDatabase>
#include <QQuickView>

namespace {

using UserCenterLoad = apptest::WindowTest;

void loadUserCenter(OrvaViewManager *w)
{
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    apptest::expectLoadsWithoutQmlWarnings(w->view()->engine(), root, QStringLiteral("qrc:/qml/"), {
        {"main/OrvaUserCenter.qml", "switchPage", 4},
        {"usercenter/userdownload/KtUserCenterUserDownloadTabPage.qml", nullptr, {}},
    });
}

// Every font the application added, in the order it added them.
QStringList applicationFonts()
{
    QStringList families;
    for (int id = 0; !QFontDatabase::applicationFontFamilies(id).isEmpty(); ++id)
        families += QFontDatabase::applicationFontFamilies(id);
    return families;
}

// The user center switched to its download tab, and the tab on its own, made in
// the program's own engine with its real models: none may report a QML warning on the way.
TEST_F(UserCenterLoad, DownloadTabWithoutQmlWarnings)
{
    loadUserCenter(makeWindow());
}

// Its icons, in both icon fonts, add no font while the window's web views may be loading.
TEST_F(UserCenterLoad, ItsIconsUseOnlyTheFontsAddedAtStart)
{
    loadUserCenter(makeWindow());
    EXPECT_EQ(applicationFonts().join(QStringLiteral(", ")).toStdString(), "tgnicofont, FontAwesome");
}

} // namespace
