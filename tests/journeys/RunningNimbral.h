#pragma once

#include "app/NimbralProcess.h"
#include "journeys/AccessibleTree.h"
#include "journeys/Person.h"
#include "model/Note.h"

#include <QImage>
#include <memory>
#include <stdexcept>

namespace nimbral::test {

// The real program on the X server of the test, with a home of its own, the session bus and its
// accessibility bus, and a desktop whose link opener and mailer only write down what they are asked.
// A control the journey needs and cannot find fails the test by its role and name.
class RunningNimbral {
public:
    RunningNimbral();

    // Starts the program on `notes` (or on a fresh data folder) and waits for its window.
    void start(const QList<Note>& notes = {});
    // Starts the program on a fresh data folder and clicks into the new note's text.
    void startWriting();

    NimbralProcess& process() { return m_process; }
    AccessibleTree& tree() { return *m_tree; }
    Person& person() { return m_person; }

    // The showing control of the role and name, waited for; throws when it does not come.
    AccessibleNode control(const QString& role, const QString& name, int occurrence = 0);
    // The control once it has stopped moving: columns slide in and out, notes scroll.
    AccessibleNode still(const QString& role, const QString& name, int occurrence = 0);
    // Clicks the middle of the showing control of the role and name; gives the control.
    AccessibleNode click(const QString& role, const QString& name, int occurrence = 0);
    // The notes file as the program last saved it.
    QList<Note> savedNotes() const;
    // Waits until the saved notes satisfy `condition`; whether they came to.
    bool waitForNotes(const std::function<bool(const QList<Note>&)>& condition, int timeoutMs = 10000) const;
    // The screen's pixels inside `area`.
    static QImage screenshot(const QRect& area);
    // The links the desktop was asked to open and the mails it was asked to write, in order.
    QStringList openedLinks() const;

private:
    NimbralProcess m_process;
    std::unique_ptr<AccessibleTree> m_tree;
    Person m_person;
};

// A control a journey needs is missing: the test stops with its description.
struct MissingControl : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace nimbral::test
