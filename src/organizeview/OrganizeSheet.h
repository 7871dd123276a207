/*
 * Declares the dialog's model state and its widgets. The scope, hint and folder limit are its
 * inputs; the status, problem, proposed groups and undo record are optional results, each empty
 * until a step sets it. The flow's steps are public methods (run, stop, apply, undoApplied), so
 * they can be driven without clicking. The job and the availability check are held through
 * QPointer, so each reads as null once its object is destroyed. Every widget pointer starts as
 * nullptr and stays private behind the model accessors.
 */
#pragma once

#include "organize/LanguageModelServer.h"
#include "organize/OrganizeGroup.h"
#include "organizeview/OrganizeScope.h"
#include "organizeview/OrganizeUndo.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace nimbral {

class AvailabilityCheck;
class NoteStore;
class OrganizeJob;

// The dialog that sorts the open list's notes into proposed subfolders: ready (or blocked by a
// problem) → running with progress and Stop → the proposal, whose folder names can be edited →
// applied, with Undo → closed. Closing it during a run stops the run.
class OrganizeSheet : public QDialog {
    Q_OBJECT

public:
    // The store is kept by reference, so it must outlive the dialog. The server argument, when
    // left out, is taken from LanguageModelServer::fromEnvironment() at each construction.
    explicit OrganizeSheet(NoteStore& store,
                           LanguageModelServer server = LanguageModelServer::fromEnvironment(),
                           QWidget* parent = nullptr);
    ~OrganizeSheet() override;

    const OrganizeScope& scope() const { return m_scope; }
    const QString& hint() const { return m_hint; }
    int maxFolders() const { return m_maxFolders; }
    const std::optional<QString>& status() const { return m_status; }
    const std::optional<QString>& problem() const { return m_problem; }
    const std::optional<QList<OrganizeGroup>>& groups() const { return m_groups; }
    const std::optional<OrganizeUndo>& undo() const { return m_undo; }
    // Running lasts exactly as long as the job object lives, since the QPointer turns null when
    // the job is destroyed.
    bool isRunning() const { return !m_job.isNull(); }
    int placedCount() const;

    void run();
    void stop();
    void apply();
    void undoApplied();

    static QString movedText(const OrganizeUndo& undo, qsizetype groupCount, const QString& title);

protected:
    void done(int result) override;

private:
    void buildGroups();
    void fitGroups();
    void refresh();

    NoteStore& m_store;
    LanguageModelServer m_server;
    OrganizeScope m_scope;
    QString m_hint;
    // Starts at 8 and is the folder limit handed to a run.
    int m_maxFolders = 8;
    std::optional<QString> m_status;
    std::optional<QString> m_problem;
    std::optional<QList<OrganizeGroup>> m_groups;
    // Holds the moves and created folders of the last apply; it is empty until something is
    // applied.
    std::optional<OrganizeUndo> m_undo;
    QPointer<OrganizeJob> m_job;
    QPointer<AvailabilityCheck> m_check;

    QLineEdit* m_hintField = nullptr;
    QLabel* m_limitLabel = nullptr;
    QToolButton* m_fewer = nullptr;
    QToolButton* m_more = nullptr;
    QWidget* m_statusRow = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_problemLabel = nullptr;
    QWidget* m_groupsArea = nullptr;
    QVBoxLayout* m_groupRows = nullptr;
    QLabel* m_leftOver = nullptr;
    QLabel* m_noGroups = nullptr;
    QLabel* m_moved = nullptr;
    QPushButton* m_undoButton = nullptr;
    QPushButton* m_doneButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_tryAgainButton = nullptr;
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_organizeButton = nullptr;
};

} // namespace nimbral
