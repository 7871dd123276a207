#include "platform/AutostartEntry.h"

#include "base/BuildInfo.h"
#include "platform/AtomicFile.h"
#include "platform/FolderHandle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace nimbral {

namespace {

QString configHome() {
    const QString set = qEnvironmentVariable("XDG_CONFIG_HOME");
    return set.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : set;
}

// An Exec argument in double quotes, with the characters the desktop entry format reserves inside
// quotes escaped, so a path with spaces or quotes starts the right program and nothing else.
QString quotedArgument(const QString& argument) {
    QString escaped;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') escaped += u'\\';
        escaped += c;
    }
    // The format escapes a backslash once more for the string value, and a field code's percent sign
    // is doubled.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("%%"));
    return u'"' + escaped + u'"';
}

} // namespace

AutostartEntry AutostartEntry::forUser(const QString& program) {
    return AutostartEntry(configHome() + QStringLiteral("/autostart/nimbral.desktop"), program);
}

AutostartEntry::AutostartEntry(QString path, QString program)
    : m_path(std::move(path))
    , m_program(std::move(program)) {}

bool AutostartEntry::isEnabled() const {
    const std::optional<QByteArray> bytes = AtomicFile::read(m_path);
    if (!bytes) return false;
    static const QRegularExpression hidden(QStringLiteral("^Hidden\\s*=\\s*true\\s*$"),
                                           QRegularExpression::MultilineOption);
    return !hidden.match(QString::fromUtf8(*bytes)).hasMatch();
}

std::optional<QString> AutostartEntry::setEnabled(bool on) const {
    if (!on) {
        QFile file(m_path);
        if (!file.exists() || file.remove()) return std::nullopt;
        return file.errorString();
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!FolderHandle::makePath(folder))
        return QCoreApplication::translate("AutostartEntry", "Couldn't make the folder %1.").arg(folder);
    return AtomicFile::write(m_path, contents());
}

QByteArray AutostartEntry::contents() const {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Nimbral\n"
                          "Comment=Notes in a floating window\n"
                          "Exec=%1 --login-launch\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "Categories=Office;\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quotedArgument(m_program), QString::fromUtf8(BuildInfo::appId))
        .toUtf8();
}

} // namespace nimbral
