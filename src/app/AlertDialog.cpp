/*
 * Turns an Alert into a modal QMessageBox and reports which button was chosen. Each alert button
 * becomes a push button, with the first one as the default. The cancel button gets the reject role
 * and the Escape key.
 */
#include "app/AlertDialog.h"

#include "app/MainWindow.h"
#include "viewstyle/TextColors.h"

#include <QMessageBox>
#include <QPushButton>

namespace nimbral::AlertDialog {

qsizetype present(const Alert& alert, QWidget* parent) {
    QMessageBox box(parent);
    // A dialog is a window, which inherits no palette: over the main window it wears the look of the
    // window's content.
    if (auto* window = qobject_cast<MainWindow*>(parent); window && window->content())
        box.setPalette(TextColors::solid(window->content()->palette()));
    box.setIcon(alert.style == Alert::Style::warning ? QMessageBox::Warning : QMessageBox::Information);
    box.setText(alert.message);
    box.setInformativeText(alert.informativeText);
    QList<QPushButton*> buttons;
    for (qsizetype i = 0; i < alert.buttons.size(); ++i) {
        // A cancelButton of -1, or any other index outside the list, gives every button the accept
        // role.
        const auto role = i == alert.cancelButton ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons.append(box.addButton(alert.buttons[i].title, role));
    }
    if (!buttons.isEmpty()) box.setDefaultButton(buttons.first());
    if (alert.cancelButton >= 0 && alert.cancelButton < buttons.size())
        box.setEscapeButton(buttons[alert.cancelButton]);
    box.exec();
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    // When the box reports no listed button, indexOf yields -1 and the alert's own cancel index is
    // returned instead.
    return chosen >= 0 ? chosen : alert.cancelButton;
}

} // namespace nimbral::AlertDialog
