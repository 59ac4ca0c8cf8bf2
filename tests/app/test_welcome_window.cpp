// The welcome window's "ShowAlways" in "welcome.ini".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QSettings>

#include <QTextBrowser>
#include <QUrl>

#include "app/HDRWelcomeWindow.h"
#include "platform/url_opener.h"
#include "tests/common/test_env.h"

TEST(WelcomeWindow, ShowAlwaysFromFileAndReset)
{
    struct Case
    {
        const char *stored;  // null: no key
        bool checked;
    };
    for (const Case c : {Case{nullptr, true}, Case{"false", false}, Case{"true", true}}) {
        const QString dir = TestEnv::makeTempDir("welcome") + "/";
        const QString ini = dir + "welcome.ini";
        // The settings object of this block is destroyed before the window is built, which writes
        // the keys to the file. "Hash" is a key that the reset has to leave alone.
        if (c.stored) {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("ShowAlways", QString::fromLatin1(c.stored));
            s.setValue("Hash", "abc");
        }
        HDRWelcomeWindow window("<p>page</p>", dir, true, nullptr);
        EXPECT_EQ(window.isShowAlways(), c.checked) << (c.stored ? c.stored : "none");
        // Nothing is written until the box changes.
        EXPECT_EQ(QFileInfo::exists(ini), c.stored != nullptr);

        // Without a file the box is already checked, yet the key must be stored afterwards, so the
        // reset cannot depend on the box changing.
        window.resetShowAlways();
        EXPECT_TRUE(window.isShowAlways());
        QSettings s(ini, QSettings::IniFormat);
        EXPECT_TRUE(s.value("ShowAlways").toBool());
        if (c.stored) {
            EXPECT_EQ(s.value("Hash").toString(), "abc");
        }
    }
}

TEST(WelcomeWindow, ClickWritesTheBoxAndHiddenBoxWithoutOffer)
{
    const QString dir = TestEnv::makeTempDir("welcome") + "/";
    HDRWelcomeWindow window(QString(), dir, true, nullptr);
    auto *box = window.findChild<QCheckBox *>();
    ASSERT_NE(box, nullptr);
    // Without a stored value the box starts checked, so one click turns it off.
    box->click();
    EXPECT_FALSE(QSettings(dir + "welcome.ini", QSettings::IniFormat).value("ShowAlways").toBool());

    HDRWelcomeWindow plain(QString(), dir, false, nullptr);
    // isHidden asks for the box's own state; isVisible would be false in either case, because the
    // window is never shown.
    EXPECT_TRUE(plain.findChild<QCheckBox *>()->isHidden());
    EXPECT_FALSE(plain.isShowAlways());
}

TEST(WelcomeWindow, OnlyWebAndMailLinksOfThePageLeaveTheProgram)
{
    QList<QUrl> opened;
    Helper::SetUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    HDRWelcomeWindow window("<p>page</p>", TestEnv::makeTempDir("welcome") + "/", true, nullptr);
    QTextBrowser *view = window.pageView();
    ASSERT_NE(view, nullptr);
    // Of the seven links only the https, mailto and http ones may reach the opener, in that order.
    const char *const links[] = {"file:///etc/passwd", "https://example.org/news", "javascript:alert(1)",
                                 "mailto:team@example.org", "http://example.org/", "page.html", "ftp://example.org/x"};
    for (const char *link : links)
        emit view->anchorClicked(QUrl(QString::fromLatin1(link)));
    // The opener refers to the local list, so it is taken out before the list goes out of scope,
    // and ahead of the ASSERT below, which would leave the test early.
    Helper::SetUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toString(), "https://example.org/news");
    EXPECT_EQ(opened[1].toString(), "mailto:team@example.org");
    EXPECT_EQ(opened[2].toString(), "http://example.org/");
    // The page itself is never navigated away from.
    EXPECT_TRUE(view->source().isEmpty());
}
