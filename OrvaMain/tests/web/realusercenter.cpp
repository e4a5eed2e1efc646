/*
 * Runs the real user-center model on a task hub that records commands, and lets QML tests build
 * components around it. The constructor stores the return address and the sign-in routes first,
 * then makes the model, then watches the cookies of its private profile and of the default one.
 * setEngine() must be called before create(). What create() makes is tracked through guarded
 * pointers, so destroyCreated() and the destructor can both work through the same list.
 */
#include "OrvaMain/tests/web/realusercenter.h"

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/tests/web/cookiewatch.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWebEngineProfile>
#include <QSettings>

namespace {

// Wraps the rows as {"data": {"main": ...}} before handing them over. A refusal ends the run,
// since the tests depend on these routes.
void configureMain(const QJsonObject &main)
{
    const QJsonObject root{{"data", QJsonObject{{"main", main}}}};
    if (!ComServerConfig::instance()->initServerConfig(QString::fromUtf8(QJsonDocument(root).toJson())))
        qFatal("the test main configuration was not taken");
}

} // namespace

// The factory gets the address of m_hub, so m_hub must stay declared before it: it is then built
// first and destroyed last.
RealUserCenter::RealUserCenter(const QString &origin, QObject *parent)
    : QObject(parent), m_factory(std::make_unique<OrvaMainViewModelDao>(&m_hub, nullptr))
{
    QSettings settings(ComConfig::instance()->getUserDataDir() + QStringLiteral("config/setting.ini"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("Service/oauth_backurl"), origin + QStringLiteral("/passport/ssologin.html"));
    // Writes the return address to the file before the model is made.
    settings.sync();
    configureMain({{"third_weixin_dialog_login", origin + QStringLiteral("/OauthClientWeixin/OAuthWeixinClientServlet.do")}});
    routeSignInAt(origin);

    // The order matters: the factory is initialised before it makes the model, and the first watch
    // needs the model's profile.
    m_factory->Init();
    m_model = m_factory->createUserCenterModel();
    m_private = new CookieWatch(m_model->privateWebProfile()->cookieStore(), this);
    m_default = new CookieWatch(QQuickWebEngineProfile::defaultProfile()->cookieStore(), this);
}

// The body runs before the members are destroyed, so the model's factory still exists while the
// views go. Pointers to objects already deleted are null, and deleting null does nothing.
RealUserCenter::~RealUserCenter()
{
    // The views first: they use the model's private profile.
    for (const Made &made : qAsConst(m_made)) {
        delete made.object.data();
        delete made.context.data();
    }
}

QObject *RealUserCenter::model() const
{
    return m_model;
}

// Returns null without an engine or when the component cannot be made. Creation is split in two so
// that the properties and the visual parent are set before completeCreate() finishes the object.
QObject *RealUserCenter::create(const QUrl &file, QQuickItem *parentItem, const QVariantMap &properties)
{
    if (!m_engine)
        return nullptr;
    auto *context = new QQmlContext(m_engine->rootContext());
    // Set on a child context, this hides the root's "uc_server" for this component only.
    context->setContextProperty(QStringLiteral("uc_server"), m_model);
    QQmlComponent component(m_engine, file);
    QObject *object = component.beginCreate(context);
    if (!object) {
        qWarning().noquote() << "cannot make" << file.toString() << component.errorString();
        delete context;
        return nullptr;
    }
    component.setInitialProperties(object, properties);
    if (auto *item = qobject_cast<QQuickItem *>(object))
        item->setParentItem(parentItem);
    component.completeCreate();
    // Without this the QML engine could garbage-collect an object handed to script. Deleting it is
    // thus left to this class.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    m_made.append({object, context});
    return object;
}

void RealUserCenter::destroyCreated()
{
    // Deletion waits for the event loop, so script still running in a view can finish. A second
    // call skips entries whose pointers have become null.
    for (const Made &made : qAsConst(m_made)) {
        if (made.object)
            made.object->deleteLater();
        if (made.context)
            made.context->deleteLater();
    }
    // Kept: the destructor frees what the event loop has not yet.
}

QVariantList RealUserCenter::sent() const
{
    QVariantList commands;
    for (const FakeTaskHub::Sent &each : m_hub.sent) {
        QVariantMap params;
        // Values become text, so a number 5 is reported as "5".
        for (const auto &param : each.params)
            params.insert(QString::fromStdString(param.first), QString::fromStdString(param.second.convert<std::string>()));
        commands << QVariantMap{{"cmd", static_cast<int>(each.cmd)}, {"params", params}};
    }
    return commands;
}

void RealUserCenter::clearSent()
{
    m_hub.sent.clear();
}

// The paths must match those that WebFixture::serveSignIns() answers; only the origin changes.
void RealUserCenter::routeSignInAt(const QString &origin)
{
    configureMain({
        {"user_center_qq_login", origin + QStringLiteral("/openapi/v2/user/oauth/qq")},
        {"user_center_sina_weibo_login", origin + QStringLiteral("/openapi/v2/user/oauth/sina")},
        {"user_center_weixin_login", origin + QStringLiteral("/openapi/v2/user/oauth/weChat")},
    });
}

QStringList RealUserCenter::cookies(const QString &profile) const
{
    // Any name other than "private" gives the default profile's cookies.
    return (profile == QLatin1String("private") ? m_private : m_default)->cookies();
}
