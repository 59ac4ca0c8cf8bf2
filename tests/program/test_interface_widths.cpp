// Every text the started program shows fits its widget in every shipped
// language: no label, button, group title, value field, number box or combo
// box entry of the main window, its docks and its tool windows is narrower
// than its text, none is cut off by the widget it sits in, and no widget
// covers a group title or a label (two labels side by side keep a gap).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>

#include <cmath>
#include <map>

#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "mainwindow/HDRMainWindow.h"
#include "pipeline/CPostProcessing.h"
#include "tests/common/test_env.h"
#include "tests/program/interface_walk.h"
#include "tests/support/test_rerun.h"

namespace {

// The width a widget's text needs and the width it has, or nothing to
// measure (no text, a picture, a wrapped text).
struct SFit
{
    int needs = -1;
    int has = 0;
};

// The part of a push button's face its icon and text are drawn in, as the
// style lays it out (the style sheet's padding and border taken off).
SFit pushButtonFit(QPushButton *button)
{
    SFit fit;
    if (button->text().isEmpty())
        return fit;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    fit.needs = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    if (!button->icon().isNull())
        fit.needs += button->iconSize().width() + 4;  // the gap the style leaves after the icon
    if (button->menu())
        fit.needs += button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    fit.has = contents.width();
    return fit;
}

// A line edit's text area: its frame, text margins and the two pixels the
// line edit keeps free on each side of its text.
SFit lineEditFit(QLineEdit *edit)
{
    SFit fit;
    const QString shown = edit->displayText();
    if (shown.isEmpty())
        return fit;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    fit.has = contents.width() - margins.left() - margins.right() - 2 * 2;
    fit.needs = edit->fontMetrics().horizontalAdvance(shown) + 1;  // the cursor after the last character
    return fit;
}

// The names of the presets: the user's words, which no field can promise to
// hold whole.
using Names = QSet<QString>;

Names presetNames(HDRMainWindow *window)
{
    Names names;
    auto *presets = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock());
    for (int i = 0; presets && i < presets->presetCount(); ++i)
        if (HDRPresetGroupBox *tile = presets->getPresetGroupBox(i); tile && tile->preset())
            names.insert(tile->preset()->GetTitle());
    return names;
}

bool listsPresets(const QComboBox *combo, const Names &presets)
{
    for (int i = 0; i < combo->count(); ++i)
        if (presets.contains(combo->itemText(i)))
            return true;
    return false;
}

// A combo box's text field against the widest of its entries, each shown
// there once chosen; a list of presets against the entry it shows.
SFit comboBoxFit(QComboBox *combo, const Names &presets, QString *widest = nullptr)
{
    SFit fit;
    if (combo->isEditable() || combo->count() == 0)
        return fit;
    const bool shownOnly = listsPresets(combo, presets);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.iconSize = combo->iconSize();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics metrics = combo->fontMetrics();
    for (int i = 0; i < combo->count(); ++i) {
        if (shownOnly && i != combo->currentIndex())
            continue;
        int needs = metrics.horizontalAdvance(combo->itemText(i));
        if (!combo->itemIcon(i).isNull())
            needs += combo->iconSize().width() + 4;
        if (needs > fit.needs) {
            fit.needs = needs;
            if (widest)
                *widest = combo->itemText(i);
        }
    }
    fit.has = field.width();
    return fit;
}

// Where a group box draws its title and, when it has one, its check box.
QRect groupTitleRect(QGroupBox *group)
{
    if (group->title().isEmpty())
        return QRect();
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(group->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (group->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QStyle *style = group->style();
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    if (!group->isCheckable())
        return title;
    return title.united(style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, group));
}

SFit fitOf(QWidget *w, const Names &presets)
{
    SFit fit;
    fit.has = w->width();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
        // Qt's hint holds the widest of the lowest, the highest and the
        // special value with prefix and suffix.
        fit.needs = spin->minimumSizeHint().width();
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        if (qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            return SFit();  // measured as its spin box
        fit = lineEditFit(edit);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        fit = comboBoxFit(combo, presets);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull() || label->movie())
            return SFit();
        fit.needs = label->minimumSizeHint().width();
    } else if (auto *button = qobject_cast<QPushButton *>(w)) {
        fit = pushButtonFit(button);
    } else if (auto *tool = qobject_cast<QToolButton *>(w)) {
        if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly ||
            (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle && !tool->icon().isNull()))
            return SFit();
        fit.needs = tool->sizeHint().width();
    } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        if (static_cast<QAbstractButton *>(w)->text().isEmpty())
            return SFit();
        fit.needs = w->minimumSizeHint().width();
    } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
        const QRect head = groupTitleRect(group);
        if (!head.isValid())
            return SFit();
        // The title's own width, and room for it inside the box.
        fit.needs = head.width();
        fit.has = std::min(head.right(), group->width() - 1) - std::max(head.left(), 0) + 1;
    }
    return fit;
}

// How much of the widget's width is left after the widgets it sits in cut it
// off; a scroll area that scrolls sideways cuts nothing off for good.
int visibleWidth(QWidget *w)
{
    QRect shown = w->rect();
    QWidget *child = w;
    for (QWidget *parent = w->parentWidget(); parent && !child->isWindow(); parent = parent->parentWidget()) {
        shown.translate(child->pos());
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent->parentWidget())) {
            if (area->viewport() == parent && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                return w->width();
        }
        shown &= parent->rect();
        if (shown.isEmpty())
            return 0;
        child = parent;
    }
    return shown.width();
}

QString shownText(QWidget *w, const Names &presets = Names())
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return spin->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->displayText();
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        QString widest;
        comboBoxFit(combo, presets, &widest);
        return widest;
    }
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title();
    return QString();
}

QString describe(QWidget *w)
{
    QString path;
    for (QWidget *p = w; p; p = p->parentWidget()) {
        const QString name = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                       : p->objectName();
        path = path.isEmpty() ? name : name + QStringLiteral("/") + path;
        if (p->isWindow())
            break;
    }
    return path;
}

// Each offender once, by where it sits and what it shows.
using Offenders = std::map<QString, QString>;

void collectClipped(Offenders &offenders, const Names &presets)
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (!w->isVisible() || w->width() <= 0)
            continue;
        const SFit fit = fitOf(w, presets);
        if (fit.needs < 0)
            continue;
        const int visible = visibleWidth(w);
        if (visible == 0)
            continue;  // scrolled or folded out of sight as a whole
        const int has = std::min(fit.has, fit.has - (w->width() - visible));
        if (has >= fit.needs)
            continue;
        const QString key = describe(w) + QStringLiteral(" \"") + shownText(w, presets) + QStringLiteral("\"");
        offenders[key] = QStringLiteral("%1 px of %2").arg(has).arg(fit.needs);
    }
}

// Where a label draws its text inside itself; empty when it shows no plain
// line of text.
QRect labelTextRect(QLabel *label)
{
    if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull() || label->movie())
        return QRect();
    const QRect contents = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
    QSize text;
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        text = QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
    } else {
        text = label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
    }
    return QStyle::alignedRect(label->layoutDirection(),
                               QStyle::visualAlignment(label->layoutDirection(), label->alignment()), text, contents);
}

// A sibling that paints over its neighbours: anything but a bare container.
bool paintsOver(QWidget *w)
{
    if (!w->isVisible() || w->isWindow())
        return false;
    const QByteArray kind = w->metaObject()->className();
    if (kind == "QWidget" || kind == "QFrame" || kind == "QSplitterHandle")
        return false;
    if (auto *label = qobject_cast<QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return true;
}

// The least room between two texts side by side, in pixels.
constexpr int kTextGap = 2;

// Texts that other widgets cover and labels too low for their line: group
// titles with a child over them, labels that a sibling covers.
void collectCovered(Offenders &offenders)
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (!w->isVisible() || w->width() <= 0 || visibleWidth(w) == 0)
            continue;
        QRect text;
        QList<QWidget *> others;
        if (auto *group = qobject_cast<QGroupBox *>(w)) {
            text = groupTitleRect(group);
            for (QWidget *child : group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (paintsOver(child))
                    others << child;
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            text = labelTextRect(label);
            if (text.isValid() && text.height() > label->contentsRect().height()) {
                offenders[describe(w) + QStringLiteral(" \"") + label->text() + QStringLiteral("\"")] =
                    QStringLiteral("%1 px high of %2").arg(label->contentsRect().height()).arg(text.height());
            }
            if (text.isValid() && w->parentWidget()) {
                text.translate(w->pos());
                const auto siblings = w->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
                for (QWidget *sibling : siblings)
                    if (sibling != w && paintsOver(sibling))
                        others << sibling;
            }
        }
        if (!text.isValid())
            continue;
        for (QWidget *other : others) {
            QRect covers = other->geometry();
            if (auto *label = qobject_cast<QLabel *>(other)) {
                // Two texts side by side read as one without a gap.
                const QRect inner = labelTextRect(label);
                if (inner.isValid())
                    covers = inner.translated(label->pos()).adjusted(-kTextGap, 0, kTextGap, 0);
            }
            const QRect both = covers & text;
            if (both.width() > 1 && both.height() > 1)
                offenders[describe(w) + QStringLiteral(" \"") + shownText(w) + QStringLiteral("\"")] =
                    QStringLiteral("covered by %1").arg(describe(other));
        }
    }
}

class InterfaceWidths : public ::testing::TestWithParam<const char *>
{
};

// Set in the copy of this program that runs the walk on a full-size screen.
const char *const kScreenCopy = "TV_INTERFACE_WIDTHS_SCREEN";

// The windows size themselves from the screen, laid out for 1920 x 1080: the
// walk runs there, in a copy of this program on an offscreen screen of that
// size (the plain offscreen screen is 800 x 600).
int rerunOnFullSizeScreen()
{
    const QString config = TestEnv::makeTempDir(QStringLiteral("screen")) + QStringLiteral("/screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(R"({"screens": [{"name": "full", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}]})");
    file.close();
    return test_rerun::rerunCurrentTest(kScreenCopy, 300,
                                        {{"QT_QPA_PLATFORM", "offscreen:configfile=" + config.toStdString()}});
}

TEST_P(InterfaceWidths, EveryTextFitsItsWidget)
{
    if (!test_rerun::inCopy(kScreenCopy)) {
        const int code = rerunOnFullSizeScreen();
        ASSERT_GE(code, 0) << "the walk hung or crashed: signal " << -code;
        EXPECT_EQ(code, 0) << "the walk found clipped texts (listed above)";
        return;
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    const QString locale = QString::fromLatin1(GetParam());
    QTranslator translator;
    ASSERT_TRUE(translator.load(InterfaceWalk::qmBase(locale))) << qPrintable(InterfaceWalk::qmBase(locale));
    QCoreApplication::installTranslator(&translator);
    // Numbers are shown in the language's format, as the program's start sets it.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    Offenders offenders;
    int walked = 0;
    {
        InterfaceWalk::SWalk walk;
        walk.run([&](HDRMainWindow *window) {
            collectClipped(offenders, presetNames(window));
            collectCovered(offenders);
            ++walked;
        });
    }
    QLocale::setDefault(before);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_GT(walked, 20);
    for (const auto &[where, widths] : offenders)
        ADD_FAILURE() << "clipped: " << qPrintable(where) << ": " << qPrintable(widths);
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceWidths, ::testing::Values("de_DE", "en_GB", "en_US", "fr_FR"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
