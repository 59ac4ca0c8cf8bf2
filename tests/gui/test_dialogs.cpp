// Modal dialog base, confirmation query, message box, input dialog,
// information dialog and dock base.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

#include "gui/CDialog.h"
#include "gui/HDRDockWidget.h"
#include "gui/HDRInfoDialog.h"
#include "gui/HDRInputDialog.h"
#include "gui/HDRMessageBox.h"
#include "gui/security_query.h"
#include "platform/url_opener.h"
#include "tests/gui/gui_test_support.h"

namespace {

// Runs action once the modal loop that the caller starts next is running.
void whenModal(std::function<void()> action)
{
    // A zero timer fires only when an event loop runs, so it can be queued before the blocking
    // call. The action is captured by value because this function has returned by then.
    QTimer::singleShot(0, qApp, [action] { action(); });
}

// The active modal message box, once it is shown.
HDRMessageBox *activeMessageBox()
{
    // Gives null when no modal widget is active or when it is of another type, which is why
    // callers test the result before using it.
    return qobject_cast<HDRMessageBox *>(QApplication::activeModalWidget());
}

// Matches the exact caption and returns null if no button has it, so a caller that clicks the
// result directly relies on the caption being present.
QPushButton *buttonWithText(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton *>(b);
    return nullptr;
}

TEST(CDialog, ShowReportsHowTheDialogEnded)
{
    struct Case
    {
        const char *name;
        std::function<void(GUI::CDialog &)> end;
        GUI::CDialog::EReturnValue expected;
    };
    // A result code that is neither accept nor reject, here 5, is reported just like
    // CloseControlled.
    const Case cases[] = {
        {"accept", [](GUI::CDialog &d) { d.accept(); }, GUI::CDialog::eACCEPTED},
        {"reject", [](GUI::CDialog &d) { d.reject(); }, GUI::CDialog::eREJECTED},
        {"done(5)", [](GUI::CDialog &d) { d.done(5); }, GUI::CDialog::eCONTROLLED_CLOSED},
        {"controlled", [](GUI::CDialog &d) { d.CloseControlled(); }, GUI::CDialog::eCONTROLLED_CLOSED},
    };
    for (const Case &c : cases) {
        GUI::CDialog dialog;
        // Capturing by reference works because Show blocks until the action has ended the dialog,
        // within the same loop pass.
        whenModal([&] { c.end(dialog); });
        EXPECT_EQ(dialog.Show(), c.expected) << c.name;
    }
}

TEST(CDialog, ControlledCloseOfAHiddenDialogIsIgnored)
{
    GUI::CDialog dialog;
    // If this call left a flag behind, the accept below would be reported as a controlled close.
    dialog.CloseControlled(); // hidden: no flag
    whenModal([&] { dialog.accept(); });
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eACCEPTED);

    // The flag lives for one Show only.
    whenModal([&] { dialog.CloseControlled(); });
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eCONTROLLED_CLOSED);
    whenModal([&] { dialog.reject(); });
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eREJECTED);
}

TEST(HDRMessageBox, ButtonsAndYesClick)
{
    HDRMessageBox box(nullptr, QMessageBox::Question, "Titel", "Text", "Ja", "Nein");
    EXPECT_EQ(box.buttons().size(), 2);
    // The no button is the default, so pressing Enter straight away does not confirm.
    EXPECT_EQ(box.defaultButton(), buttonWithText(&box, "Nein"));
    // Both branches of the conditional are void; without an active box nothing is clicked.
    whenModal([] { activeMessageBox() ? buttonWithText(activeMessageBox(), "Ja")->click() : void(); });
    box.exec();
    EXPECT_TRUE(box.isYesClicked());

    // A null yes caption leaves one button, and clicking it does not count as yes.
    HDRMessageBox noOnly(nullptr, QMessageBox::Information, "Titel", "Text", QString(), "OK");
    EXPECT_EQ(noOnly.buttons().size(), 1);
    whenModal([] {
        if (auto *b = activeMessageBox())
            b->buttons().first()->click();
    });
    noOnly.exec();
    EXPECT_FALSE(noOnly.isYesClicked());
}

TEST(HDRMessageBox, EscapeIsNoYes)
{
    HDRMessageBox box(nullptr, QMessageBox::Question, "Titel", "Text", "Ja", "Nein");
    // Escape closes the box without any button being clicked by the user, and that must read as
    // no.
    whenModal([] {
        if (auto *b = activeMessageBox())
            QTest::keyClick(b, Qt::Key_Escape);
    });
    box.exec();
    EXPECT_FALSE(box.isYesClicked());
}

// A box given no title shows the product's name, not the executable's.
TEST(HDRMessageBox, AnUntitledBoxIsTitledWithTheProductName)
{
    HDRMessageBox untitled(nullptr, QMessageBox::Warning, QString(), "Text", QString(), "Ok");
    EXPECT_EQ(untitled.windowTitle(), QStringLiteral("Tavorin Vantix"));
    EXPECT_EQ(HDRMessageBox::defaultTitle(), QStringLiteral("Tavorin Vantix"));
    HDRMessageBox titled(nullptr, QMessageBox::Warning, "Warnung", "Text", QString(), "Ok");
    EXPECT_EQ(titled.windowTitle(), QStringLiteral("Warnung"));
}

// The box's text may carry names from files or the server: a link in it
// opens only a web address with a host or a mail address, and only through
// the program's opener, never the desktop's directly.
TEST(HDRMessageBox, LinksOpenOnlyWebAndMailAddressesThroughTheOpener)
{
    QList<QUrl> opened;
    // The replacement opener only records addresses, so no browser or mail program starts during
    // the test.
    Helper::SetUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    HDRMessageBox box(nullptr, QMessageBox::Information, "Titel",
                      "<a href=\"https://example.org/x\">web</a> <a href=\"file:///etc/passwd\">file</a>", QString(),
                      "OK");
    // Qt gives the text label inside a QMessageBox this object name, which is the way to reach it
    // from outside.
    auto *label = box.findChild<QLabel *>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    // If this were on, QLabel would open links through the desktop itself and bypass the opener.
    EXPECT_FALSE(label->openExternalLinks());
    // The signal is emitted directly, so the box need not be shown. "https:example.org" has a web
    // scheme but no host and is dropped, while the mail address is accepted without one.
    for (const char *link : {"file:///etc/passwd", "https:example.org", "/usr/bin/xterm", "javascript:x()",
                             "https://example.org/x", "mailto:info@example.org"})
        emit label->linkActivated(QString::fromLatin1(link));
    // The recording opener refers to the local list, so it has to be replaced before that list
    // goes out of scope.
    Helper::SetUrlOpener({});
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://example.org/x"), QUrl("mailto:info@example.org")}));
}

TEST(SecurityQuery, AskSuppressAndAnswer)
{
    GuiTest::FakeMainWindow window;
    // ask false: yes without consulting anything.
    EXPECT_TRUE(GUI::SecurityQuery(nullptr, "T", "Text", "Ja", "Nein", false, false));

    // Options say skip and the query may be skipped: yes without a box.
    window.alwaysShowQueries = false;
    // No action is queued here: if a box did appear, nothing would close it and the test would
    // hang instead of passing.
    EXPECT_TRUE(GUI::SecurityQuery(nullptr, "T", "Text", "Ja", "Nein", true, true));

    // Not suppressible: asked even though the options say skip.
    int shown = 0;
    // The counter proves that a box was really shown; a bare false result could also come from a
    // query that never asked.
    whenModal([&] {
        if (auto *b = activeMessageBox()) {
            ++shown;
            buttonWithText(b, "Nein")->click();
        }
    });
    EXPECT_FALSE(GUI::SecurityQuery(nullptr, "T", "Text", "Ja", "Nein", true, false));
    EXPECT_EQ(shown, 1);

    window.alwaysShowQueries = true;
    whenModal([&] {
        if (auto *b = activeMessageBox()) {
            ++shown;
            buttonWithText(b, "Ja")->click();
        }
    });
    EXPECT_TRUE(GUI::SecurityQuery(nullptr, "T", "Text", "Ja", "Nein", true, true));
    EXPECT_EQ(shown, 2);

    // Without a yes caption the answer can only be no.
    whenModal([&] {
        if (auto *b = activeMessageBox())
            b->buttons().first()->click();
    });
    EXPECT_FALSE(GUI::SecurityQuery(nullptr, "T", "Text", QString(), "Abbrechen", true, true));
}

TEST(SecurityQuery, AsksWhileNoOptionsWindowExists)
{
    // The false argument sets up the case without an options window. The query may be skipped, but
    // with no options to say so it still asks.
    GuiTest::FakeMainWindow window(false);
    bool shown = false;
    whenModal([&] {
        if (auto *b = activeMessageBox()) {
            shown = true;
            buttonWithText(b, "Nein")->click();
        }
    });
    EXPECT_FALSE(GUI::SecurityQuery(nullptr, "T", "Text", "Ja", "Nein", true, true));
    EXPECT_TRUE(shown);
}

TEST(HDRInputDialog, LabelEndsInFiftySpacesAndKeepsTheCaptions)
{
    HDRInputDialog dialog(nullptr, "Preset", "Name:", "Mein Preset", "Speichern", "Abbrechen");
    // "Name:" becomes 55 characters long, five of text and fifty spaces.
    EXPECT_EQ(dialog.labelText(), QString("Name:") + QString(50, ' '));
    EXPECT_EQ(dialog.textValue(), "Mein Preset");
    EXPECT_EQ(dialog.okButtonText(), "Speichern");
    EXPECT_EQ(dialog.cancelButtonText(), "Abbrechen");
    EXPECT_EQ(dialog.windowTitle(), "Preset");
}

// Opens the protected layout, button and browser to the tests. The content is inserted at index 0
// before the help panel is added, as a real tool dialog would build itself.
class PanelDialog : public HDRInfoDialog
{
public:
    PanelDialog()
    {
        m_pMainLayout->insertWidget(0, new QLabel("Inhalt", this));
        addInfoPanel();
    }
    QPushButton *infoButton() const { return m_pInfoButton; }
    QTextBrowser *browser() const { return m_pInfoBrowser; }
};

TEST(HDRInfoDialog, HelpPanelFollowsTheMainWindowsButton)
{
    // Both button states run with a fresh main window, so neither the recorded calls nor the dock
    // state carry over from one pass to the next.
    for (const bool checked : {false, true}) {
        GuiTest::FakeMainWindow window;
        window.showInfoChecked = checked;
        PanelDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.browser()->isVisible(), checked);
        EXPECT_TRUE(dialog.browser()->toPlainText().contains("Hilfe zum Werkzeug"));
        // While the dialog is open the dock is hidden even if the button is checked, so the help
        // does not appear twice.
        EXPECT_FALSE(window.infoDockVisible) << "the dialog shows the help itself";
        // Centred on the main window.
        EXPECT_EQ(dialog.frameGeometry().center(), window.geometry.center());
        dialog.accept();
        // Closing hands the help back: the dock shows again only if the button was checked, and
        // the state is reported as 0 or 1 in the recorded call.
        EXPECT_EQ(window.infoDockVisible, checked);
        EXPECT_TRUE(window.calls.contains(QString("setShowInfoChecked(%1)").arg(checked)));
    }
}

TEST(HDRInfoDialog, HelpButtonTellsTheMainWindow)
{
    GuiTest::FakeMainWindow window;
    PanelDialog dialog;
    dialog.show();
    // The click below toggles the panel, so the check that follows means something only if the
    // panel starts hidden.
    ASSERT_FALSE(dialog.browser()->isVisible());
    dialog.infoButton()->click();
    EXPECT_TRUE(dialog.browser()->isVisible());
    EXPECT_TRUE(window.calls.contains("showInfoClickedExternal(1)"));
    dialog.reject();
}

TEST(HDRInfoDialog, HelpLinksGoToTheOneLinkOpener)
{
    GuiTest::FakeMainWindow window;
    QList<QUrl> opened;
    Helper::SetUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    PanelDialog dialog;
    // Emitting the browser's signal stands for a click on a link. The relative page name has no
    // scheme or host and never reaches the opener.
    emit dialog.browser()->anchorClicked(QUrl("https://example.org/hilfe"));
    emit dialog.browser()->anchorClicked(QUrl("seite.html"));
    Helper::SetUrlOpener({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.org/hilfe")});
}

TEST(HDRInfoDialog, WithoutPanelShowsAndClosesPlainly)
{
    GuiTest::FakeMainWindow window;
    HDRInfoDialog dialog;
    dialog.show();
    dialog.accept();
    // Without addInfoPanel the dialog leaves the main window alone on showing as well as on
    // closing, and the help dock stays visible.
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(window.infoDockVisible);
}

class TestDock : public HDRDockWidget
{
public:
    using HDRDockWidget::HDRDockWidget;
    QString help;
    // The dock asks for its help through this override; the text stays empty until a test sets it.
    void getInfoText(QString *out) override { *out = help; }
};

TEST(HDRDockWidget, ActiveTitleAndHelpText)
{
    GuiTest::FakeMainWindow window;
    TestDock dock("Histogramm");
    EXPECT_EQ(dock.width(), 282);
    ASSERT_NE(dock.widget(), nullptr);
    EXPECT_FALSE(dock.features() & QDockWidget::DockWidgetClosable);
    EXPECT_EQ(dock.windowTitle(), "Histogramm");
    dock.help = "Hilfe";
    // Activation does two things: it wraps the title in arrows and sends the dock's help text to
    // the main window. Deactivation restores the plain title.
    dock.setActive(true);
    EXPECT_EQ(dock.windowTitle(), ">> Histogramm <<");
    EXPECT_EQ(window.lastInfoText, "Hilfe");
    dock.setActive(false);
    EXPECT_EQ(dock.windowTitle(), "Histogramm");

    TestDock empty("EXIF");
    // Old text is planted first, so the check shows that a dock without help clears the previous
    // dock's text instead of leaving it.
    window.lastInfoText = "alt";
    empty.setActive(true);
    EXPECT_EQ(window.lastInfoText, "");
}

} // namespace
