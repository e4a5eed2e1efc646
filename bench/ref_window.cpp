// The reference of the start-up benchmark: the least Qt Quick + WebEngine window, a main window
// holding a Qt Quick view with one rectangle the size of the program's main scene. It carries
// the same start-up probe as the program's host.
#include <QApplication>
#include <QMainWindow>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QtWebEngine/qtwebengineglobal.h>

int main(int argc, char **argv)
{
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    QMainWindow window;
    auto *view = new QQuickView;
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/refscene.qml")));
    window.setCentralWidget(QWidget::createWindowContainer(view, &window));
    window.resize(1300, 700);
    window.show();
    return app.exec();
}
