#include "WidgetKit/cmessagebox.h"

#include "WidgetKit/compaintbutton.h"
#include "WidgetKit/comtext.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {

CMessageBox::DesktopSize &desktopSizeSource()
{
    static CMessageBox::DesktopSize source;
    return source;
}

QSize desktopSize()
{
    if (desktopSizeSource())
        return desktopSizeSource()();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

CMessageBox::CMessageBox(const QString &title, const QString &text, BOXBUTTONSTYLE style,
                         QWidget *parent)
    : ComDialog(title, QString(), parent)
{
    initUI();

    auto *message = new ComText(text, this);
    message->setBackgroundColor(Qt::white);
    message->setFixedSize(width() - 2, 90);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    m_mainLayout->addWidget(message);

    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    auto *ok = new ComPaintButton(QStringLiteral("确定"), this);
    ok->setFixedSize(80, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    if (style == OkCancel) {
        buttons->addStretch();
        auto *cancel = new ComPaintButton(QStringLiteral("取消"), this);
        cancel->setFixedSize(80, 28);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel);
    }
    buttons->addStretch();

    m_mainLayout->addStretch();
    m_mainLayout->addLayout(buttons);
    m_mainLayout->addStretch();
}

void CMessageBox::initUI()
{
    setFixedSize(320, 180);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setMoveWindow(true);
    ComDialog::initUI();
    connect(this, &ComDialog::closeDlg, this, &CMessageBox::on_close);
}

void CMessageBox::on_close()
{
    // The title bar's close button counts as confirmation.
    close();
    accept();
}

void CMessageBox::setDesktopSize(DesktopSize desktopSize)
{
    desktopSizeSource() = std::move(desktopSize);
}

int CMessageBox::run(const QString &title, const QString &text, BOXBUTTONSTYLE style, QWidget *parent)
{
    CMessageBox box(title, text, style, parent);
    if (!parent) {
        const QSize desktop = desktopSize();
        box.move(desktop.width() / 2 - box.width() / 2, desktop.height() / 2 - box.height() / 2);
    }
    return box.exec() == QDialog::Accepted ? 0 : 1;
}

int CMessageBox::warning(const QString &title, const QString &text, BOXBUTTONSTYLE style, QWidget *parent)
{
    return run(title, text, style, parent);
}

int CMessageBox::info(const QString &title, const QString &text, BOXBUTTONSTYLE style, QWidget *parent)
{
    return run(title, text, style, parent);
}

int CMessageBox::error(const QString &title, const QString &text, BOXBUTTONSTYLE style, QWidget *parent)
{
    return run(title, text, style, parent);
}
