/*
 * Runs the accessibility helper script under python3 as a child process and talks to it one
 * compact JSON line per request and one line per reply, in strict turn. Each request carries the
 * pid given to setProgram, which is 0 until it is called. Searches poll full tree dumps through
 * waitUntil. Single-node requests (node, act, focus, extents) address a node by its path of child
 * indices.
 */
#include "journeys/AccessibleTree.h"

#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace nimbral::test {
namespace {

QJsonArray pathOf(const QList<int>& indices) {
    QJsonArray path;
    for (const int index : indices)
        path.append(index);
    return path;
}

QJsonArray pathOf(const AccessibleNode& node) {
    return pathOf(node.path);
}

} // namespace

AccessibleTree::AccessibleTree() {
    // Only the script's stderr is forwarded to the test's stderr, so its stdout carries nothing
    // but replies.
    m_driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_driver.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(JOURNEYS_DIR "/accessible-tree.py")});
    // Consumes the script's first line before any request is sent, so each later reply pairs with
    // its own request.
    readLine();
}

AccessibleTree::~AccessibleTree() {
    // Closing the script's input ends its loop. If it has not ended after 5 s, it is killed and
    // reaped.
    m_driver.closeWriteChannel();
    if (!m_driver.waitForFinished(5000)) {
        m_driver.kill();
        m_driver.waitForFinished();
    }
}

QJsonObject AccessibleTree::ask(QJsonObject request) {
    request.insert(QStringLiteral("pid"), m_pid);
    m_driver.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    return readLine();
}

QJsonObject AccessibleTree::readLine() {
    // Waits in 60 s steps until a whole line has arrived. A script that stays silent yields an
    // error object, which callers then read as no nodes, a false "ok" or a null box.
    while (!m_driver.canReadLine())
        if (!m_driver.waitForReadyRead(60000))
            return {{QStringLiteral("error"), QStringLiteral("no answer")}};
    // A line that is not a JSON object parses to an empty object.
    const QJsonObject reply = QJsonDocument::fromJson(m_driver.readLine()).object();
    if (reply.contains(QStringLiteral("error")))
        std::fprintf(stderr, "accessibility tree: %s\n",
                     qPrintable(reply[QStringLiteral("error")].toString()));
    return reply;
}

QList<AccessibleNode> AccessibleTree::nodes(bool closedMenus) {
    QList<AccessibleNode> found;
    const QJsonObject request{{QStringLiteral("cmd"), QStringLiteral("dump")},
                              {QStringLiteral("menus"), closedMenus}};
    for (const QJsonValue& node : ask(request)[QStringLiteral("nodes")].toArray())
        found.append(AccessibleNode::fromJson(node.toObject()));
    return found;
}

std::optional<AccessibleNode> AccessibleTree::waitFor(const QString& role, const QString& name,
                                                      int occurrence, int timeoutMs) {
    // Menu items are sought with the closed menus included, so an item of the menu bar is found
    // without opening its menu.
    return waitAmong(role == QLatin1String("menu item"), role, name, occurrence, timeoutMs);
}

std::optional<AccessibleNode> AccessibleTree::waitForShowing(const QString& role, const QString& name,
                                                             int occurrence, int timeoutMs) {
    return waitAmong(false, role, name, occurrence, timeoutMs);
}

std::optional<AccessibleNode> AccessibleTree::waitAmong(bool closedMenus, const QString& role,
                                                        const QString& name, int occurrence, int timeoutMs) {
    std::optional<AccessibleNode> found;
    waitUntil(
        [&] {
            // Each poll dumps the whole tree anew. The occurrence is zero-based: occurrence 1
            // needs at least two matches and takes the second. Once a match is found, found stays
            // set and the wait ends.
            const QList<AccessibleNode> all = matching(nodes(closedMenus), role, name);
            if (all.size() > occurrence) found = all[occurrence];
            return found.has_value();
        },
        timeoutMs);
    return found;
}

std::optional<AccessibleNode> AccessibleTree::node(const QList<int>& path) {
    const QJsonValue found = ask({{QStringLiteral("cmd"), QStringLiteral("node")},
                                  {QStringLiteral("path"), pathOf(path)}})[QStringLiteral("node")];
    // A reply without a "node" object, such as for a path that no longer exists, gives no node.
    if (!found.isObject()) return std::nullopt;
    return AccessibleNode::fromJson(found.toObject());
}

bool AccessibleTree::act(const AccessibleNode& node, const QString& action) {
    return ask({{QStringLiteral("cmd"), QStringLiteral("act")},
                {QStringLiteral("path"), pathOf(node)},
                {QStringLiteral("action"), action}})[QStringLiteral("ok")]
        .toBool();
}

bool AccessibleTree::focus(const AccessibleNode& node) {
    return ask({{QStringLiteral("cmd"), QStringLiteral("focus")},
                {QStringLiteral("path"), pathOf(node)}})[QStringLiteral("ok")]
        .toBool();
}

QRect AccessibleTree::characterBox(const AccessibleNode& node, int offset) {
    return AccessibleNode::rectFromJson(ask({{QStringLiteral("cmd"), QStringLiteral("extents")},
                                             {QStringLiteral("path"), pathOf(node)},
                                             {QStringLiteral("offset"), offset}})[QStringLiteral("box")]);
}

QList<AccessibleNode> matching(const QList<AccessibleNode>& nodes, const QString& role, const QString& name) {
    QList<AccessibleNode> found;
    for (const AccessibleNode& node : nodes)
        if ((role.isEmpty() || node.role == role) && node.name == name) found.append(node);
    return found;
}

} // namespace nimbral::test
