/*
 * Installs three functions that show a text in a label, keep it drawn and remove it, all sharing
 * the one label owned by window().
 */
#include "OrvaMain/busywindow.h"

#include "Common/base/busynotice.h"

#include <QApplication>
#include <QLabel>
#include <memory>

namespace busywindow {

namespace {

std::unique_ptr<QLabel> &window()
{
    static std::unique_ptr<QLabel> label;
    return label;
}

// Paints without taking input or socket events: the work that shows it is still running.
void draw()
{
    // The excluded events are kept by Qt and delivered later, so a click cannot start other work
    // in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

} // namespace

void install()
{
    busynotice::setShower({[](const QString &text) {
                               auto label = std::make_unique<QLabel>(text);
                               label->setObjectName(QStringLiteral("busyNotice"));
                               label->setWindowTitle(QStringLiteral("Orva"));
                               label->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
                               label->setAlignment(Qt::AlignCenter);
                               label->setMargin(24);
                               label->show();
                               label->raise();
                               // Assigning here deletes a label still shown from an earlier
                               // notice.
                               window() = std::move(label);
                               draw();
                           },
                           draw, [] { window().reset(); }});
}

} // namespace busywindow
