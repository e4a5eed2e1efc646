#include "WidgetKit/comdialog.h"

#include "WidgetKit/comimage.h"
#include "WidgetKit/comimagebutton.h"
#include "WidgetKit/companel.h"
#include "WidgetKit/comtext.h"
#include "WidgetKit/widgetkit.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariant>

const char *ComDialog::fontFamily()
{
    return "Noto Sans CJK SC";
}

ComDialog::ComDialog(const QString &title, const QString &iconPath, QWidget *parent)
    : QDialog(parent), m_title(title), m_iconPath(iconPath)
{
    initStyle();
    setWindowTitle(title);
}

void ComDialog::initStyle()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(MainFrame_dialog_color));
    setPalette(palette);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("*{font-family:\"%1\";font-size:18px;font-weight:bolder;}")
                      .arg(QLatin1String(fontFamily())));
    // The dialog type stays: without it a dialog with a parent becomes a child widget drawn
    // inside that parent instead of a window of its own.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMoveWindow(false);
    setResizeWindow(false);
}

void ComDialog::initUI()
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(1, 1, 1, 1);
    m_mainLayout->setSpacing(0);

    auto *titleBar = new ComPanel(this);
    titleBar->setFixedHeight(38);
    titleBar->setColor(QColor(Dialog_titlebar_color));
    auto *barLayout = new QHBoxLayout(titleBar);
    barLayout->setContentsMargins(20, 0, 10, 0);

    auto *icon = new ComImage(titleBar);
    if (m_iconPath.isEmpty())
        icon->hide();
    else
        icon->setImage(m_iconPath);
    barLayout->addWidget(icon);

    m_titleLabel = new ComText(m_title, titleBar);
    m_titleLabel->setTextColor(QColor(Dialog_titlebar_text_color));
    m_titleLabel->setBackgroundColor(QColor(Dialog_titlebar_color));
    barLayout->addWidget(m_titleLabel);
    barLayout->addStretch();

    auto *close = new ComImageButton(titleBar);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setNormalImage(QStringLiteral(":/images/common/close_n.png"));
    close->setHoverImage(QStringLiteral(":/images/common/close_h.png"));
    close->setPressImage(QStringLiteral(":/images/common/close_p.png"));
    connect(close, &QPushButton::clicked, this, &ComDialog::closeDlg);
    barLayout->addWidget(close);

    m_mainLayout->addWidget(titleBar);
}

void ComDialog::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        QPainterPath outline;
        outline.moveTo(0, 0);
        outline.lineTo(width(), 0);
        outline.lineTo(width() - 1, height() - 1);
        outline.lineTo(0, height() - 1);
        outline.closeSubpath();
        painter.setPen(QColor(Dialog_titlebar_color));
        painter.drawPath(outline);
    }
    QDialog::paintEvent(event);
}

void ComDialog::setTitle(const QString &title)
{
    m_title = title;
    setWindowTitle(title);
    if (m_titleLabel)
        m_titleLabel->setText(title);
}

void ComDialog::setMoveWindow(bool canMove)
{
    setProperty("CanMove", canMove);
}

void ComDialog::setResizeWindow(bool canResize)
{
    setProperty("CanResize", canResize);
}
