#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <functional>

namespace nimbral {

// One call of the desktop portal whose answer comes later as the Response signal of a request
// object. The request listens on the object path the portal will use before the call is made, so
// a quick answer cannot be missed, and deletes itself once answered or once the call fails.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    // response 0 is success; a failed call answers 2 with empty results.
    using Answer = std::function<void(uint response, const QVariantMap& results)>;

    static void call(QDBusConnection bus, const QString& method, QVariantList arguments, QVariantMap options,
                     Answer answer);

private slots:
    void respond(uint response, const QVariantMap& results);

private:
    PortalRequest(QDBusConnection bus, QString path, Answer answer);
    void finish(uint response, const QVariantMap& results);

    QDBusConnection m_bus;
    QString m_path;
    Answer m_answer;
};

} // namespace nimbral
