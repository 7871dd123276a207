/*
 * Mirrors the store's showOrganize flag with one organize sheet. follow runs at construction and
 * on each change of the flag: it opens a sheet when asked and rejects it when not, and the sheet's
 * closing clears the flag.
 */
#include "app/OrganizeSheetHost.h"

#include "organizeview/OrganizeSheet.h"
#include "store/NoteStore.h"

namespace nimbral {

OrganizeSheetHost::OrganizeSheetHost(NoteStore& store, QWidget* window, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_window(window) {
    connect(&store, &NoteStore::showOrganizeChanged, this, &OrganizeSheetHost::follow);
    follow();
}

OrganizeSheetHost::~OrganizeSheetHost() {
    delete m_sheet;
}

void OrganizeSheetHost::follow() {
    if (!m_store.showOrganize()) {
        // Closing stops a run that is under way.
        if (m_sheet) m_sheet->reject();
        return;
    }
    if (m_sheet) return;
    m_sheet = new OrganizeSheet(m_store, LanguageModelServer::fromEnvironment(), m_window);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sheet, &QDialog::finished, this, [this] {
        // The pointer is cleared before the flag is reset, so the follow that setShowOrganize may
        // set off finds no sheet to reject a second time.
        m_sheet.clear(); // already closing
        m_store.setShowOrganize(false);
    });
    m_sheet->open();
}

} // namespace nimbral
