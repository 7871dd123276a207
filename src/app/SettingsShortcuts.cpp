#include "app/SettingsShortcuts.h"

#include "hotkeys/HotKeyCenter.h"

namespace nimbral::SettingsShortcuts {

ShortcutStatus status(const HotKeyCenter& center, const std::vector<quint32>& ids, bool waylandSession) {
    const auto failed = [&](quint32 id) {
        return center.registration(id) == HotKeyCenter::Registration::failed;
    };
    ShortcutStatus status;
    // One line per registration, except the last, which stands for the two opacity shortcuts.
    for (size_t i = 0; i < ids.size(); ++i) {
        const qsizetype row = std::min<qsizetype>(qsizetype(i), status.rows.size() - 1);
        status.rows[row].inUse = status.rows[row].inUse || failed(ids[i]);
    }
    status.needsDesktopBinding =
        waylandSession && !ids.empty() && std::all_of(ids.cbegin(), ids.cend(), failed);
    return status;
}

} // namespace nimbral::SettingsShortcuts
