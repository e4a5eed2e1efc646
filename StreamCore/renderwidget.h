#pragma once

#include "StreamCore/streamcore_global.h"

#include <QWidget>

// A plain host for a video widget; the engine itself never makes one.
class STREAMCORE_EXPORT RenderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RenderWidget(QWidget *parent = nullptr);
    ~RenderWidget() override;

    // Gives the widget a zero-margin grid layout.
    void Init();
    // Puts `widget` in cell (0, 0) of that layout.
    void addWidget(QWidget *widget);
};
