#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <variant>

namespace nimbral {

// Typed preferences kept as one JSON object, rewritten atomically on every change. Each value
// keeps its type across a round trip, so a reader asking for another type gets nothing and falls
// back to its default. Used from the main thread only.
class UserDefaults {
public:
    using Value = std::variant<bool, qint64, double, QString, QByteArray>;

    // Where the user's defaults live: $XDG_CONFIG_HOME/Nimbral/defaults.json (~/.config when unset).
    static QString userFile();

    explicit UserDefaults(QString filePath);

    std::optional<Value> value(const QString& key) const;
    bool contains(const QString& key) const { return m_values.contains(key); }

    // The stored value when it has type T; nothing when it is absent or of another type.
    template <class T> std::optional<T> get(const QString& key) const {
        const auto found = m_values.find(key);
        if (found == m_values.end()) return std::nullopt;
        if (const T* typed = std::get_if<T>(&found->second)) return *typed;
        return std::nullopt;
    }

    void set(const QString& key, Value value);
    void remove(const QString& key);
    // Puts a remembered value back as it was: an absent one is removed.
    void restore(const QString& key, const std::optional<Value>& value);

    // Reads the file again, dropping what is in memory.
    void reload();
    const QString& filePath() const { return m_path; }

private:
    void save() const;

    QString m_path;
    std::map<QString, Value> m_values; // sorted, so the file is written in a stable order
};

} // namespace nimbral
