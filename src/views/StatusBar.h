#pragma once

#include "store/NoteChange.h"

#include <QWidget>

class QLabel;

namespace nimbral {

class NoteStore;

// One line under the editor: the selected note's counts and when it was last edited.
class StatusBar : public QWidget {
    Q_OBJECT

public:
    explicit StatusBar(NoteStore& store, QWidget* parent = nullptr);

    QString infoText() const;
    QString editedText() const;

private:
    void refresh();
    void followChange(const NoteChange& change);

    NoteStore& m_store;
    QLabel* m_info;
    QLabel* m_edited;
};

} // namespace nimbral
