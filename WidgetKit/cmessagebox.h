#pragma once

#include "WidgetKit/comdialog.h"

#include <QSize>
#include <functional>

// A modal message box with OK, or OK and Cancel, on the frameless dialog.
class WIDGETKIT_EXPORT CMessageBox : public ComDialog
{
    Q_OBJECT

public:
    enum BOXBUTTONSTYLE { OkOnly = 0, OkCancel = 1 };
    using DesktopSize = std::function<QSize()>;

    CMessageBox(const QString &title, const QString &text, BOXBUTTONSTYLE style,
                QWidget *parent = nullptr);

    // 0 when the box ended accepted (OK or the title bar's close button), 1 otherwise.
    static int warning(const QString &title, const QString &text, BOXBUTTONSTYLE style,
                       QWidget *parent = nullptr);
    static int info(const QString &title, const QString &text, BOXBUTTONSTYLE style,
                    QWidget *parent = nullptr);
    static int error(const QString &title, const QString &text, BOXBUTTONSTYLE style,
                     QWidget *parent = nullptr);

    // Where a parentless box reads the desktop size; an empty function restores the screen's.
    static void setDesktopSize(DesktopSize desktopSize);

public slots:
    void on_close();

protected:
    void initUI() override;

private:
    static int run(const QString &title, const QString &text, BOXBUTTONSTYLE style, QWidget *parent);
};
