#pragma once

#include "OrvaMain/tests/faketaskhub.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <memory>

class CookieWatch;
class OrvaMainViewModelDao;
class OrvaUserCenterModel;
class QQmlContext;
class QQmlEngine;
class QQuickItem;

// The real user-center model over a fake task hub, for the cases that need its own behaviour
// (the outside login): components made through create() see it as "uc_server", every other
// context object stays a stand-in. The outside sign-in rows, the WeChat passport row and the
// return address point at the web fixture.
class RealUserCenter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)

public:
    // `origin`: the fixture's; the return address lies there.
    explicit RealUserCenter(const QString &origin, QObject *parent = nullptr);
    ~RealUserCenter() override;

    void setEngine(QQmlEngine *engine) { m_engine = engine; }
    QObject *model() const;

    // Makes the component in a context whose "uc_server" is the real model, under `parentItem`.
    Q_INVOKABLE QObject *create(const QUrl &file, QQuickItem *parentItem, const QVariantMap &properties = {});
    // Destroys what create() made.
    Q_INVOKABLE void destroyCreated();

    // The commands the model sent, in order: {"cmd": id, "params": {key: text}}.
    Q_INVOKABLE QVariantList sent() const;
    Q_INVOKABLE void clearSent();

    // The three sign-in rows on another origin.
    Q_INVOKABLE void routeSignInAt(const QString &origin);

    // "name=value@domain" of the cookies of the "private" or the "default" profile.
    Q_INVOKABLE QStringList cookies(const QString &profile) const;

private:
    struct Made
    {
        QPointer<QObject> object;
        QPointer<QQmlContext> context;
    };

    FakeTaskHub m_hub;
    std::unique_ptr<OrvaMainViewModelDao> m_factory;
    OrvaUserCenterModel *m_model = nullptr;
    CookieWatch *m_private = nullptr;
    CookieWatch *m_default = nullptr;
    QQmlEngine *m_engine = nullptr;
    QList<Made> m_made;
};
