// The reference of the start-up benchmark: the least Qt Quick + WebEngine window, a main window
// holding a Qt Quick view with one rectangle the size of the program's main scene. It carries
// the same start-up probe as the program's host, and marks the same steps of its start in the
// play trace.
#include "Common/trace/playtrace.h"

#include <QApplication>
#include <QMainWindow>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QtWebEngine/qtwebengineglobal.h>

int main(int argc, char **argv)
{
    playtrace::mark("start", "main");
    QtWebEngine::initialize();
    playtrace::mark("start", "web engine set up");
    QApplication app(argc, argv);
    playtrace::mark("start", "application object made");
    QMainWindow window;
    auto *view = new QQuickView;
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    playtrace::mark("start", "main scene loads");
    view->setSource(QUrl(QStringLiteral("qrc:/refscene.qml")));
    playtrace::mark("start", "main scene loaded");
    window.setCentralWidget(QWidget::createWindowContainer(view, &window));
    window.resize(1300, 700);
    window.show();
    playtrace::mark("start", "shown");
    return app.exec();
}
