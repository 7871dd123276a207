#pragma once

#include <QWidget>

namespace nimbral {

// The 92-point space at the start of the leftmost column's header, kept free for the window's
// buttons; the root view moves the buttons into whichever column leads.
class LeadingSpace : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 92;

    explicit LeadingSpace(QWidget* parent = nullptr);

    // Shows or hides the space, taking `buttons` (which may be null) into it while shown.
    void setLeading(bool leading, QWidget* buttons);
};

} // namespace nimbral
