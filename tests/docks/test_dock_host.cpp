// The central preview reaches the window only through the dock host it is
// handed (the pictures it swaps to, the save button's style) and marks a
// change in the session; without either each of these does nothing.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QToolBar>

#include "docks/HDRImagePreview.h"
#include "exposure/exposure_services.h"
#include "gui/dock_host.h"
#include "session/session.h"

namespace {

class RecordingHost : public IDockHost
{
public:
    int accentStyles = 0;
    int changes = 0;
    int sourceRequests = 0;
    int currentRequests = 0;

    void setAccentButtonStyle(QWidget *) override { ++accentStyles; }
    QPixmap sourcePixmap() override
    {
        ++sourceRequests;
        return filled(30, 20);
    }
    QPixmap currentPixmap() override
    {
        ++currentRequests;
        return filled(40, 25);
    }

private:
    static QPixmap filled(int width, int height)
    {
        QPixmap p(width, height);
        p.fill(Qt::darkCyan);
        return p;
    }
};

} // namespace

TEST(DockHost, ThePreviewSwapsToTheHostsPicturesAndMarksChangesThere)
{
    RecordingHost host;
    CSession session;
    QObject::connect(&session, &CSession::projectChangeMarked, [&host] { ++host.changes; });
    QToolBar toolBar;
    HDRImagePreview preview(nullptr, &toolBar, &session, &host);
    EXPECT_EQ(host.accentStyles, 1);

    preview.OnSwapImage(true);
    EXPECT_EQ(preview.imageSize(), QSize(30, 20));
    preview.OnSwapImage(false);
    EXPECT_EQ(preview.imageSize(), QSize(40, 25));
    EXPECT_EQ(host.sourceRequests, 1);
    EXPECT_EQ(host.currentRequests, 1);

    // Only a change counts; either call ends a pending refresh.
    preview.setRefreshPending(true);
    preview.markChanged(false);
    EXPECT_EQ(host.changes, 0);
    EXPECT_FALSE(preview.isRefreshPending());
    preview.setRefreshPending(true);
    preview.markChanged(true);
    EXPECT_EQ(host.changes, 1);
    EXPECT_FALSE(preview.isRefreshPending());
}

TEST(DockHost, APreviewWithoutAHostKeepsItsPicture)
{
    QToolBar toolBar;
    HDRImagePreview preview(nullptr, &toolBar);
    QPixmap shown(12, 9);
    shown.fill(Qt::red);
    preview.setImage(shown);
    preview.OnSwapImage(true);
    preview.OnSwapImage(false);
    preview.setRefreshPending(true);
    preview.markChanged(true);
    EXPECT_EQ(preview.imageSize(), QSize(12, 9));
    EXPECT_FALSE(preview.isRefreshPending());
}
