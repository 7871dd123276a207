#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace nimbral {

class NoteStore;

// What the editor column shows with no note selected: a prompt and a button per kind of note.
class EmptyStateView : public QWidget {
    Q_OBJECT

public:
    explicit EmptyStateView(NoteStore& store, QWidget* parent = nullptr);

protected:
    // The symbol and the buttons' style are made from the look, which can change after creation.
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QLabel* m_symbol;
    QList<QToolButton*> m_buttons;
};

} // namespace nimbral
