#pragma once

#include "OrvaMain/qmlmodel/ad/adbase.h"

// The start-page advert: caches its picture on disk before the start page shows it, and hands
// the media data model the picture, the click address and the impression events. The start
// page runs the reports itself.
class AdStartPage : public AdBase
{
    Q_OBJECT

public:
    explicit AdStartPage(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);

    void ShowAd() override {}
    void HiddenAd() override {}
    void CloseAd() override {}

    // Empties the folder, depth first, keeping the folders; makes it when it is missing.
    // Links are removed, never followed.
    static void delFiles(const QString &folder);
    // The cache file name of a picture address: the last segment of its path.
    static QString cacheFileName(const QString &pictureUrl);

    // The start page takes its advert as text only; the other form stays the base's.
    using AdBase::slotSetAdvertData;

public slots:
    void slotSetAdvertData(const std::string &text) override;
};
