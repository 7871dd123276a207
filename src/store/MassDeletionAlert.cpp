/*
 * Builds the warning asked before a pull removes notes here: a question with the count and total,
 * the reason, and two buttons that run the given callbacks.
 */
#include "store/MassDeletionAlert.h"

#include <QCoreApplication>

namespace nimbral {

Alert massDeletionAlert(qsizetype count, qsizetype total, std::function<void()> deleteThem,
                        std::function<void()> keepThem) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message =
        QCoreApplication::translate("MassDeletionAlert", "Delete %1 of your %2 notes?").arg(count).arg(total);
    alert.informativeText = QCoreApplication::translate(
        "MassDeletionAlert",
        "Your synced folder no longer holds them: another computer deleted them, or its files were "
        "damaged. If you keep them, they are saved back to the synced folder.");
    alert.buttons = {
        {QCoreApplication::translate("MassDeletionAlert", "Keep them"), std::move(keepThem)},
        {QCoreApplication::translate("MassDeletionAlert", "Delete them here too"), std::move(deleteThem)}};
    // Index 0 is the first button above, "Keep them", so cancelling runs keepThem; swapping the
    // buttons would make Escape delete.
    alert.cancelButton = 0;
    return alert;
}

} // namespace nimbral
