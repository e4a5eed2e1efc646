#pragma once

#include "WidgetKit/widgetkit_global.h"

#include <QDialog>
#include <QString>

class ComText;
class QVBoxLayout;

// A frameless dialog with a painted title bar, border and close button.
class WIDGETKIT_EXPORT ComDialog : public QDialog
{
    Q_OBJECT

public:
    // The font family of every dialog's text.
    static const char *fontFamily();

    ComDialog(const QString &title, const QString &iconPath, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setMoveWindow(bool canMove);
    void setResizeWindow(bool canResize);

signals:
    void closeDlg();

protected:
    // Builds the title bar; a subclass that wants one runs it and adds its content below.
    virtual void initUI();
    virtual void initStyle();
    void paintEvent(QPaintEvent *event) override;

    QVBoxLayout *m_mainLayout = nullptr;
    ComText *m_titleLabel = nullptr;
    QString m_title;
    QString m_iconPath;
};
