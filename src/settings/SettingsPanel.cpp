/*
 * Builds the settings panel as one column inside a vertical scroll area, one section after
 * another, with every control drawing its first state from Prefs. Most controls are bound both
 * ways: a user change calls the Prefs setter, and the matching Prefs signal moves the control back
 * under a QSignalBlocker, so a change from elsewhere never loops back into the setter. The sync
 * and login toggles go through the note store and the autostart entry instead, and show any
 * failure text in a problem label below them. The shortcut list sits in a fixed host and is
 * rebuilt whenever setShortcutStatus gives a new status.
 */
#include "settings/SettingsPanel.h"

#include "base/BuildInfo.h"
#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"
#include "settings/LookPreset.h"
#include "settings/Swatch.h"
#include "settings/WindowModeNote.h"
#include "store/DataFolders.h"
#include "store/NoteStore.h"
#include "store/SyncTexts.h"
#include "viewstyle/ScrollBarStyle.h"
#include "viewstyle/TextColors.h"
#include "viewstyle/ViewText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace nimbral {

using ViewText::label;
using ViewText::secondary;
using ViewText::setColor;

namespace {

// The width is fixed; the height follows the content up to panelMaxHeight, and the scroll area
// shows the rest.
constexpr int panelWidth = 320;
constexpr int panelMaxHeight = 520;
constexpr int margin = 14;
// Sliders count in thousandths, so a preference keeps three decimals when dragged.
constexpr double sliderScale = 1000.0;

// The small pictures of the three looks: a filled square, a half-filled one and a dashed one.
QIcon presetIcon(const QString& id, const QColor& ink) {
    // Drawn at twice the size with a device pixel ratio of 2, so the 36×36 icon stays sharp on
    // high-density screens.
    QPixmap picture(QSize(36, 36) * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 20×20 square centred in the 36×36 picture, with 8 on each side.
    const QRectF square(8, 8, 20, 20);
    QPainterPath outline;
    outline.addRoundedRect(square, 4, 4);
    if (id == QLatin1String("solid")) {
        painter.fillPath(outline, ink);
    } else if (id == QLatin1String("frosted")) {
        painter.setPen(QPen(ink, 2));
        painter.drawPath(outline);
        // Clipping to the left half before the fill leaves the right half as outline only.
        painter.setClipRect(QRectF(square.left(), square.top(), square.width() / 2, square.height()));
        painter.fillPath(outline, ink);
    } else {
        painter.setPen(QPen(ink, 2, Qt::DashLine));
        painter.drawPath(outline);
    }
    return QIcon(picture);
}

const QString keyBoxStyle =
    QStringLiteral("QLabel { border: 1px solid rgba(128,128,128,0.45); border-radius: "
                   "5px; padding: 1px 6px; background: rgba(128,128,128,0.10); }");
// Only the two outer theme buttons round their corners, chosen by object name; the dot is escaped
// because the names built in buildLook contain one, and they match only if appearanceModeText
// gives "system" and "dark".
const QString segmentStyle = QStringLiteral(
    "QPushButton { border: 1px solid rgba(128,128,128,0.45); padding: 3px 0; background: transparent; }"
    "QPushButton:checked { background: rgba(128,128,128,0.28); }"
    "QPushButton#theme\\.system { border-top-left-radius: 6px; border-bottom-left-radius: 6px; }"
    "QPushButton#theme\\.dark { border-top-right-radius: 6px; border-bottom-right-radius: 6px; }");
const QString presetStyle = QStringLiteral(
    "QToolButton { border: 1px solid rgba(128,128,128,0.30); border-radius: 8px; padding: 4px; }"
    "QToolButton:hover { background: rgba(128,128,128,0.14); }");

} // namespace

SettingsPanel::SettingsPanel(Prefs& prefs, NoteStore& store, UserDefaults& defaults, AutostartEntry autostart,
                             QWidget* parent)
    : QWidget(parent)
    , m_prefs(prefs)
    , m_store(store)
    , m_autostart(std::move(autostart))
    , m_iCloudSync(defaults.get<bool>(DataFolders::syncKey).value_or(false))
    , m_openAtLogin(m_autostart.isEnabled()) {
    // Shown as a window of its own, which inherits no palette, the panel keeps the look and accent of
    // the view it opens over. Set first: its rows take their colours when they are made.
    if (parent) setPalette(TextColors::solid(parent->palette()));
    // With the width fixed, the scroll area never needs a horizontal bar, so that bar is turned
    // off.
    setFixedWidth(panelWidth);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content widget is stretched to the scroll area's width, so labels wrap to the panel
    // rather than widening it.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBarStyle::makeThin(*scroll);
    scroll->setAccessibleName(QCoreApplication::translate("SettingsPanel", "Settings"));
    outer->addWidget(scroll);

    // Every row is parented to this content widget, and its 13-point font is the base for rows
    // that do not set their own.
    auto* content = new QWidget(scroll);
    content->setFont(ViewText::sized(font(), 13));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(8);
    // The build calls run in the order the sections appear, top to bottom.
    buildLook(column);
    buildSpeech(column);

    column->addWidget(label(QCoreApplication::translate("SettingsPanel", "Global shortcuts"),
                            ViewText::sized(font(), 13, QFont::DemiBold), content));
    // A host that keeps its place between the heading and the sync section, while fillShortcuts
    // replaces the list inside it.
    m_shortcutHost = new QWidget(content);
    (new QVBoxLayout(m_shortcutHost))->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_shortcutHost);
    fillShortcuts();

    buildSync(column);
    buildLogin(column);
    buildToggles(column);

    QLabel* footer = label(QString::fromUtf8(BuildInfo::nameAndVersion),
                           ViewText::sized(font(), 11, QFont::DemiBold), content);
    footer->setObjectName(QStringLiteral("footer"));
    setColor(footer, secondary(palette()));
    column->addSpacing(4);
    column->addWidget(footer);
    scroll->setWidget(content);
    // adjustSize settles the content's layout, so its size hint gives the full height. The panel
    // takes that height up to 520: content 700 high gives 520 and scrolls; content 400 high gives
    // 400 and does not scroll.
    content->adjustSize();
    setFixedHeight(std::min(panelMaxHeight, content->sizeHint().height()));
}

// Worked example: 0.29 gives 29%, and 0.125 gives 12% because the value is truncated, not rounded.
QString SettingsPanel::percentText(double value) {
    // 0.29 * 100 is 28.999999999999996 in binary floating point; the nudge keeps such a value at
    // the percentage it was set to, while a real fraction of a percent is still cut off.
    constexpr double representationError = 1e-9;
    return QString::number(qint64(std::trunc(value * 100 + representationError))) + u'%';
}

// The cast truncates, so a size of 14.7 reads as "14 pt".
QString SettingsPanel::fontSizeText(double size) {
    return QCoreApplication::translate("SettingsPanel", "Default text size: %1 pt").arg(qint64(size));
}

void SettingsPanel::buildLook(QVBoxLayout* column) {
    // The column belongs to the content widget, which then parents the rows added here.
    QWidget* content = column->parentWidget();
    column->addWidget(label(QCoreApplication::translate("SettingsPanel", "Look"),
                            ViewText::sized(font(), 13, QFont::DemiBold), content));

    auto* presets = new QHBoxLayout;
    presets->setSpacing(4);
    // The ids match the ones presetIcon and LookPreset::apply test for.
    const QList<std::pair<QString, QString>> looks{
        {QStringLiteral("solid"), QCoreApplication::translate("SettingsPanel", "Solid")},
        {QStringLiteral("frosted"), QCoreApplication::translate("SettingsPanel", "Frosted")},
        {QStringLiteral("glass"), QCoreApplication::translate("SettingsPanel", "Glass")}};
    for (const auto& [id, title] : looks) {
        auto* button = new QToolButton(content);
        button->setObjectName(QStringLiteral("preset.") + id);
        button->setText(title);
        button->setFont(ViewText::sized(font(), 10));
        // The ink is read once, at build time, from the palette the constructor copied from the
        // parent.
        button->setIcon(presetIcon(id, palette().color(QPalette::WindowText)));
        button->setIconSize({36, 36});
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setStyleSheet(presetStyle);
        button->setAutoRaise(true);
        // id = id copies the string; the structured binding refers into looks, which is gone once
        // buildLook returns.
        connect(button, &QToolButton::clicked, this, [this, id = id] { LookPreset::apply(m_prefs, id); });
        presets->addWidget(button);
    }
    column->addLayout(presets);

    // In slider units, 0.15 to 1.0 becomes 150 to 1000.
    addSlider(column, QCoreApplication::translate("SettingsPanel", "Window opacity"),
              QStringLiteral("windowOpacity"), 0.15, 1.0, &Prefs::windowOpacity, &Prefs::setWindowOpacity,
              &Prefs::windowOpacityChanged);
    addSlider(column, QCoreApplication::translate("SettingsPanel", "Background (100% = solid)"),
              QStringLiteral("backgroundOpacity"), 0.0, 1.0, &Prefs::backgroundOpacity,
              &Prefs::setBackgroundOpacity, &Prefs::backgroundOpacityChanged);
    addBoundToggle(column, QCoreApplication::translate("SettingsPanel", "Frosted blur"), {},
                   QStringLiteral("blur"), &Prefs::blur, &Prefs::setBlur, &Prefs::blurChanged);

    column->addWidget(label(QCoreApplication::translate("SettingsPanel", "Theme"), font(), content));
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    // The group is exclusive, so one theme is checked at a time; each button's id is its
    // AppearanceMode value as an int.
    auto* themes = new QButtonGroup(this);
    const QList<std::pair<AppearanceMode, QString>> modes{
        {AppearanceMode::system, QCoreApplication::translate("SettingsPanel", "System")},
        {AppearanceMode::light, QCoreApplication::translate("SettingsPanel", "Light")},
        {AppearanceMode::dark, QCoreApplication::translate("SettingsPanel", "Dark")}};
    for (const auto& [mode, title] : modes) {
        auto* button = new QPushButton(title, content);
        button->setObjectName(QStringLiteral("theme.") + appearanceModeText(mode));
        button->setCheckable(true);
        button->setChecked(m_prefs.appearance() == mode);
        button->setStyleSheet(segmentStyle);
        themes->addButton(button, int(mode));
        segments->addWidget(button);
    }
    // idClicked fires only on user clicks, so checking a button from the appearanceChanged handler
    // below never calls setAppearance again.
    connect(themes, &QButtonGroup::idClicked, this,
            [this](int id) { m_prefs.setAppearance(AppearanceMode(id)); });
    // This needs every mode Prefs can emit to have a button in this group.
    connect(&m_prefs, &Prefs::appearanceChanged, themes,
            [themes](AppearanceMode mode) { themes->button(int(mode))->setChecked(true); });
    column->addLayout(segments);

    // Adds a title and a row of swatches, one per colour, in list order, so a swatch's position is
    // the index passed to set when it is clicked.
    const auto swatchRow = [&](const QString& title, const QString& name, const QStringList& colorNames,
                               const QList<std::optional<QColor>>& colors, int diameter,
                               qreal selectedOutline, qint64 selected, auto set) {
        column->addWidget(label(title, font(), content));
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        auto* group = new QButtonGroup(this);
        for (int i = 0; i < colors.size(); ++i) {
            auto* swatch = new Swatch(colors[i], diameter, selectedOutline, content);
            swatch->setObjectName(QStringLiteral("%1.%2").arg(name).arg(i));
            swatch->setToolTip(colorNames.value(i));
            swatch->setAccessibleName(QStringLiteral("%1: %2").arg(title, colorNames.value(i)));
            // The stored index is clamped as Prefs clamps it when picking an entry: with 8
            // colours, index 12 checks swatch 7 and index -1 checks swatch 0.
            swatch->setChecked(std::clamp<qint64>(selected, 0, colors.size() - 1) == i);
            group->addButton(swatch);
            // i is captured by value; the int becomes the qint64 that the setter takes.
            connect(swatch, &Swatch::clicked, this, [this, set, i] { (m_prefs.*set)(i); });
            row->addWidget(swatch);
        }
        row->addStretch();
        column->addLayout(row);
    };
    QList<std::optional<QColor>> tints;
    QStringList tintNames;
    for (const WindowTint& tint : WindowTint::all()) {
        // A tint with no colour of its own shows the panel palette's window colour.
        tints.append(tint.color.value_or(palette().color(QPalette::Window)));
        // The name is kept untranslated in the list; it is translated here under the same
        // "WindowTint" context it was marked with.
        tintNames.append(QCoreApplication::translate("WindowTint", tint.name.toUtf8().constData()));
    }
    swatchRow(QCoreApplication::translate("SettingsPanel", "Paper color"), QStringLiteral("tint"), tintNames,
              tints, 22, 2.5, m_prefs.tintIndex(), &Prefs::setTintIndex);
    QList<std::optional<QColor>> accents;
    QStringList accentNames;
    for (const AccentColor& accent : AccentColor::all()) {
        // Accents keep their empty colour; the swatch is given the optional as it is.
        accents.append(accent.color);
        accentNames.append(QCoreApplication::translate("AccentColor", accent.name.toUtf8().constData()));
    }
    swatchRow(QCoreApplication::translate("SettingsPanel", "Icon and cursor color"), QStringLiteral("accent"),
              accentNames, accents, 20, 2.0, m_prefs.accentIndex(), &Prefs::setAccentIndex);

    // The text size steps in whole points between 12 and 30.
    auto* stepper = new QHBoxLayout;
    QLabel* size = label(fontSizeText(m_prefs.fontSize()), ViewText::sized(font(), 12), content);
    size->setObjectName(QStringLiteral("fontSize"));
    stepper->addWidget(size, 1);
    for (const int step : {-1, +1}) {
        auto* button = new QToolButton(content);
        button->setObjectName(step < 0 ? QStringLiteral("fontSize.down") : QStringLiteral("fontSize.up"));
        button->setText(step < 0 ? QStringLiteral("−") : QStringLiteral("+"));
        button->setToolTip(step < 0 ? QCoreApplication::translate("SettingsPanel", "Smaller text")
                                    : QCoreApplication::translate("SettingsPanel", "Larger text"));
        button->setAccessibleName(button->toolTip());
        button->setFixedSize(24, 20);
        // The minus button is off at 12 or below and the plus button at 30 or above; this runs
        // once now and again on every size change.
        const auto enable = [this, button, step] {
            button->setEnabled(step < 0 ? m_prefs.fontSize() > 12 : m_prefs.fontSize() < 30);
        };
        enable();
        connect(&m_prefs, &Prefs::fontSizeChanged, button, enable);
        connect(button, &QToolButton::clicked, this, [this, step] {
            // The size is rounded before the step and clamped after it: 13.4 with plus gives 14,
            // and 29.7 with plus gives 31, clamped to 30.
            m_prefs.setFontSize(std::clamp(std::round(m_prefs.fontSize()) + step, 12.0, 30.0));
        });
        stepper->addWidget(button);
    }
    connect(&m_prefs, &Prefs::fontSizeChanged, size,
            [size](double value) { size->setText(fontSizeText(value)); });
    column->addLayout(stepper);
}

void SettingsPanel::buildSpeech(QVBoxLayout* column) {
    column->addSpacing(6);
    column->addWidget(label(QCoreApplication::translate("SettingsPanel", "Speech"),
                            ViewText::sized(font(), 13, QFont::DemiBold), column->parentWidget()));
    // In slider units the range is 300 to 700, shown as 30% to 70%.
    addSlider(column, QCoreApplication::translate("SettingsPanel", "Reading speed"),
              QStringLiteral("speechRate"), 0.3, 0.7, &Prefs::speechRate, &Prefs::setSpeechRate,
              &Prefs::speechRateChanged);
    column->addSpacing(6);
}

void SettingsPanel::fillShortcuts() {
    // The list is made anew, so a changed status never leaves lines of the old one behind.
    delete m_shortcutList;
    m_shortcutList = new QWidget(m_shortcutHost);
    m_shortcutHost->layout()->addWidget(m_shortcutList);
    QWidget* content = m_shortcutList;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(5);
    const QFont small = ViewText::sized(font(), 11);
    // Each row shows the label, a warning under it when another program holds the keys, and the
    // keys in a box aligned to the top.
    for (int i = 0; i < m_shortcuts.rows.size(); ++i) {
        const ShortcutRow& shortcut = m_shortcuts.rows[i];
        auto* row = new QHBoxLayout;
        auto* title = new QVBoxLayout;
        title->setSpacing(0);
        title->addWidget(label(shortcut.label, font(), content));
        if (shortcut.inUse) {
            QLabel* taken = label(QCoreApplication::translate("SettingsPanel", "In use by another program"),
                                  small, content);
            // The index in the object name tells the warnings of different rows apart.
            taken->setObjectName(QStringLiteral("shortcut.%1.inUse").arg(i));
            setColor(taken, ViewText::problem());
            title->addWidget(taken);
        }
        row->addLayout(title, 1);
        auto* keys = new QLabel(shortcut.keys, content);
        keys->setFont(small);
        keys->setStyleSheet(keyBoxStyle);
        row->addWidget(keys, 0, Qt::AlignTop);
        rows->addLayout(row);
    }
    // A hint about binding the keys by hand is added below the rows only when the status asks for
    // one.
    if (m_shortcuts.needsDesktopBinding) {
        QLabel* hint =
            label(QCoreApplication::translate(
                      "SettingsPanel", "This desktop gives programs no global shortcuts. Bind keys to "
                                       "“nimbral --toggle” and “nimbral --quick-note” in your desktop's "
                                       "keyboard settings."),
                  small, content);
        hint->setObjectName(QStringLiteral("shortcutsHint"));
        setColor(hint, secondary(palette()));
        rows->addWidget(hint);
    }
}

void SettingsPanel::setShortcutStatus(const ShortcutStatus& status) {
    // The status is kept so the list can be rebuilt from it.
    m_shortcuts = status;
    fillShortcuts();
}

void SettingsPanel::buildSync(QVBoxLayout* column) {
    column->addSpacing(6);
    m_syncToggle =
        addToggle(column, SyncTexts::toggleTitle(), SyncTexts::toggleExplanation(), QStringLiteral("sync"));
    // The toggle is set before it is connected, so its first state does not call switchSync.
    m_syncToggle->setChecked(m_iCloudSync);
    m_syncProblemLabel = addProblem(column, QStringLiteral("syncProblem"));
    connect(m_syncToggle, &QCheckBox::toggled, this, &SettingsPanel::switchSync);
}

void SettingsPanel::switchSync(bool on) {
    // setICloudSync returns problem text on failure. In that case the kept choice stays as it was,
    // and the toggle is put back to match it.
    m_syncProblem = m_store.setICloudSync(on);
    if (!m_syncProblem) m_iCloudSync = on;
    // The blocker stops putting the toggle back from calling switchSync again.
    const QSignalBlocker quiet(m_syncToggle);
    m_syncToggle->setChecked(m_iCloudSync);
    // Example: turning sync on fails, so the toggle goes back off and the problem shows; a later
    // success clears and hides it.
    m_syncProblemLabel->setText(m_syncProblem.value_or(QString()));
    m_syncProblemLabel->setVisible(m_syncProblem.has_value());
}

void SettingsPanel::buildLogin(QVBoxLayout* column) {
    m_loginToggle =
        addToggle(column, QCoreApplication::translate("SettingsPanel", "Open at login"),
                  QCoreApplication::translate(
                      "SettingsPanel", "Nimbral starts hidden when you log in, so it opens instantly when "
                                       "you need it."),
                  QStringLiteral("openAtLogin"));
    // Set before the connect, so the first state does not call switchOpenAtLogin.
    m_loginToggle->setChecked(m_openAtLogin);
    m_loginProblemLabel = addProblem(column, QStringLiteral("loginProblem"));
    connect(m_loginToggle, &QCheckBox::toggled, this, &SettingsPanel::switchOpenAtLogin);
}

void SettingsPanel::switchOpenAtLogin(bool on) {
    // The failure text, if any, is shown below; the choice is read back from the entry even when
    // the change fails.
    const std::optional<QString> failure = m_autostart.setEnabled(on);
    // The toggle shows what the desktop will do, read back from the entry.
    m_openAtLogin = m_autostart.isEnabled();
    const QSignalBlocker quiet(m_loginToggle);
    m_loginToggle->setChecked(m_openAtLogin);
    m_loginProblemLabel->setText(failure.value_or(QString()));
    m_loginProblemLabel->setVisible(failure.has_value());
}

void SettingsPanel::buildToggles(QVBoxLayout* column) {
    addBoundToggle(column, QCoreApplication::translate("SettingsPanel", "Focus on the open folder"),
                   QCoreApplication::translate(
                       "SettingsPanel",
                       "When you open a folder, only it and its subfolders are shown. Go back to the "
                       "parent to see its folders again, or click All Notes at the top of the sidebar "
                       "to see everything."),
                   QStringLiteral("focusFolders"), &Prefs::focusFolders, &Prefs::setFocusFolders,
                   &Prefs::focusFoldersChanged);
    addBoundToggle(column, QCoreApplication::translate("SettingsPanel", "Click-through"),
                   QCoreApplication::translate(
                       "SettingsPanel",
                       "Your clicks pass through the note to the app behind it, so you can read the "
                       "note while working. A small button at the top turns it off, or press "
                       "Ctrl+Alt+T."),
                   QStringLiteral("clickThrough"), &Prefs::clickThrough, &Prefs::setClickThrough,
                   &Prefs::clickThroughChanged);
    // The note appears only when WindowModeNote has text for this platform's name.
    const QString modes = WindowModeNote::text(QGuiApplication::platformName());
    if (!modes.isEmpty()) {
        QLabel* note = label(modes, ViewText::sized(font(), 11), column->parentWidget(),
                             QStringLiteral("windowModeNote"));
        setColor(note, secondary(palette()));
        column->addWidget(note);
    }
}

// Adds a heading with the value as a percentage and a slider that counts in thousandths. A drag
// calls the setter; the Prefs change signal moves the slider and rewrites the percentage. Example:
// 0.15 to 1.0 gives the range 150 to 1000; dragging to 437 sets 0.437, and the label reads 43%.
template <class Changed>
void SettingsPanel::addSlider(QVBoxLayout* column, const QString& title, const QString& name, double min,
                              double max, double (Prefs::*get)() const, void (Prefs::*set)(double),
                              Changed changed) {
    QWidget* content = column->parentWidget();
    auto* heading = new QHBoxLayout;
    heading->addWidget(label(title, font(), content), 1);
    QLabel* value = label(percentText((m_prefs.*get)()), font(), content);
    value->setObjectName(name + QStringLiteral(".value"));
    value->setAlignment(Qt::AlignRight);
    setColor(value, secondary(palette()));
    heading->addWidget(value);
    column->addLayout(heading);

    auto* slider = new QSlider(Qt::Horizontal, content);
    slider->setObjectName(name);
    slider->setAccessibleName(title);
    slider->setRange(int(std::lround(min * sliderScale)), int(std::lround(max * sliderScale)));
    // Arrow keys move by 10 units (1%) and page keys by 100 units (10%).
    slider->setSingleStep(10);
    slider->setPageStep(100);
    slider->setValue(int(std::lround((m_prefs.*get)() * sliderScale)));
    column->addWidget(slider);
    connect(slider, &QSlider::valueChanged, this, [this, set](int v) { (m_prefs.*set)(v / sliderScale); });
    // The slider is the connection's context, so the connection ends when the slider is destroyed.
    // The blocker keeps the slider's own valueChanged from calling the setter again with the
    // rounded value.
    connect(&m_prefs, changed, slider, [slider, value](double v) {
        const QSignalBlocker quiet(slider);
        slider->setValue(int(std::lround(v * sliderScale)));
        value->setText(percentText(v));
    });
}

// An empty explanation adds only the check box. Otherwise the text below is indented 22 pixels to
// line up under the box's title.
QCheckBox* SettingsPanel::addToggle(QVBoxLayout* column, const QString& title, const QString& explanation,
                                    const QString& name) {
    QWidget* content = column->parentWidget();
    auto* toggle = new QCheckBox(title, content);
    toggle->setObjectName(name);
    column->addWidget(toggle);
    if (!explanation.isEmpty()) {
        QLabel* text = label(explanation, ViewText::sized(font(), 11), content);
        text->setContentsMargins(22, 0, 0, 4);
        setColor(text, secondary(palette()));
        column->addWidget(text);
    }
    return toggle;
}

template <class Changed>
void SettingsPanel::addBoundToggle(QVBoxLayout* column, const QString& title, const QString& explanation,
                                   const QString& name, bool (Prefs::*get)() const, void (Prefs::*set)(bool),
                                   Changed changed) {
    QCheckBox* toggle = addToggle(column, title, explanation, name);
    // Checked before the connect, so the first state does not call the setter.
    toggle->setChecked((m_prefs.*get)());
    connect(toggle, &QCheckBox::toggled, this, [this, set](bool on) { (m_prefs.*set)(on); });
    connect(&m_prefs, changed, toggle, [toggle](bool on) {
        // Blocked so a change coming from Prefs does not call the setter again.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(on);
    });
}

QLabel* SettingsPanel::addProblem(QVBoxLayout* column, const QString& name) {
    // Starts empty and hidden; the switch methods fill it with failure text and show it, or clear
    // and hide it.
    QLabel* problem = label({}, ViewText::sized(font(), 11), column->parentWidget());
    problem->setObjectName(name);
    problem->setContentsMargins(22, 0, 0, 4);
    setColor(problem, ViewText::problem());
    problem->hide();
    column->addWidget(problem);
    return problem;
}

} // namespace nimbral
