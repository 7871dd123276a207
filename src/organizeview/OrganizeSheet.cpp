/*
 * A modal dialog for one organize session: it asks on a worker whether the server can be used,
 * runs an OrganizeJob, shows the proposed groups with names that can be edited, applies them to
 * the store and can undo that. Its state is a few optionals and pointers (m_problem, m_check,
 * m_job, m_status, m_groups, m_undo); each handler changes them and calls refresh, which sets
 * every widget's visibility, text, enabled state and the default button from them. Organize waits
 * until the check answers, and a proposal is applied at most once per sheet.
 */
#include "organizeview/OrganizeSheet.h"

#include "organize/AvailabilityCheck.h"
#include "organize/LanguageModelTexts.h"
#include "organize/OrganizeJob.h"
#include "organizeview/OrganizeOperations.h"
#include "store/NoteStore.h"
#include "viewstyle/ViewText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace nimbral {

using ViewText::label;
using ViewText::secondary;
using ViewText::setColor;

namespace {

// The bounds of the folder-limit stepper.
constexpr int minimumFolders = 2;
constexpr int maximumFolders = 20;
QString tooFewNotes() {
    return QCoreApplication::translate("OrganizeSheet",
                                       "There need to be at least 2 notes directly in this folder.");
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    // Keeps a focused button from becoming the Enter default; refresh chooses the default itself.
    made->setAutoDefault(false);
    return made;
}

} // namespace

// The scope is read here so the description can name the note count and folder before any run.
OrganizeSheet::OrganizeSheet(NoteStore& store, LanguageModelServer server, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_server(std::move(server))
    , m_scope(organizeScope(store)) {
    setWindowTitle(QCoreApplication::translate("OrganizeSheet", "Organize by Content"));
    setModal(true);
    setFixedWidth(460);
    setFont(ViewText::sized(font(), 13));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    // The sheet resizes to what refresh shows, while its width stays 460.
    column->setSizeConstraint(QLayout::SetFixedSize);

    column->addWidget(label(QCoreApplication::translate("OrganizeSheet", "Organize by Content"),
                            ViewText::sized(font(), 17, QFont::Bold), this));
    // %3 is the privacy sentence, so the sheet says whether notes leave the computer before
    // anything is sent.
    QLabel* description =
        label(QCoreApplication::translate(
                  "OrganizeSheet", "Sorts the %1 notes in “%2” into subfolders by what they're about. %3")
                  .arg(m_scope.notes.size())
                  .arg(m_scope.title, LanguageModelTexts::privacy(m_server)),
              ViewText::sized(font(), 12), this, QStringLiteral("description"));
    description->setFixedWidth(420);
    setColor(description, secondary(palette()));
    column->addWidget(description);

    m_hintField = new QLineEdit(this);
    m_hintField->setObjectName(QStringLiteral("hint"));
    m_hintField->setPlaceholderText(QCoreApplication::translate(
        "OrganizeSheet", "How to group them (optional), e.g. by client or project"));
    // run reads m_hint, so the job gets the text as it was when Organize was pressed.
    connect(m_hintField, &QLineEdit::textChanged, this, [this](const QString& text) { m_hint = text; });
    column->addWidget(m_hintField);

    auto* stepper = new QHBoxLayout;
    m_limitLabel = label({}, font(), this, QStringLiteral("maxFolders"));
    stepper->addWidget(m_limitLabel);
    for (const int step : {-1, +1}) {
        auto* change = new QToolButton(this);
        change->setObjectName(step < 0 ? QStringLiteral("fewer") : QStringLiteral("more"));
        change->setText(step < 0 ? QStringLiteral("−") : QStringLiteral("+"));
        change->setFixedSize(24, 20);
        connect(change, &QToolButton::clicked, this, [this, step] {
            // Pressing + at 20 leaves 20; refresh also disables each button at its bound.
            m_maxFolders = std::clamp(m_maxFolders + step, minimumFolders, maximumFolders);
            refresh();
        });
        stepper->addWidget(change);
        (step < 0 ? m_fewer : m_more) = change;
    }
    stepper->addStretch();
    column->addLayout(stepper);

    m_statusRow = new QWidget(this);
    auto* statusLine = new QHBoxLayout(m_statusRow);
    statusLine->setContentsMargins(0, 0, 0, 0);
    statusLine->setSpacing(8);
    auto* spinner = new QProgressBar(m_statusRow);
    // A range of 0 to 0 makes the bar a busy indicator rather than a measure of progress.
    spinner->setRange(0, 0);
    spinner->setFixedSize(60, 8);
    spinner->setTextVisible(false);
    statusLine->addWidget(spinner);
    m_statusLabel = label({}, ViewText::sized(font(), 12), m_statusRow, QStringLiteral("status"));
    statusLine->addWidget(m_statusLabel, 1);
    column->addWidget(m_statusRow);

    m_problemLabel = label({}, ViewText::sized(font(), 12), this, QStringLiteral("problem"));
    setColor(m_problemLabel, ViewText::problem());
    column->addWidget(m_problemLabel);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedWidth(420);
    auto* groupsHost = new QWidget(scroll);
    m_groupRows = new QVBoxLayout(groupsHost);
    m_groupRows->setContentsMargins(0, 0, 0, 0);
    m_groupRows->setSpacing(4);
    m_groupRows->setAlignment(Qt::AlignTop);
    scroll->setWidget(groupsHost);
    m_groupsArea = scroll;
    column->addWidget(scroll);
    m_leftOver = label({}, ViewText::sized(font(), 11), this, QStringLiteral("leftOver"));
    setColor(m_leftOver, secondary(palette()));
    column->addWidget(m_leftOver);
    m_noGroups =
        label(QCoreApplication::translate(
                  "OrganizeSheet", "Couldn't find a way to group these notes. Try again, or describe how to "
                                   "group them."),
              ViewText::sized(font(), 12), this, QStringLiteral("noGroups"));
    setColor(m_noGroups, secondary(palette()));
    column->addWidget(m_noGroups);
    m_moved = label({}, ViewText::sized(font(), 12), this, QStringLiteral("moved"));
    column->addWidget(m_moved);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_undoButton = button(QCoreApplication::translate("OrganizeSheet", "Undo"), QStringLiteral("undo"), this);
    m_doneButton = button(QCoreApplication::translate("OrganizeSheet", "Done"), QStringLiteral("done"), this);
    m_stopButton = button(QCoreApplication::translate("OrganizeSheet", "Stop"), QStringLiteral("stop"), this);
    m_cancelButton =
        button(QCoreApplication::translate("OrganizeSheet", "Cancel"), QStringLiteral("cancel"), this);
    m_tryAgainButton =
        button(QCoreApplication::translate("OrganizeSheet", "Try Again"), QStringLiteral("tryAgain"), this);
    m_applyButton =
        button(QCoreApplication::translate("OrganizeSheet", "Apply"), QStringLiteral("apply"), this);
    m_organizeButton =
        button(QCoreApplication::translate("OrganizeSheet", "Organize"), QStringLiteral("organize"), this);
    for (QPushButton* b : {m_undoButton, m_doneButton, m_stopButton, m_cancelButton, m_tryAgainButton,
                           m_applyButton, m_organizeButton})
        buttons->addWidget(b);
    column->addLayout(buttons);
    connect(m_undoButton, &QPushButton::clicked, this, &OrganizeSheet::undoApplied);
    connect(m_doneButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_stopButton, &QPushButton::clicked, this, &OrganizeSheet::stop);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tryAgainButton, &QPushButton::clicked, this, &OrganizeSheet::run);
    connect(m_applyButton, &QPushButton::clicked, this, &OrganizeSheet::apply);
    connect(m_organizeButton, &QPushButton::clicked, this, &OrganizeSheet::run);

    // group needs at least 2 notes per folder, so fewer notes can form no group; the problem keeps
    // Organize disabled from the start.
    if (m_scope.notes.size() < 2) m_problem = tooFewNotes();
    // Asked on a worker, so a server that hangs never freezes the sheet; Organize waits for it.
    m_check = new AvailabilityCheck(m_server, this);
    connect(m_check, &AvailabilityCheck::answered, this, [this](const std::optional<QString>& reason) {
        // A reason from the server replaces the too-few-notes text; no reason keeps whatever
        // problem is already set.
        if (reason) m_problem = reason;
        // deleteLater, since the check is emitting this signal; a null m_check is what lets
        // Organize be enabled.
        m_check->deleteLater();
        m_check = nullptr;
        refresh();
    });
    m_check->start();
    refresh();
}

OrganizeSheet::~OrganizeSheet() = default;

int OrganizeSheet::placedCount() const {
    int placed = 0;
    // With no proposal the count is 0.
    for (const OrganizeGroup& group : m_groups.value_or(QList<OrganizeGroup>{}))
        placed += int(group.ids.size());
    return placed;
}

// Counts the notes actually moved, which may be fewer than placed when some left the store before
// Apply.
QString OrganizeSheet::movedText(const OrganizeUndo& undo, qsizetype groupCount, const QString& title) {
    return QCoreApplication::translate("OrganizeSheet", "Moved %1 notes into %2 folders inside “%3”.")
        .arg(undo.moves.size())
        .arg(groupCount)
        .arg(title);
}

void OrganizeSheet::run() {
    // One job at a time, and none while a problem stands or the availability check hasn't
    // answered.
    if (m_job || m_problem || m_check) return;
    // The latest typed text takes part, and the scope's notes are read after it is in.
    m_store.flushEditor();
    // Only the notes are re-read; the title and parent stay as they were when the sheet opened.
    m_scope.notes = organizeScope(m_store).notes;
    // Clearing the groups hides the old proposal while the new run works.
    m_groups.reset();
    m_status = QCoreApplication::translate("OrganizeSheet", "Starting…");
    m_job = new OrganizeJob(m_scope.notes, m_maxFolders, m_hint, m_server, this);
    OrganizeJob* job = m_job;
    // Comparing with m_job ignores a report from a job that is no longer current, such as one
    // arriving after it finished.
    connect(job, &OrganizeJob::progress, this, [this, job](const QString& text) {
        if (m_job == job) {
            m_status = text;
            refresh();
        }
    });
    connect(job, &OrganizeJob::finished, this, [this, job](const QList<OrganizeGroup>& groups) {
        m_groups = groups;
        m_status.reset();
        m_job = nullptr;
        // deleteLater, since the job is emitting this signal.
        job->deleteLater();
        buildGroups();
        refresh();
    });
    // A stopped or failed run puts the sheet back at its start, without a message.
    connect(job, &OrganizeJob::failed, this, [this, job] {
        m_status.reset();
        m_job = nullptr;
        job->deleteLater();
        refresh();
    });
    job->start();
    refresh();
}

void OrganizeSheet::stop() {
    // Only asks the job to stop; it still ends through failed, which clears m_job.
    if (m_job) m_job->cancel();
}

void OrganizeSheet::apply() {
    // Once m_undo is set the sheet is in its applied state and can't apply again.
    if (!m_groups || m_undo) return;
    // The groups carry any names edited in the rows, since each row's edits are written into
    // m_groups.
    m_undo = applyOrganize(m_store, *m_groups, m_scope.parent);
    refresh();
}

void OrganizeSheet::undoApplied() {
    // Undo closes the sheet either way.
    if (m_undo) undoOrganize(m_store, *m_undo);
    accept();
}

// Done, Cancel, Undo and Escape all close through here, so any running job is asked to stop.
void OrganizeSheet::done(int result) {
    // Closing stops the run; a job deleted with the sheet ends before it could report.
    stop();
    QDialog::done(result);
}

void OrganizeSheet::buildGroups() {
    // Rows from an earlier proposal, after Try Again, are removed first; deleting a row's widget
    // deletes its children.
    while (QLayoutItem* item = m_groupRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* host = m_groupRows->parentWidget();
    const QFont small = ViewText::sized(font(), 11);
    for (qsizetype i = 0; i < m_groups->size(); ++i) {
        const OrganizeGroup& group = m_groups->at(i);
        auto* rowWidget = new QWidget(host);
        // Rows are named "group.0", "group.1" and so on by their index in m_groups.
        rowWidget->setObjectName(QStringLiteral("group.%1").arg(i));
        auto* rowColumn = new QVBoxLayout(rowWidget);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(2);
        auto* heading = new QHBoxLayout;
        heading->setSpacing(4);
        auto* disclose = new QToolButton(rowWidget);
        disclose->setObjectName(QStringLiteral("disclose"));
        disclose->setArrowType(Qt::RightArrow);
        disclose->setAutoRaise(true);
        disclose->setCheckable(true);
        disclose->setFixedSize(16, 16);
        heading->addWidget(disclose);
        auto* icon = new QLabel(rowWidget);
        icon->setPixmap(QIcon::fromTheme(QStringLiteral("folder"), style()->standardIcon(QStyle::SP_DirIcon))
                            .pixmap(16, 16));
        heading->addWidget(icon);
        auto* name = new QLineEdit(group.name, rowWidget);
        name->setObjectName(QStringLiteral("name"));
        name->setFrame(false);
        name->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        // `i` indexes m_groups in row order; the rows are rebuilt each time a finished run
        // replaces m_groups.
        connect(name, &QLineEdit::textEdited, this, [this, i, original = group.name](const QString& text) {
            // An emptied name would make a folder without one; the proposed name stands in for it.
            (*m_groups)[i].name = text.trimmed().isEmpty() ? original : text.trimmed();
        });
        heading->addWidget(name, 1);
        heading->addWidget(label(QStringLiteral("·  %1").arg(group.ids.size()), font(), rowWidget));
        rowColumn->addLayout(heading);

        auto* titles = new QWidget(rowWidget);
        titles->setObjectName(QStringLiteral("titles"));
        auto* titleColumn = new QVBoxLayout(titles);
        titleColumn->setContentsMargins(44, 0, 0, 0);
        titleColumn->setSpacing(2);
        for (const QUuid& id : group.ids) {
            // A linear search per note; when the id isn't found, `at` equals the size and the
            // title is empty.
            const qsizetype at = std::find_if(m_store.notes().cbegin(), m_store.notes().cend(),
                                              [&](const Note& note) { return note.id == id; }) -
                                 m_store.notes().cbegin();
            auto* title = new QLabel(
                at < m_store.notes().size() ? m_store.notes()[at].shownTitle() : QString(), titles);
            title->setFont(small);
            title->setFixedWidth(360);
            // Long titles end in an ellipsis within 360 pixels.
            title->setText(title->fontMetrics().elidedText(title->text(), Qt::ElideRight, 360));
            setColor(title, secondary(palette()));
            titleColumn->addWidget(title);
        }
        // Titles start hidden; the disclosure arrow shows them.
        titles->hide();
        rowColumn->addWidget(titles);
        connect(disclose, &QToolButton::toggled, titles, [this, disclose, titles](bool open) {
            disclose->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            titles->setVisible(open);
            // Opening or closing a row changes the rows' height, so the area is fitted again.
            fitGroups();
        });
        m_groupRows->addWidget(rowWidget);
    }
    fitGroups();
}

void OrganizeSheet::fitGroups() {
    // As tall as the rows, up to 260, after which the rows scroll.
    m_groupRows->activate();
    // Rows 120 pixels tall give an area of 120; rows 400 tall give 260 and scroll.
    m_groupsArea->setFixedHeight(std::min(260, m_groupRows->parentWidget()->sizeHint().height()));
}

void OrganizeSheet::refresh() {
    const bool running = isRunning();
    // False both with no proposal and with an empty one; the empty case shows the no-groups text.
    const bool hasGroups = m_groups && !m_groups->isEmpty();
    m_hintField->setVisible(!m_undo);
    m_hintField->setEnabled(!running);
    m_limitLabel->setText(QCoreApplication::translate("OrganizeSheet", "Up to %1 folders").arg(m_maxFolders));
    for (QWidget* w :
         {static_cast<QWidget*>(m_limitLabel), static_cast<QWidget*>(m_fewer), static_cast<QWidget*>(m_more)})
        w->setVisible(!m_undo);
    m_fewer->setEnabled(!running && m_maxFolders > minimumFolders);
    m_more->setEnabled(!running && m_maxFolders < maximumFolders);

    m_statusRow->setVisible(m_status.has_value());
    m_statusLabel->setText(m_status.value_or(QString()));
    m_problemLabel->setVisible(m_problem.has_value());
    m_problemLabel->setText(m_problem.value_or(QString()));

    const bool proposal = m_groups && !m_undo;
    m_groupsArea->setVisible(proposal && hasGroups);
    // Notes in the scope but in no group: 20 notes with groups of 6 and 4 leave 10.
    const qsizetype leftOver = m_scope.notes.size() - placedCount();
    m_leftOver->setVisible(proposal && hasGroups && leftOver > 0);
    m_leftOver->setText(QCoreApplication::translate(
                            "OrganizeSheet", "%1 notes didn't fit a folder and will stay where they are.")
                            .arg(leftOver));
    m_noGroups->setVisible(proposal && !hasGroups);
    m_moved->setVisible(m_undo.has_value());
    // m_groups is set whenever m_undo is, since apply needs a proposal.
    if (m_undo) m_moved->setText(movedText(*m_undo, m_groups->size(), m_scope.title));

    // The button row of the first state that holds.
    enum class Row {
        applied,
        running,
        proposal,
        ready
    } row = m_undo      ? Row::applied
            : running   ? Row::running
            : hasGroups ? Row::proposal
                        : Row::ready;
    m_undoButton->setVisible(row == Row::applied);
    m_doneButton->setVisible(row == Row::applied);
    m_stopButton->setVisible(row == Row::running);
    m_cancelButton->setVisible(row == Row::proposal || row == Row::ready);
    // In the ready state, Try Again replaces Organize once a run has finished with no groups.
    m_tryAgainButton->setVisible(row == Row::proposal || (row == Row::ready && m_groups));
    m_applyButton->setVisible(row == Row::proposal);
    m_organizeButton->setVisible(row == Row::ready && !m_groups);
    const bool canRun = !m_problem && !m_check;
    m_organizeButton->setEnabled(canRun);
    // On a proposal Try Again stays enabled; otherwise it follows canRun like Organize.
    m_tryAgainButton->setEnabled(row == Row::proposal || canRun);
    // While running no button is the default, so Enter doesn't press Stop.
    QPushButton* defaultButton = row == Row::applied    ? m_doneButton
                                 : row == Row::proposal ? m_applyButton
                                 : row == Row::ready    ? (m_groups ? m_tryAgainButton : m_organizeButton)
                                                        : nullptr;
    for (QPushButton* b : {m_doneButton, m_applyButton, m_tryAgainButton, m_organizeButton})
        b->setDefault(b == defaultButton);
}

} // namespace nimbral
