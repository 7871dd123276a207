#pragma once

#include "journeys/AccessibleNode.h"

#include <QProcess>

namespace nimbral::test {

// A running program's accessibility tree, read and driven over AT-SPI by a helper script, as a
// screen reader would: controls are found by role and name, never by widget pointers.
class AccessibleTree {
public:
    // Starts the accessibility bus, ready for a program started after it.
    AccessibleTree();
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree&) = delete;
    AccessibleTree& operator=(const AccessibleTree&) = delete;

    // Every showing node of the program's windows, in tree order, and with `closedMenus` the items
    // of the menu bar's menus; empty while the bus does not answer.
    QList<AccessibleNode> nodes(bool closedMenus = false);
    // The `occurrence`th node of the role and name, waited for up to `timeoutMs`; menu items are
    // looked for in closed menus too.
    std::optional<AccessibleNode> waitFor(const QString& role, const QString& name, int occurrence = 0,
                                          int timeoutMs = 10000);
    // The same among what shows only: an item of an open popup menu, not its closed namesake in
    // the menu bar.
    std::optional<AccessibleNode> waitForShowing(const QString& role, const QString& name, int occurrence = 0,
                                                 int timeoutMs = 10000);
    // The node at `path` as it is now, when there is one; cheaper than a walk of the whole tree.
    std::optional<AccessibleNode> node(const QList<int>& path);
    // Performs the node's action of that name, or its first; whether the program took it.
    bool act(const AccessibleNode& node, const QString& action = {});
    bool focus(const AccessibleNode& node);
    // Where the text node's character at `offset` lies on the screen.
    QRect characterBox(const AccessibleNode& node, int offset);
    // The program whose tree is read.
    void setProgram(qint64 pid) { m_pid = pid; }

private:
    std::optional<AccessibleNode> waitAmong(bool closedMenus, const QString& role, const QString& name,
                                            int occurrence, int timeoutMs);
    QJsonObject ask(QJsonObject request);
    QJsonObject readLine();

    QProcess m_driver;
    qint64 m_pid = 0;
};

// The nodes of the role (any, when empty) and name among `nodes`.
QList<AccessibleNode> matching(const QList<AccessibleNode>& nodes, const QString& role, const QString& name);

} // namespace nimbral::test
