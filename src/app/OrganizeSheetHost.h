#pragma once

#include "organizeview/OrganizeSheet.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace nimbral {

class NoteStore;

// Shows the organize sheet over the main window while the store asks for it, and clears the
// store's request when the sheet closes.
class OrganizeSheetHost : public QObject {
    Q_OBJECT
public:
    OrganizeSheetHost(NoteStore& store, QWidget* window, QObject* parent = nullptr);
    ~OrganizeSheetHost() override;

    // The sheet while it is shown, or null.
    OrganizeSheet* sheet() const { return m_sheet; }

private:
    void follow();

    NoteStore& m_store;
    QPointer<QWidget> m_window;
    QPointer<OrganizeSheet> m_sheet;
};

} // namespace nimbral
