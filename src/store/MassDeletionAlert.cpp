#include "store/MassDeletionAlert.h"

namespace nimbral {

Alert massDeletionAlert(qsizetype count, qsizetype total, std::function<void()> deleteThem,
                        std::function<void()> keepThem) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = QStringLiteral("Delete %1 of your %2 notes?").arg(count).arg(total);
    alert.informativeText = QStringLiteral(
        "Your synced folder no longer holds them: another computer deleted them, or its files were "
        "damaged. If you keep them, they are saved back to the synced folder.");
    alert.buttons = {{QStringLiteral("Keep them"), std::move(keepThem)},
                     {QStringLiteral("Delete them here too"), std::move(deleteThem)}};
    alert.cancelButton = 0;
    return alert;
}

} // namespace nimbral
