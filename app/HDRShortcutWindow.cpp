// The shortcut list window.
#include "app/HDRShortcutWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <vector>

#include "app/CShortcutManager.h"
#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/text_widths.h"
#include "platform/atomic_file.h"
#include "platform/url_opener.h"

namespace {

// Shows the program's keyboard shortcuts as a formatted list and can open the same list in the web
// browser. A fixed table names the categories and actions, and the keys come from a
// CShortcutManager, so the list reflects the bindings at the time it is built. The constructor
// creates only the widgets; buildShortcutList() must run afterwards to fill m_strListHtml, which
// feeds both the text view and the file written by browserClicked(). Texts in the table are
// translation keys that are looked up while the list is built.
struct SEntry
{
    // Looked up in the shortcut manager together with the category's group, so it must match the
    // manager's spelling exactly.
    const char *action;
    const char *description;  // text key, context "HDRShortcutWindow"
};

// One headed section of the list. The same action name may occur in several sections, as zoomIn
// does, and only group and action together identify a shortcut.
struct SCategory
{
    // Passed to the shortcut manager and not displayed; the visible title is the heading.
    const char *group;
    const char *heading;  // text key, context "HDRShortcutWindow"
    std::vector<SEntry> entries;
};

// The list's fixed content, in display order.
const std::vector<SCategory> &categories()
{
    // Built once, on the first call. QT_TRANSLATE_NOOP only marks the strings for the translation
    // tools and returns them unchanged, so the table holds no translated text and does not depend
    // on the language at that moment. A key need not repeat the action's spelling: newProjectAct
    // uses "[Menu]newprojectact". An entry added here appears in the list only if the manager has
    // a key for it.
    static const std::vector<SCategory> list = {
    {"Menu", QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [Menu]"), {
        {"helpAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]helpAct")},
        {"htmlhelpAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]htmlhelpAct")},
        {"newProjectAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]newprojectact")},
        {"openProjectAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]openProjectAct")},
        {"saveProjectAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]saveProjectAct")},
        {"saveProjectAsAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]saveProjectAsAct")},
        {"loadImageAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]loadImageAct")},
        {"loadExposureLatitudeAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]loadExposureLatitudeAct")},
        {"saveResultImageAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]saveResultImageAct")},
        {"printResultImageAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]printResultImageAct")},
        {"sendResultImageToAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]sendResultImageToAct")},
        {"exportExposureSeriesAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]exportExposureSeriesAct")},
        {"exitAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]exitAct")},
        {"rawModuleAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]rawModuleAct")},
        {"postProcessingAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]postProcessingAct")},
        {"rawDevelopmentAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]rawDevelopmentAct")},
        {"restoreDefaultWindowStateAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]restoreDefaultWindowStateAct")},
        {"propertiesAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]propertiesAct")},
        {"homepageAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]homepageAct")},
        {"aboutAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]aboutAct")},
        {"showHistogramMenuAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]showHistogramMenuAct")},
        {"showFullscreenAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]showFullscreenAct")},
        {"getUndoAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]getUndoAct")},
        {"setUndoAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]setUndoAct")},
    }},
    {"Other", QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [Other]"), {
        {"zoomIn", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomIn")},
        {"zoomOut", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomOut")},
        {"zoomFitToScreen", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomFitToScreen")},
        {"zoomActualSize", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomActualSize")},
        {"magnifierLock", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]magnifierLock")},
    }},
    {"RawModule", QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [RawModule]"), {
        {"zoomIn", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[RawModule]zoomIn")},
        {"zoomOut", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[RawModule]zoomOut")},
    }},
    {"HistoryViewer", QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [HistoryViewer]"), {
        {"previousPage", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]previousPage")},
        {"nextPage", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]nextPage")},
        {"toStart", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]toStart")},
        {"toEnd", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]toEnd")},
        {"toPrev", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]toPrev")},
        {"toNext", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]toNext")},
    }},
    {"HDRAlgorithmBrowser", QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [HDRAlgorithmBrowser]"), {
        {"zoomIn", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HDRAlgorithmBrowser]zoomIn")},
        {"zoomOut", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HDRAlgorithmBrowser]zoomOut")},
        {"moveLeft", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HDRAlgorithmBrowser]moveLeft")},
        {"moveRight", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HDRAlgorithmBrowser]moveRight")},
        {"moveUp", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HDRAlgorithmBrowser]moveUp")},
        {"moveDown", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HDRAlgorithmBrowser]moveDown")},
        {"toStart", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HDRAlgorithmBrowser]toStart")},
        {"toCenter", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HDRAlgorithmBrowser]toCenter")},
        {"select", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HDRAlgorithmBrowser]select")},
    }},
    {"SelectivePainter", QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [SelectivePainter]"), {
        {"zoomIn", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]zoomIn")},
        {"zoomOut", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]zoomOut")},
        {"zoom1To1", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]zoom1To1")},
        {"paintModeAdd", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeAdd")},
        {"paintModeAddClip", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeAddClip")},
        {"paintModeSubtract", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeSubtract")},
        {"paintModeSubtractClip", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeSubtractClip")},
        {"paintModeSmooth", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeSmooth")},
        {"paintModePick", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModePick")},
        {"paintModeFill", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeFill")},
        {"brushModeFill", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushModeFill")},
        {"brushModeRaycast", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushModeRaycast")},
        {"brushSizeMinusB", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSizeMinusB")},
        {"brushSizePlusB", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSizePlusB")},
        {"brushOpacityMinus", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushOpacityMinus")},
        {"brushOpacityPlus", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushOpacityPlus")},
        {"brushEdgeDetectMinus", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushEdgeDetectMinus")},
        {"brushEdgeDetectPlus", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushEdgeDetectPlus")},
        {"brushSoftnessMinus", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSoftnessMinus")},
        {"brushSoftnessPlus", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSoftnessPlus")},
        {"undo", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]undo")},
        {"toggleMaskOpacity", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]toggleMaskOpacity")},
    }},
    {"StencilPainter", QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [StencilPainter]"), {
        {"zoomIn", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]zoomIn")},
        {"zoomOut", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]zoomOut")},
        {"moveLeft", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]moveLeft")},
        {"moveRight", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]moveRight")},
        {"moveUp", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]moveUp")},
        {"moveDown", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]moveDown")},
        {"selectPrevious", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]selectPrevious")},
        {"selectNext", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]selectNext")},
        {"enableStencils", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]enableStencils")},
        {"newStencil", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]newStencil")},
        {"deleteSelected", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]deleteSelected")},
        {"sizePlus", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]sizePlus")},
        {"sizeMinus", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]sizeMinus")},
    }},
    {"CropWindow", QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [CropWindow]"), {
        {"moveLeft", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveLeft")},
        {"moveRight", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveRight")},
        {"moveUp", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveUp")},
        {"moveDown", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveDown")},
    }},
    };
    // The table is static, so the reference stays valid and callers may iterate over it without a
    // copy.
    return list;
}

// Translates when called, in the language then installed. Qt returns the source string when it
// finds no translation, so a missing entry shows up as its bare key, for example "KEY_Ctrl". The
// source must be one marked for the same context.
QString windowText(const char *source)
{
    return QCoreApplication::translate("HDRShortcutWindow", source);
}

// The readable name of one key (without modifiers): the list's own names for
// the keys that have one, Qt's portable name otherwise. Whole names only, so
// Backspace stays Backspace.
QString keyName(Qt::Key key)
{
    // Portable text is the same in every interface language, which is what makes the comparison
    // with the fixed names below possible. Native text could be translated and then match nothing.
    const QString name = QKeySequence(QKeyCombination(key)).toString(QKeySequence::PortableText);
    static const struct
    {
        // Qt's name for the key, compared without regard to case. The textKey beside it is the
        // translation key that replaces it.
        const char *portable;
        const char *textKey;
    } names[] = {
        {"PgUp", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_PgU")},
        {"PgDown", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_PgD")},
        {"Up", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Up")},
        {"Down", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Down")},
        {"Left", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Left")},
        {"Right", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Right")},
        {"Del", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Del")},
        {"Space", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Space")},
        {"Enter", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Enter")},
        {"Home", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Home")},
        {"End", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_End")},
    };
    // Example: the page-up key has the portable name "PgUp" and yields the text for "KEY_PgU". The
    // S key matches no row and comes back as "S".
    for (const auto &n : names)
        if (name.compare(QLatin1String(n.portable), Qt::CaseInsensitive) == 0)
            return windowText(n.textKey);
    return name;
}

// Joins two texts from the "Program" translation context with a version number written directly in
// the code, giving the form "name version - number". The number does not come from any setting or
// build value here, so it changes only by an edit of this line.
QString versionLine()
{
    return QCoreApplication::translate("Program", "VERSION_NAME OSTREL") + QLatin1Char(' ') +
           QCoreApplication::translate("Program", "OSTREL VERSION_NORMAL") + QStringLiteral(" - ") +
           QStringLiteral("V1.12.02741");
}

} // namespace

// Empty unless someone sets it, in which case browserClicked() calls it with the window and the
// reason instead of opening its own message box. It is static and so shared by all windows of this
// class.
std::function<void(QWidget *, const QString &)> HDRShortcutWindow::s_reportWriteFailure;

// Finds a size for the text view that is twice as wide as high and lower than the screen. It
// starts at 70 percent of the screen width and takes off 5 percentage points until the height
// fits.
QSize HDRShortcutWindow::viewSize(int screenWidth, int screenHeight)
{
    // Single-precision factor as the window has always used it: a width of
    // 1920 gives 1343, not 1344.
    float f = 0.7f;
    int w = 0, h = 0;
    for (;;) {
        // Both values are computed from the screen width and cut off to whole pixels. The
        // single-precision 0.7 is slightly below 0.7, so a width of 1920 gives 1343 by 671.
        w = int(double(screenWidth) * double(f));
        h = int(double(screenWidth) * double(f) * 0.5);
        // Lowered before the test, so w and h still belong to the factor of this round. The next
        // round uses the new one.
        f = float(double(f) - double(0.05f));
        // Example: on a 3840 by 1080 screen the height goes from about 1343 over 1248 and 1152 to
        // 1056, which is the first below 1080. The second condition ends the loop when even a very
        // small factor does not fit; the last size computed is then returned as it is.
        if (h < screenHeight || !(f > 0.05f))
            break;
    }
    return QSize(w, h);
}

// Creates the text view and the two buttons but leaves the view empty. All widgets get this window
// as their parent, which deletes them with it.
HDRShortcutWindow::HDRShortcutWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Shortcut Window Title"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen a size of 1024 by 768 is assumed, which leads to a view of 716 by 358. The
    // full screen geometry is used, including areas that a task bar may cover.
    const QRect geometry = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QSize view = viewSize(geometry.width(), geometry.height());
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();

    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pMainLayout->addLayout(column);

    m_pTextView = new QTextBrowser(this);
    m_pTextView->setReadOnly(true);
    m_pTextView->setFixedSize(m_iViewWidth, m_iViewHeight);
    // The scroll bars are widgets of their own with their own standard menus, so switching off the
    // menu of the view alone would leave theirs in place. Hence the same policy on all three.
    m_pTextView->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextView->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextView->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    column->addWidget(m_pTextView);

    auto *row = new QHBoxLayout();
    column->addLayout(row);
    m_pBrowserButton = new QPushButton(tr("im Browser öffnen"), this);
    GUI::SetSizeForText(m_pBrowserButton, 126, 34);
    m_pBrowserButton->setToolTip(GUI::ToolTipText(tr("Tooltip im Browser öffnen")));
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRShortcutWindow::browserClicked);
    row->addWidget(m_pBrowserButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(126, 34);
    m_pCloseButton->setToolTip(GUI::ToolTipText(tr("Shortcut Window verlassen")));
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRShortcutWindow::confirmClicked);
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignVCenter);
}

// Turns a key sequence into readable, HTML-escaped text. The parts of one combination are joined
// by spaces and successive combinations by commas. With English texts Ctrl+Shift+S becomes "Ctrl
// Shift S", and Ctrl+K followed by Ctrl+C becomes "Ctrl K, Ctrl C". An empty sequence gives an
// empty string.
QString HDRShortcutWindow::keyText(const QKeySequence &sequence)
{
    QStringList combinations;
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination combination = sequence[i];
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        QStringList parts;
        // The order of Qt's portable text.
        if (modifiers & Qt::ControlModifier)
            parts << windowText(QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Ctrl"));
        if (modifiers & Qt::AltModifier)
            parts << windowText(QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Alt"));
        if (modifiers & Qt::ShiftModifier)
            parts << windowText(QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Shift"));
        // Meta has no translation key in this list and appears as the same word in every language.
        // Modifiers not tested here, such as the keypad flag, are left out of the text.
        if (modifiers & Qt::MetaModifier)
            parts << QStringLiteral("Meta");
        // The key is named without its modifiers, since those have been added already. Passing the
        // whole combination would repeat them.
        parts << keyName(combination.key());
        combinations << parts.join(QLatin1Char(' '));
    }
    // Escaped once, after joining, because the result goes straight into HTML: a shortcut on the <
    // key would otherwise be read as the start of a tag. Callers must not escape it again.
    return combinations.join(QStringLiteral(", ")).toHtmlEscaped();
}

// Appends one action with all its keys to m_strListHtml. The text view is not changed here;
// buildShortcutList() hands over the complete text at the end.
void HDRShortcutWindow::addShortcutEntry(const QString &group, const QString &action, const QString &description,
                                         const CShortcutManager *manager)
{
    // A null manager counts as having no shortcuts, so nothing is appended.
    const int n = manager ? manager->sequenceCount(group, action) : 0;
    // An action without a key is left out completely, description included, so the list shows only
    // what can be pressed.
    if (n <= 0)
        return;
    // The description is a translated text and is escaped here, while keyText() returns text that
    // is escaped already.
    QString entry = QStringLiteral("<center><p><font size=5>") + description.toHtmlEscaped() +
                    QStringLiteral("</font><br><font size=4><b>");
    for (int i = 0; i < n; ++i) {
        entry += keyText(manager->sequenceAt(group, action, i));
        // The separator goes between sequences only: two shortcuts give "A, B" without a trailing
        // comma.
        if (i < n - 1)
            entry += QStringLiteral(", ");
    }
    entry += QStringLiteral("</b></font></p></center>");
    m_strListHtml += entry;
}

// Rebuilds the whole list from the fixed table and the manager's current bindings. Call it again
// after shortcuts have changed, because nothing here follows such changes by itself.
void HDRShortcutWindow::buildShortcutList(const CShortcutManager *manager)
{
    // Emptied first, so that a second call replaces the list instead of appending another copy.
    // With a null manager the stored text stays empty and the view is not touched.
    m_strListHtml.clear();
    if (!manager)
        return;
    // Title, version line and headings are inserted without escaping, so markup in their
    // translations takes effect. The descriptions of the actions are escaped instead.
    m_strListHtml += QStringLiteral("<center><p><font size=6><b>") + tr("Shortcut Title") +
                     QStringLiteral("</b></font></p></center>");
    m_strListHtml += QStringLiteral("<center><p><font size=5>") + versionLine() + QStringLiteral("</font></p></center>");
    for (const SCategory &category : categories()) {
        // A heading stands even when none of its actions has a key.
        m_strListHtml += QStringLiteral("<br><center><p><font size=6><u>") + windowText(category.heading) +
                         QStringLiteral("</u></font></p></center>");
        // Converted once for each category, because the manager is asked with QString names while
        // the table holds plain C strings.
        const QString group = QString::fromLatin1(category.group);
        for (const SEntry &entry : category.entries)
            addShortcutEntry(group, QString::fromLatin1(entry.action), windowText(entry.description), manager);
    }
    m_strListHtml += QStringLiteral("<br>");
    // The view is set once, from the finished text. The string is kept as a member because
    // browserClicked() writes the same text to a file.
    m_pTextView->setHtml(m_strListHtml);
}

// Writes the list as a complete HTML page into the settings folder and opens it from there. A
// missing folder and a failed write both end in the same report below, told apart by the reason.
// The list has to be built before, otherwise the page has an empty body.
void HDRShortcutWindow::browserClicked()
{
    const MainWindowServices &services = GetMainWindowServices();
    // The hook may be unset, and calling an empty std::function would throw. An unset hook is
    // therefore treated like an empty folder.
    const QString folder = services.settingsPath ? services.settingsPath() : QString();
    QString reason;
    bool written = false;
    if (folder.isEmpty()) {
        reason = tr("Kein Einstellungsordner vorhanden.");
    } else {
        // No separator is added between the two parts, so settingsPath() has to return the folder
        // with its trailing slash. The name is fixed, so each click replaces the page of the
        // previous one.
        const QString path = folder + QStringLiteral("shortcuts.html");
        // m_strListHtml is only a fragment, so a head and a body are put around it. The declared
        // charset must stay in step with the toUtf8() call below, or umlauts would come out wrong.
        // The title is escaped because a title element cannot hold markup.
        const QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                             tr("Shortcut Title").toHtmlEscaped() +
                             QStringLiteral("</title></head><body>\n<font face=Arial,Verdana>") + m_strListHtml +
                             QStringLiteral("\n</body></html>\n");
        written = Helper::WriteFileAtomically(path, page.toUtf8(), &reason);
        // Only a page that was written successfully is opened, so the browser is not sent to a
        // missing file. This is the only path that ends without a report.
        if (written) {
            Helper::OpenUrl(QUrl::fromLocalFile(path));
            return;
        }
    }
    // The hook replaces the message box, so the user does not get two reports of one failure.
    if (s_reportWriteFailure) {
        s_reportWriteFailure(this, reason);
        return;
    }
    HDRMessageBox box(this, QMessageBox::Warning, tr("Shortcut Window Title"),
                      tr("Die Liste konnte nicht gespeichert werden:") + QLatin1Char(' ') + reason, QString(),
                      tr("Ok"));
    // The reason can contain characters such as < or &. As plain text they are shown literally,
    // whereas automatic detection might take the message for rich text.
    box.setTextFormat(Qt::PlainText);
    // Runs its own event loop, so this method returns only after the box has been closed.
    box.exec();
}

// Goes through close() and not directly through done(), so the window's close event is sent as it
// is for the title bar button. QDialog answers that event with reject(), which leads to done().
void HDRShortcutWindow::confirmClicked()
{
    close();
}

void HDRShortcutWindow::done(int result)
{
    // Names QDialog explicitly, so a done() defined by HDRInfoDialog itself would be passed over.
    // Code that has to run whenever the dialog ends with a result belongs here.
    QDialog::done(result);
}
