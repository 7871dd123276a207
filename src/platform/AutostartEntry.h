#pragma once

#include <QString>
#include <optional>

namespace nimbral {

// The desktop's start-at-login entry for the program: a desktop file in the XDG autostart folder
// whose command starts the program hidden. On means the file exists and is not marked hidden.
class AutostartEntry {
public:
    // $XDG_CONFIG_HOME/autostart/nimbral.desktop (~/.config when unset), starting `program`.
    static AutostartEntry forUser(const QString& program);

    AutostartEntry(QString path, QString program);

    const QString& path() const { return m_path; }
    bool isEnabled() const;
    // Writes or removes the entry; the error text when the folder or the file cannot be changed.
    std::optional<QString> setEnabled(bool on) const;

    // The entry's text, with the program path quoted for the Exec key.
    QByteArray contents() const;

private:
    QString m_path;
    QString m_program;
};

} // namespace nimbral
