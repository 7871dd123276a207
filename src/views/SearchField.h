#pragma once

#include <QWidget>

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

private:
    void showQuery();

    NoteStore& m_store;
    QLineEdit* m_field;
    IconButton* m_clear;
};

} // namespace nimbral
