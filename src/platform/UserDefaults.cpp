/*
 * Keeps preferences in a sorted map loaded from one JSON object at construction and on reload, and
 * writes the whole map back after each change made through set or remove. Parsing keeps only
 * members whose values decode to one of the five Value types; byte arrays are stored as an object
 * with a base64 member. A file that fails to parse is moved aside with a .bad suffix and the map
 * starts empty. Saving makes the folder when needed, replaces the file through AtomicFile::write
 * and logs any failure.
 */
#include "platform/UserDefaults.h"

#include "base/Base64.h"
#include "base/JsonWriter.h"
#include "base/SystemLog.h"
#include "platform/AtomicFile.h"
#include "platform/FolderHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <simdjson.h>

namespace nimbral {
namespace {

QString configHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Maps a JSON value onto a Value alternative; null, arrays, integers beyond the signed 64-bit
// range and objects without a decodable base64 string give nothing, so those members are dropped.
std::optional<UserDefaults::Value> decodeValue(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    switch (element.type()) {
    case element_type::BOOL:
        return UserDefaults::Value(bool(element.get_bool()));
    case element_type::INT64:
        // Whole numbers stay qint64 and numbers with a fraction or exponent become double, so a
        // reader must ask for the matching type.
        return UserDefaults::Value(qint64(int64_t(element.get_int64())));
    case element_type::DOUBLE:
        return UserDefaults::Value(double(element.get_double()));
    case element_type::STRING: {
        const std::string_view text = element.get_string();
        return UserDefaults::Value(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    case element_type::OBJECT: {
        std::string_view encoded;
        // Other members of such an object are ignored.
        if (element["base64"].get(encoded) != simdjson::SUCCESS) return std::nullopt;
        if (auto bytes = Base64::decode(encoded)) return UserDefaults::Value(*bytes);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QString UserDefaults::userFile() {
    return configHome() + QStringLiteral("/Nimbral/defaults.json");
}

UserDefaults::UserDefaults(QString filePath)
    : m_path(std::move(filePath)) {
    // Loads at once, so a new object already reflects the file.
    reload();
}

std::optional<UserDefaults::Value> UserDefaults::value(const QString& key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}

void UserDefaults::set(const QString& key, Value value) {
    const auto found = m_values.find(key);
    // An equal value is not written again.
    if (found != m_values.end() && found->second == value) return;
    m_values.insert_or_assign(key, std::move(value));
    save();
}

void UserDefaults::remove(const QString& key) {
    // Removing an absent key writes nothing.
    if (m_values.erase(key) > 0) save();
}

void UserDefaults::restore(const QString& key, const std::optional<Value>& value) {
    if (value)
        set(key, *value);
    else
        remove(key);
}

void UserDefaults::reload() {
    // Cleared first, so a missing or unreadable file leaves the map empty.
    m_values.clear();
    const std::optional<QByteArray> bytes = AtomicFile::read(m_path);
    if (!bytes) return;
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    // false tells simdjson not to copy the buffer, so it parses the bytes in place and relies on
    // padding after them; get(object) also fails when the top-level value is not an object.
    const auto error = parser.parse(bytes->constData(), size_t(bytes->size()), false).get(object);
    if (error) {
        // Kept aside rather than overwritten, so a hand-edited file is not lost.
        const QString aside = m_path + QStringLiteral(".bad");
        // QFile::rename refuses to overwrite, so an earlier .bad file is removed first.
        QFile::remove(aside);
        QFile::rename(m_path, aside);
        SystemLog::write(QStringLiteral("preferences could not be read (%1); kept as %2")
                             .arg(QString::fromUtf8(simdjson::error_message(error)), aside));
        return;
    }
    // Rejected members are skipped; a key given twice keeps its last value.
    for (auto [key, element] : object) {
        if (auto value = decodeValue(element))
            m_values.insert_or_assign(QString::fromUtf8(key.data(), qsizetype(key.size())),
                                      std::move(*value));
    }
}

void UserDefaults::save() const {
    QByteArray out;
    JsonWriter json(out);
    json.raw('{');
    bool first = true;
    // Keys come out in the map's sorted order, so the same map always gives the same bytes.
    for (const auto& [key, value] : m_values) {
        if (!first) json.raw(',');
        first = false;
        json.string(key);
        json.raw(':');
        std::visit(
            [&json](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    json.boolean(v);
                else if constexpr (std::is_same_v<T, qint64>)
                    json.integer(v);
                else if constexpr (std::is_same_v<T, double>)
                    json.doubleNumber(v);
                else if constexpr (std::is_same_v<T, QString>)
                    json.string(v);
                else {
                    // The byte array, the only alternative left, goes out in the same base64
                    // object form decodeValue reads back.
                    json.raw("{\"base64\":");
                    json.base64(v);
                    json.raw('}');
                }
            },
            value);
    }
    json.raw('}');
    // The folder may be missing on first save; the result is not checked, as a missing folder
    // shows up as a write error.
    FolderHandle::makePath(QFileInfo(m_path).absolutePath());
    // A failed save is only logged: the value stays set in memory.
    if (const auto error = AtomicFile::write(m_path, out))
        SystemLog::write(QStringLiteral("preferences could not be saved: ") + *error);
}

} // namespace nimbral
