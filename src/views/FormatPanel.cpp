/*
 * Builds a panel of formatting controls from two static tables. styleRows gives one flat button
 * per paragraph style, and toolRows gives rows of icon-button groups, each button holding a
 * function pointer run against the EditorBridge. Every click runs its command and then
 * returnFocus, which gives the keyboard back to the bridge's text view, so the panel holds nothing
 * but the bridge reference. The palette is copied from the parent before any row is built, because
 * the style rows read their text colour from it. popUp shows the panel as a popup below an anchor
 * that deletes itself on close.
 */
#include "views/FormatPanel.h"

#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "views/IconButton.h"
#include "views/ProminentButton.h"
#include "views/TextColorSection.h"
#include "views/ToolGroup.h"
#include "views/ViewStyle.h"
#include "viewstyle/Symbols.h"
#include "viewstyle/ViewText.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace nimbral {

namespace {

// labelSize and labelWeight shape only the button's own caption; size and weight are what a click
// applies to the paragraph.
struct StyleRow {
    const char* name;
    int labelSize;
    QFont::Weight labelWeight;
    // The applied size; 0 is the body size of the preferences.
    double size;
    int weight;
};

// Names and tooltips are marked for translation here and translated where they are shown.
constexpr StyleRow styleRows[] = {
    {QT_TRANSLATE_NOOP("FormatPanel", "Title"), 22, QFont::Bold, 28, FontDescription::bold},
    {QT_TRANSLATE_NOOP("FormatPanel", "Heading"), 17, QFont::Bold, 22, FontDescription::bold},
    {QT_TRANSLATE_NOOP("FormatPanel", "Subheading"), 14, QFont::DemiBold, 18, FontDescription::bold},
    {QT_TRANSLATE_NOOP("FormatPanel", "Body"), 13, QFont::Normal, 0, FontDescription::regular},
};

// symbol names a Symbols icon, tooltip is the untranslated source string, and run is a captureless
// lambda converted to a plain function pointer.
struct Tool {
    const char* symbol;
    const char* tooltip;
    void (*run)(EditorBridge&);
};

using Group = std::vector<Tool>;

// Groups side by side in rows, top to bottom.
const std::vector<std::vector<Group>>& toolRows() {
    using B = EditorBridge;
    // A function-local static, built once on first use. The outer level is rows, the middle is the
    // groups within a row, and the inner is the tools of one group.
    static const std::vector<std::vector<Group>> rows = {
        {{{"bold", QT_TRANSLATE_NOOP("FormatPanel", "Bold (Ctrl+B)"), [](B& b) { b.toggleBold(); }},
          {"italic", QT_TRANSLATE_NOOP("FormatPanel", "Italic (Ctrl+I)"), [](B& b) { b.toggleItalic(); }},
          {"underline", QT_TRANSLATE_NOOP("FormatPanel", "Underline (Ctrl+U)"),
           [](B& b) { b.toggleUnderline(); }},
          {"strikethrough", QT_TRANSLATE_NOOP("FormatPanel", "Strikethrough (Ctrl+Shift+X)"),
           [](B& b) { b.toggleStrikethrough(); }}},
         {{"textformat.size.smaller", QT_TRANSLATE_NOOP("FormatPanel", "Smaller (Ctrl+-)"),
           [](B& b) { b.adjustSize(-2); }},
          {"textformat.size.larger", QT_TRANSLATE_NOOP("FormatPanel", "Bigger (Ctrl+=)"),
           [](B& b) { b.adjustSize(2); }}}},
        {{{"list.bullet", QT_TRANSLATE_NOOP("FormatPanel", "Bulleted list (Ctrl+Shift+L)"),
           [](B& b) { b.toggleList(ListStyle::bullet); }},
          {"list.number", QT_TRANSLATE_NOOP("FormatPanel", "Numbered list"),
           [](B& b) { b.toggleList(ListStyle::numbered); }},
          {"checklist", QT_TRANSLATE_NOOP("FormatPanel", "Checkbox list"),
           [](B& b) { b.toggleList(ListStyle::checkbox); }}},
         {{"text.alignleft", QT_TRANSLATE_NOOP("FormatPanel", "Align left"),
           [](B& b) { b.align(TextAlignment::left); }},
          {"text.aligncenter", QT_TRANSLATE_NOOP("FormatPanel", "Center"),
           [](B& b) { b.align(TextAlignment::center); }},
          {"text.alignright", QT_TRANSLATE_NOOP("FormatPanel", "Align right"),
           [](B& b) { b.align(TextAlignment::right); }}}},
        {{{"decrease.indent", QT_TRANSLATE_NOOP("FormatPanel", "Tab out (Ctrl+[)"),
           [](B& b) { b.outdent(); }},
          {"increase.indent", QT_TRANSLATE_NOOP("FormatPanel", "Tab in (Ctrl+])"), [](B& b) { b.indent(); }}},
         {{"arrow.down.and.line.horizontal.and.arrow.up",
           QT_TRANSLATE_NOOP("FormatPanel", "Less space between lines"),
           [](B& b) { b.adjustLineSpacing(-2); }},
          {"arrow.up.and.line.horizontal.and.arrow.down",
           QT_TRANSLATE_NOOP("FormatPanel", "More space between lines"),
           [](B& b) { b.adjustLineSpacing(2); }}}},
        {{{"calendar", QT_TRANSLATE_NOOP("FormatPanel", "Insert date"), [](B& b) { b.insertDate(); }},
          {"minus", QT_TRANSLATE_NOOP("FormatPanel", "Insert divider"),
           [](B& b) { b.insertAsTyped(FormatPanel::ruleText()); }},
          {"eraser", QT_TRANSLATE_NOOP("FormatPanel", "Clear formatting"),
           [](B& b) { b.clearFormatting(); }}}},
    };
    return rows;
}

// A plain horizontal rule drawn in grey at 30% alpha through its style sheet.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: rgba(127, 127, 127, 0.3);"));
    return line;
}

} // namespace

QString FormatPanel::ruleText() {
    // Twenty U+2500 box-drawing horizontals between two newlines. Typed in mid-line, the text
    // after the caret moves to the line below the rule.
    return u'\n' + QString(20, QChar(0x2500)) + u'\n';
}

FormatPanel::FormatPanel(EditorBridge& bridge, QWidget* parent)
    : QWidget(parent)
    , m_bridge(bridge) {
    setAccessibleName(QCoreApplication::translate("FormatPanel", "Text styles and formatting"));
    // Shown as a window of its own, which inherits no palette, the panel keeps the look and accent of
    // the view it opens from. Set before the rows exist: styled rows take their colours when made.
    if (parent) setPalette(ViewStyle::solid(parent->palette()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    // The same text serves as both the tooltip and the accessible description.
    const QString autoTip = QCoreApplication::translate(
        "FormatPanel",
        "Styles headings, lists, checkboxes and code by what the text looks like (Ctrl+Shift+A). "
        "Formats the selected lines, or the whole note.");
    auto* autoFormat = new ProminentButton(QCoreApplication::translate("FormatPanel", "Auto Format"), this);
    autoFormat->setIcon(Symbols::icon(QStringLiteral("sparkles")));
    autoFormat->setToolTip(autoTip);
    autoFormat->setAccessibleName(QCoreApplication::translate("FormatPanel", "Auto Format"));
    autoFormat->setAccessibleDescription(autoTip);
    // TabFocus means a mouse click doesn't move keyboard focus to the button; only Tab reaches it.
    autoFormat->setFocusPolicy(Qt::TabFocus);
    autoFormat->setMinimumHeight(32);
    autoFormat->setFont(ViewStyle::font(13, QFont::DemiBold));
    connect(autoFormat, &QPushButton::clicked, this, [this] {
        m_bridge.autoFormat();
        returnFocus();
    });
    column->addWidget(autoFormat);

    addStyleRows(column);
    column->addWidget(divider(this));
    addToolRows(column);
    column->addWidget(divider(this));
    // The colour section gets returnFocus as a callback, so its controls also hand the keyboard
    // back.
    column->addWidget(new TextColorSection(
        bridge, [this] { returnFocus(); }, this));
}

void FormatPanel::addStyleRows(QVBoxLayout* column) {
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    // A style sheet fixes a button's colours when it is applied, so the text colour is named in it.
    const QColor text = palette().color(QPalette::WindowText);
    // The colour comes from the palette set in the constructor, so addStyleRows must run after
    // setPalette. The sheet also adds a hover tint and a highlight border on focus.
    const QString sheet =
        QStringLiteral("QPushButton { color: rgb(%1, %2, %3); text-align: left; padding: 4px 8px; "
                       "border: 1px solid transparent; border-radius: 4px; }"
                       "QPushButton:hover { background: rgba(127, 127, 127, 0.12); }"
                       "QPushButton:focus { border-color: palette(highlight); }")
            .arg(text.red())
            .arg(text.green())
            .arg(text.blue());
    for (const StyleRow& style : styleRows) {
        // style.name was only marked by QT_TRANSLATE_NOOP; translating it here needs the same
        // "FormatPanel" context.
        auto* row = new QPushButton(QCoreApplication::translate("FormatPanel", style.name), this);
        row->setFlat(true);
        row->setFocusPolicy(Qt::TabFocus);
        row->setFont(ViewText::sized(font(), style.labelSize, style.labelWeight));
        row->setStyleSheet(sheet);
        row->setAccessibleName(QCoreApplication::translate("FormatPanel", style.name));
        connect(row, &QPushButton::clicked, this, [this, style] {
            // A size of 0 means the body size. For example, Body applies
            // NimbralTextView::fontSize(), while Title applies 28.
            const double size = style.size > 0 ? style.size : NimbralTextView::fontSize();
            m_bridge.setParagraphFont(FontDescription::system(size, style.weight));
            returnFocus();
        });
        rows->addWidget(row);
    }
    column->addLayout(rows);
}

void FormatPanel::addToolRows(QVBoxLayout* column) {
    for (const std::vector<Group>& groups : toolRows()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        for (const Group& group : groups) {
            auto* tools = new ToolGroup(this);
            for (const Tool& tool : group) {
                auto* button =
                    new IconButton(QLatin1String(tool.symbol),
                                   QCoreApplication::translate("FormatPanel", tool.tooltip), tools);
                // The command is copied as a function pointer into the lambda, which then calls it
                // on the bridge.
                connect(button, &QToolButton::clicked, this, [this, run = tool.run] {
                    run(m_bridge);
                    returnFocus();
                });
                tools->add(button);
            }
            row->addWidget(tools, 0, Qt::AlignVCenter);
        }
        // The trailing stretch keeps each row's groups packed to the left.
        row->addStretch();
        column->addLayout(row);
    }
}

void FormatPanel::returnFocus() {
    // With no text view on the bridge, nothing takes focus.
    if (NimbralTextView* view = m_bridge.textView()) view->setFocus(Qt::OtherFocusReason);
}

FormatPanel* FormatPanel::popUp(EditorBridge& bridge, QWidget* anchor) {
    // The anchor is the parent, so the panel copies its palette. Qt::Popup makes it a top-level
    // popup, and WA_DeleteOnClose frees it when it closes. adjustSize runs before the move so the
    // size is known, and the panel sits at the anchor's bottom-left in global coordinates. The
    // returned pointer is good only until the panel closes.
    auto* panel = new FormatPanel(bridge, anchor);
    panel->setWindowFlags(Qt::Popup);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->adjustSize();
    panel->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    panel->show();
    return panel;
}

} // namespace nimbral
