#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace nimbral {

class IconButton;
class NoteStore;

// A magnifying glass, a field bound to the store's search and, while there is a query, a button
// that clears it.
class SearchField : public QWidget {
    Q_OBJECT

public:
    explicit SearchField(NoteStore& store, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }

protected:
    // The glass is drawn from the icon theme of the current look, which can change after creation.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showQuery();
    void showGlass();

    NoteStore& m_store;
    QLabel* m_glass;
    QLineEdit* m_field;
    IconButton* m_clear;
};

} // namespace nimbral
