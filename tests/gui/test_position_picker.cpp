// The operator parameter picker: its parts per mode, the value block of each
// kind, curve presets and curve files, the interactive rules, mouse work on
// its view and the pick on the central preview through the main-window seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "gui/CComboBox.h"
#include "gui/HDRPositionPicker.h"
#include "gui/main_window_services.h"
#include "gui/pick_mode.h"
#include "tests/gui/gui_test_support.h"

namespace {

using Block = std::array<f32, HDRPositionPicker::kFloats>;

// Copies the whole value block, so that tests can compare two states of a picker with ==. The
// comparison is exact and covers floats that the picker's mode does not use.
Block values(const HDRPositionPicker &p)
{
    Block b;
    p.getValues(b.data());
    return b;
}

Block defaults(const HDRPositionPicker &p)
{
    Block b;
    p.getDefaultValues(b.data());
    return b;
}

// A stand-in for the capture of the application layer: it offers mouse,
// key and drop input of widgets to the receiver, swallows what the receiver
// keeps and ends the capture on the first event it finishes with.
class FakeCapture : public QObject
{
public:
    // Not owned. Null means that no capture is running, and the picker sees the same through the
    // globalStateReceiver service.
    IGlobalStateReceiver *receiver = nullptr;
    // Counts captures that really began. A call with null is not counted.
    int starts = 0;

    // Starts a capture, or stops the running one when r is null. Stopping this way does not call
    // OnGlobalStateEnd(). The filter goes in only after OnGlobalStateBegin(), so input sent during
    // that call is not offered to the receiver.
    void start(IGlobalStateReceiver *r)
    {
        qApp->removeEventFilter(this);
        receiver = r;
        if (!r)
            return;
        ++starts;
        r->OnGlobalStateBegin();
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only deliberate input is offered. Paint, timer, move and other events pass untouched, or
        // the widgets would stop working during a capture.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Drop:
            break;
        default:
            return false;
        }
        // A filter on the application sees a mouse event at the native window as well as at the
        // widget. Only the widget's copy counts, so one click is not handled twice.
        if (!receiver || !watched->isWidgetType())
            return false;
        // True from the receiver means that it goes on: the event is swallowed and the capture
        // stays. False means that it has finished.
        if (!receiver->GlobalEventFilter(watched, event))
            return true;
        // The capture is fully taken down before the receiver is told. A receiver that asks for
        // the current one then finds none, and one that starts a new capture does not have it
        // removed again afterwards.
        IGlobalStateReceiver *r = receiver;
        receiver = nullptr;
        qApp->removeEventFilter(this);
        r->OnGlobalStateEnd();
        // The event that ended the capture still reaches its widget, so a click elsewhere also
        // does its normal work there.
        return false;
    }
};

// The main window's services as the picker uses them: the capture, the
// central preview's label, the pick cursors, the curve dialogs and the
// current image; the settings folder lies in a temporary folder.
struct PickerWindow
{
    QTemporaryDir settings;
    FakeCapture capture;
    // Not owned, and read at each service call, so a test may set it after constructing this
    // object.
    QLabel *previewLabel = nullptr;
    QString openPath, savePath;
    int openAsked = 0, saveAsked = 0;
    SCurrentImageInfo image;
    bool haveImage = false;

    // Starts from an empty set, so the picker has just the services named here. The lambdas keep a
    // pointer to this object, so it must stay in place until the destructor has removed them.
    PickerWindow()
    {
        MainWindowServices s;
        s.exists = [] { return true; };
        s.replaceStyleSheetPlaceholders = GuiTest::replaceTags;
        s.settingsPath = [this] { return settings.path() + QStringLiteral("/"); };
        s.startGlobalState = [this](IGlobalStateReceiver *r) { capture.start(r); };
        s.globalStateReceiver = [this] { return capture.receiver; };
        s.centralPreviewLabel = [this] { return previewLabel; };
        s.pickCursor = [](bool pipette) { return QCursor(pipette ? Qt::PointingHandCursor : Qt::CrossCursor); };
        s.askCurveFileToOpen = [this] {
            ++openAsked;
            return openPath;
        };
        s.askCurveFileToSave = [this] {
            ++saveAsked;
            return savePath;
        };
        // Without an image the service returns false and leaves the caller's structure untouched.
        s.currentImage = [this](SCurrentImageInfo *info) {
            if (!haveImage)
                return false;
            *info = image;
            return true;
        };
        SetMainWindowServices(s);
    }
    // Undoes everything that is global to the process. The capture and the services go first
    // because both point into this object. Then the whole stack of override cursors is emptied and
    // the pick mode set back to -1, so a test that stops in the middle of a pick does not affect
    // the next one.
    ~PickerWindow()
    {
        capture.start(nullptr);
        SetMainWindowServices({});
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        g_iPickMode = -1;
    }
    void setImage(int width, int height)
    {
        haveImage = true;
        image.width = width;
        image.height = height;
    }
};

// Mouse input on the view as the window system delivers it (moves carry the
// held buttons), in view pixels.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The button is the one that changed, the held buttons are the state after the event.
    // sendEvent() returns only when the widget has handled it, so the result can be checked at
    // once.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Relative point -> view pixel; curves are drawn with y upwards.
QPoint at(const HDRPositionPicker &p, f32 x, f32 y, bool curve = false)
{
    const QWidget *v = p.view();
    // Rounds to whole pixels. On a view of 233 x 233 the curve point (0.4, 0.4) lands at x = 93.2,
    // so 93, and y = 0.6 * 233 = 139.8, so 140. Tests that go through pixels therefore allow a
    // deviation of 1 / 233.
    return QPoint(int(std::lround(x * v->width())), int(std::lround((curve ? 1.0f - y : y) * v->height())));
}

// Sends the move without a button first, because this is what lets the view find the point under
// the mouse. The press and the move with the button held then act on that point. The button stays
// down, so a test can check the state before calling release().
void drag(HDRPositionPicker &p, QPoint from, QPoint to)
{
    QWidget *v = p.view();
    sendMouse(v, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(v, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(v, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
}

// A release reports no held button, since the state is the one after the event.
void release(HDRPositionPicker &p, QPoint pos)
{
    sendMouse(p.view(), QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// The six control points of a curve.
std::array<f32, 12> curveOf(const HDRPositionPicker &p)
{
    // The points lie one after the other as x, y: point i is at floats 2 * i and 2 * i + 1, so six
    // points take the first twelve floats.
    const Block b = values(p);
    std::array<f32, 12> c;
    std::copy(b.begin(), b.begin() + 12, c.begin());
    return c;
}

} // namespace

// ------------------------------------------------------------ parts per mode

TEST(PositionPicker, EachModeBuildsItsOwnParts)
{
    // One row per mode and curve family, saying which parts must exist. An accessor of a part that
    // was not built returns null, and the checks below rely on that.
    struct Case
    {
        int mode, family;
        bool title, view, pickButtons, spins, gradation, effect, curveButtons;
        int stackedPage;  // -1: the header's stacked widget is hidden
    };
    const Case cases[] = {
        {HDRPositionPicker::kModePosition, 0, true, true, true, true, false, false, false, 0},
        {HDRPositionPicker::kModeLine, 0, true, true, true, false, false, false, false, -1},
        {HDRPositionPicker::kModeCurve, 0, true, true, false, false, true, false, true, 1},
        {HDRPositionPicker::kModeCurve, 1, true, true, false, false, false, true, true, 1},
        {HDRPositionPicker::kModeCurve, 7, true, true, false, false, false, false, true, 0},  // no combo page
        {HDRPositionPicker::kModeColor, 0, true, true, true, true, false, false, false, 0},
        {HDRPositionPicker::kModeGeometry, 0, false, false, false, false, false, false, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " family " << c.family);
        HDRPositionPicker p(c.mode, QStringLiteral("Mitte"), nullptr, c.family);
        EXPECT_EQ(p.mode(), c.mode);
        EXPECT_EQ(p.view() != nullptr, c.view);
        EXPECT_EQ(p.pipetteButton() != nullptr, c.pickButtons);
        EXPECT_EQ(p.positionButton() != nullptr, c.pickButtons);
        EXPECT_EQ(p.spinBox(0) != nullptr, c.spins);
        EXPECT_EQ(p.gradationCombo() != nullptr, c.gradation);
        EXPECT_EQ(p.effectCombo() != nullptr, c.effect);
        EXPECT_EQ(p.loadCurveButton() != nullptr, c.curveButtons);
        EXPECT_EQ(p.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).contains(nullptr), false);
        bool titleFound = false;
        // The title has no accessor, so it is looked for by its text among all labels.
        for (QLabel *l : p.findChildren<QLabel *>())
            titleFound |= l->text() == QLatin1String("Mitte");
        EXPECT_EQ(titleFound, c.title);
        // isHidden() is used because the picker is never shown here. isVisible() would be false
        // for every part and prove nothing.
        if (c.stackedPage < 0)
            EXPECT_TRUE(p.stackedWidget()->isHidden());
        else
            EXPECT_EQ(p.stackedWidget()->currentIndex(), c.stackedPage);
        if (c.view) {
            EXPECT_EQ(p.view()->size(), QSize(233, 233));
        }
        // Everything starts at zero.
        const Block zero{};
        EXPECT_EQ(values(p), zero);
        EXPECT_EQ(defaults(p), zero);
    }
}

TEST(PositionPicker, HeaderShowsTheControlsOfItsMode)
{
    HDRPositionPicker position(HDRPositionPicker::kModePosition, QString(), nullptr, 0);
    EXPECT_FALSE(position.positionButton()->isHidden());
    EXPECT_TRUE(position.pipetteButton()->isHidden());
    EXPECT_EQ(position.spinLabel(0)->text(), QStringLiteral(" X:"));
    EXPECT_EQ(position.spinLabel(1)->text(), QStringLiteral(" Y:"));
    EXPECT_TRUE(position.spinLabel(2)->isHidden());
    EXPECT_TRUE(position.spinBox(2)->isHidden());
    EXPECT_EQ(position.spinBox(0)->maximum(), 255);

    HDRPositionPicker colour(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    EXPECT_FALSE(colour.pipetteButton()->isHidden());
    EXPECT_TRUE(colour.positionButton()->isHidden());
    EXPECT_FALSE(colour.spinBox(2)->isHidden());
    EXPECT_TRUE(colour.spinLabel(1)->isHidden());
    EXPECT_TRUE(colour.spinBox(0)->styleSheet().contains(QLatin1String("border-color: red")));
    EXPECT_TRUE(colour.spinBox(2)->styleSheet().contains(QLatin1String("border-color: blue")));

    HDRPositionPicker line(HDRPositionPicker::kModeLine, QString(), nullptr, 0);
    EXPECT_TRUE(line.pipetteButton()->isHidden());
    EXPECT_TRUE(line.positionButton()->isHidden());

    // The control page takes the scheme's box colour when shown.
    {
        // The services exist only in this block. The sheet is there after show(), so its colour
        // tag is resolved at that time and not in the constructor above, which ran without
        // services.
        GuiTest::FakeMainWindow services;
        position.show();
        EXPECT_EQ(position.stackedWidget()->widget(0)->styleSheet(),
                  QStringLiteral(".QWidget { background-color: #404040; }"));
    }

    HDRPositionPicker curve(HDRPositionPicker::kModeCurve, QString(), nullptr, 1);
    // Entry 0 is "custom" and the entries 1 to 11 are presets. The list is tall enough to show all
    // twelve without scrolling.
    ASSERT_EQ(curve.effectCombo()->count(), 12);
    EXPECT_EQ(curve.effectCombo()->itemText(0), QStringLiteral("eSplEffect custom"));
    EXPECT_EQ(curve.effectCombo()->itemText(10), QStringLiteral("eSplEffect protect light&shadow"));
    EXPECT_EQ(curve.effectCombo()->maxVisibleItems(), 12);
}

TEST(PositionPicker, ModeWithoutItsPartsIsHarmless)
{
    // Parts a mode does not create stay null; every operation copes.
    PickerWindow window;
    HDRPositionPicker line(HDRPositionPicker::kModeLine, QString(), nullptr, 0);
    // setMode() changes the mode but builds no parts, so from here on the picker runs the colour
    // and position code without their spin boxes.
    line.setMode(HDRPositionPicker::kModeColor);
    line.setColorRGB(10, 20, 30);
    line.setPoint(0.5f, 0.5f, 0);
    line.setMode(HDRPositionPicker::kModePosition);
    line.setPoint(0.25f, 0.75f, 0);
    line.adaptToImage();
    // Point 0 lies in floats 0 and 1, so the point set last in position mode is still found there.
    EXPECT_FLOAT_EQ(values(line)[0], 0.25f);

    HDRPositionPicker geometry(HDRPositionPicker::kModeGeometry, QString(), nullptr, 0);
    geometry.setMode(HDRPositionPicker::kModeCurve);
    geometry.setSplinePreset(0, 3);
    geometry.selectMatchingSplinePreset();
    geometry.updatePreview();
    geometry.loadSplineFile(window.settings.path() + QStringLiteral("/fehlt.ini"));

    // Mode 2 is no mode: a bare header.
    HDRPositionPicker none(2, QStringLiteral("?"), nullptr, 0);
    // Point 3 lies in floats 6 and 7.
    none.setPoint(0.1f, 0.2f, 3);
    none.resetToDefaults(true);
    // The default block is zero, yet 0.1 is still here after the reset. In a mode without rules of
    // its own, a reset leaves the values alone.
    EXPECT_EQ(values(none)[6], 0.1f);
}

// ------------------------------------------------------------- value blocks

TEST(PositionPicker, ValueBlockRoundTripsForEachKind)
{
    PickerWindow window;
    {
        HDRPositionPicker p(HDRPositionPicker::kModePosition, QString(), nullptr, 0);
        p.setPositionType(2);
        p.setDefaultPoint(0.25f, 0.75f, 0);
        // Defaults and values are separate blocks. The reset copies the one into the other, which
        // is why both compare equal afterwards.
        p.resetToDefaults(true);
        Block b = values(p);
        EXPECT_FLOAT_EQ(b[0], 0.25f);
        EXPECT_FLOAT_EQ(b[1], 0.75f);
        EXPECT_EQ(defaults(p), b);
        p.setPoint(0.6f, 0.1f, 0);
        b = values(p);
        EXPECT_FLOAT_EQ(b[0], 0.6f);
        EXPECT_FLOAT_EQ(b[1], 0.1f);
    }
    {
        HDRPositionPicker p(HDRPositionPicker::kModeLine, QString(), nullptr, 0);
        p.setDefaultPoint(0.1f, 0.2f, 0);
        p.setDefaultPoint(0.9f, 0.8f, 1);
        p.resetToDefaults(false);
        const Block b = values(p);
        // The fifth float is checked too: the two ends take four floats, and the one behind them
        // must stay zero.
        EXPECT_EQ(std::vector<f32>(b.begin(), b.begin() + 5), (std::vector<f32>{0.1f, 0.2f, 0.9f, 0.8f, 0.0f}));
    }
    {
        // Geometry: area a is floats 8a .. 8a+7; an area of 32 is ignored.
        HDRPositionPicker p(HDRPositionPicker::kModeGeometry, QString(), nullptr, 0);
        // Area 31 starts at float 8 * 31 = 248 and ends with the last float of the block, so it is
        // the highest valid index.
        p.setGeometryShape(1, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 31);
        p.setGeometryShape(2, 2, 2, 2, 2, 2, 2, 2, 0);
        const Block before = values(p);
        // Area 32 would start just behind the block, at 256, and area -1 would start before it.
        // Both writes must be dropped without changing a float.
        p.setGeometryShape(9, 9, 9, 9, 9, 9, 9, 9, 32);
        p.setGeometryShape(9, 9, 9, 9, 9, 9, 9, 9, -1);
        EXPECT_EQ(values(p), before);
        EXPECT_EQ(std::vector<f32>(before.begin() + 248, before.end()),
                  (std::vector<f32>{1, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}));
        // Float 8 begins area 1, which was never written, so the writes to its neighbours did not
        // spill over.
        EXPECT_EQ(before[8], 0.0f);
        // The -1 is a marker: it shows whether the getter wrote to the variable. Results that are
        // not wanted may be passed as null.
        f32 kind = -1, y3 = -1;
        p.getGeometryShape(&kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &y3, 31);
        EXPECT_EQ(kind, 1.0f);
        EXPECT_FLOAT_EQ(y3, 0.7f);
        kind = -1;
        // For an area outside the block the getter writes nothing, so the marker stays.
        p.getGeometryShape(&kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 32);
        EXPECT_EQ(kind, -1.0f);
        // The painter's write: reset to the (zero) defaults, then the areas.
        p.resetToDefaults(true);
        EXPECT_EQ(values(p), Block{});
    }
}

TEST(PositionPicker, ColourKeepsWheelPositionAndByteSteps)
{
    PickerWindow window;
    HDRPositionPicker p(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    p.setDefaultColor(1.0f, 0.5f, 0.0f);  // 255, 127, 0 after truncation
    Block d = defaults(p);
    EXPECT_FLOAT_EQ(d[2], 1.0f);
    // 0.5 * 255 = 127.5 is cut to 127, not rounded to 128, and stored again as 127 / 255.
    EXPECT_FLOAT_EQ(d[3], 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(d[4], 0.0f);
    f32 wx, wy;
    // A colour block holds the wheel position in floats 0 and 1 and red, green and blue in floats
    // 2 to 4. The position has to match the static conversion exactly.
    HDRPositionPicker::colorToWheelPosition(255, 127, 0, &wx, &wy);
    EXPECT_EQ(d[0], wx);
    EXPECT_EQ(d[1], wy);

    // The reset restores the wheel position; the colour follows from it.
    p.resetToDefaults(true);
    int r, g, b;
    // The expected colour is calculated back from the wheel position instead of taken as 255, 127,
    // 0, because the way from colour to position and back need not return the same bytes.
    HDRPositionPicker::wheelPositionToColor(wx, wy, &r, &g, &b);
    Block v = values(p);
    EXPECT_EQ(v[0], wx);
    EXPECT_FLOAT_EQ(v[2], r / 255.0f);
    EXPECT_FLOAT_EQ(v[3], g / 255.0f);
    EXPECT_FLOAT_EQ(v[4], b / 255.0f);
    EXPECT_EQ(p.spinBox(0)->value(), r);
    EXPECT_EQ(p.spinBox(2)->value(), b);

    // The dock's selection sets the stored colour exactly.
    p.setColor(10 / 255.0f, 200 / 255.0f, 30 / 255.0f);
    v = values(p);
    // Rounded, because 10 / 255 * 255 in floats may come out just below 10.
    EXPECT_EQ(std::lround(v[2] * 255), 10);
    EXPECT_EQ(std::lround(v[3] * 255), 200);
    EXPECT_EQ(std::lround(v[4] * 255), 30);
    EXPECT_EQ(p.spinBox(1)->value(), 200);

    // Stored components out of range or not a number are held to a byte.
    p.setColor(std::nanf(""), 2.0f, -1.0f);
    v = values(p);
    EXPECT_EQ(v[2], 0.0f);
    EXPECT_EQ(v[3], 1.0f);
    EXPECT_EQ(v[4], 0.0f);
    // 300 is held to 255 and -5 to 0 before the division by 255.
    p.setDefaultColorRGB(300, -5, 128);
    d = defaults(p);
    EXPECT_EQ(d[2], 1.0f);
    EXPECT_EQ(d[3], 0.0f);
    EXPECT_FLOAT_EQ(d[4], 128.0f / 255.0f);

    // Colour calls do nothing in another mode.
    HDRPositionPicker position(HDRPositionPicker::kModePosition, QString(), nullptr, 0);
    // In position mode a colour written here would overwrite the point, because both use the first
    // floats of the block.
    position.setColorRGB(1, 2, 3);
    position.setDefaultColorRGB(1, 2, 3);
    EXPECT_EQ(values(position), Block{});
    EXPECT_EQ(defaults(position), Block{});
}

// ------------------------------------------------------------ curve presets

TEST(PositionPicker, CurvePresetsReplaceTheWholeBlock)
{
    struct Case
    {
        // The entry is the index in the combo box of that family: gradation for family 0, effect
        // for family 1.
        int family, entry;
        std::array<f32, 6> x, y;
    };
    // Most presets share these evenly spaced x values and differ only in y.
    const std::array<f32, 6> even{0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    const Case cases[] = {
        {0, 1, even, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
        {0, 7, even, {0.2f, 0, 0.3f, 0.7f, 1, 0.8f}},
        {0, 10, {0, 0.2f, 0.27f, 0.73f, 0.8f, 1}, {0, 0.16f, 0.33f, 0.67f, 0.84f, 1}},
        {0, 11, even, {1, 0.8f, 0.6f, 0.4f, 0.2f, 0}},
        {1, 1, even, {1, 1, 1, 1, 1, 1}},
        {1, 5, {0, 0.15f, 0.3f, 0.7f, 0.85f, 1}, {1, 0.8f, 0.3f, 0.3f, 0.8f, 1}},
        {1, 11, even, {0.5f, 0.9f, 1, 1, 0.9f, 0.5f}},
    };
    PickerWindow window;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.family << " entry " << c.entry);
        HDRPositionPicker p(HDRPositionPicker::kModeCurve, QString(), nullptr, c.family);
        // Leftovers beyond the six points vanish with a preset.
        p.setPoint(0.3f, 0.3f, 100);
        // Created after the stray point was set, so it counts only what the preset emits.
        QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
        p.setSplinePreset(c.family, c.entry);
        EXPECT_EQ(updated.count(), 1);
        // Everything behind the twelve floats is zero. The stray point 100, at floats 200 and 201,
        // therefore has to be gone for the comparison to hold.
        Block expected{};
        for (int i = 0; i < 6; ++i) {
            expected[2 * i] = c.x[i];
            expected[2 * i + 1] = c.y[i];
        }
        EXPECT_EQ(values(p), expected);
        // A preset also becomes the default, which is what the reset below goes back to.
        EXPECT_EQ(defaults(p), expected);

        // A changed curve goes back to the default preset on reset.
        p.setPoint(0.5f, 0.123f, 2);
        p.resetToDefaults(false);
        EXPECT_EQ(values(p), expected);
    }
}

TEST(PositionPicker, CustomEntryKeepsCurveAndPresetComboChoosesAnother)
{
    PickerWindow window;
    HDRPositionPicker p(HDRPositionPicker::kModeCurve, QString(), nullptr, 0);
    p.setSplinePreset(0, 2);
    p.setPoint(0.4f, 0.9f, 2);
    const Block custom = values(p);
    QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
    // Entry 0 stands for the curve as it is. Choosing it neither changes a value nor asks for a
    // recalculation.
    p.gradationCombo()->setCurrentIndex(0);
    EXPECT_EQ(values(p), custom);
    EXPECT_EQ(updated.count(), 0);
    p.gradationCombo()->setCurrentIndex(11);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(curveOf(p)[1], 1.0f);  // inverted starts at the top
    // The default block stays the catalogue's curve.
    EXPECT_FLOAT_EQ(defaults(p)[3], 0.27f);
}

TEST(PositionPicker, MatchingPresetIsShownWithoutTouchingTheCurve)
{
    PickerWindow window;
    struct Case
    {
        f32 shift;
        int shown;
    };
    // The expand curve of the effect family (entry 6) with every y moved.
    for (const Case c : {Case{0.04f, 6}, Case{-0.049f, 6}, Case{0.06f, 0}}) {
        SCOPED_TRACE(c.shift);
        HDRPositionPicker p(HDRPositionPicker::kModeCurve, QString(), nullptr, 1);
        p.setSplinePreset(1, 1);
        // The y values of entry 6. A shift of 0.04 or -0.049 on every point still counts as this
        // preset and a shift of 0.06 does not, so the tolerance lies between 0.049 and 0.06.
        const f32 y[6] = {0, 0.1f, 0.35f, 0.65f, 0.9f, 1};
        for (int i = 0; i < 6; ++i)
            p.setPoint(0.2f * i, y[i] + c.shift, i);
        const Block before = values(p);
        // Showing a match only changes the combo box. If that emitted an update, merely selecting
        // an operator would cause a recalculation.
        QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
        p.selectMatchingSplinePreset();
        EXPECT_EQ(p.effectCombo()->currentIndex(), c.shown);
        EXPECT_EQ(values(p), before);
        EXPECT_EQ(updated.count(), 0);
    }
    // A point beyond the six (not a preset's (0, 0)) spoils every match.
    HDRPositionPicker p(HDRPositionPicker::kModeCurve, QString(), nullptr, 0);
    p.setSplinePreset(0, 1);
    // Point 40 lies at floats 80 and 81, far behind the six points that the view draws, and still
    // takes part in the comparison.
    p.setPoint(0.5f, 0.5f, 40);
    p.selectMatchingSplinePreset();
    EXPECT_EQ(p.gradationCombo()->currentIndex(), 0);
}

TEST(PositionPicker, ResetAfterAnEditThatStillMatchesRestoresThePreset)
{
    // The dock shows the matching preset after selecting an operator; the
    // combo then already stands on the default entry when reset.
    PickerWindow window;
    HDRPositionPicker p(HDRPositionPicker::kModeCurve, QString(), nullptr, 0);
    p.setSplinePreset(0, 4);
    const Block preset = values(p);
    // A small edit that stays within the tolerance, so entry 4 is still shown although the curve
    // is no longer the preset's.
    p.setPoint(0.4f, 0.47f, 2);
    p.selectMatchingSplinePreset();
    // The situation under test: the combo box already shows the entry that the reset selects.
    // QComboBox reports no change when the index stays the same, so a reset that relied on that
    // signal would leave the edited point.
    ASSERT_EQ(p.gradationCombo()->currentIndex(), 4);
    QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
    p.resetToDefaults(true);
    EXPECT_EQ(values(p), preset);
    EXPECT_EQ(defaults(p), preset);
    // One update, not two: the reset must not report once by itself and again through the combo
    // box.
    EXPECT_EQ(updated.count(), 1);
}

// --------------------------------------------------------- interactive rules

TEST(PositionPicker, InteractiveMovesFollowTheModesRules)
{
    PickerWindow window;
    struct Case
    {
        int mode;
        int index;
        // movePoint() applies the rules of dragging, unlike setPoint(). In a curve, x must keep
        // its distance from the neighbours: 0.22 is only 0.02 from point 1 at 0.2, so x stays at
        // 0.4 while y still moves.
        f32 x, y;            // requested
        // A line end that comes too near the other is refused as a whole: (0.78, 0.79) is about
        // 0.022 from (0.8, 0.8). In the wheel, a point outside is pulled to the rim towards the
        // centre, so (0, 0) becomes 0.5 - 0.5 / sqrt(2) = 0.146 on both axes.
        f32 expectX, expectY;
    };
    // Curve: the linear gradation (x = 0, 0.2, .. 1). Line: ends (0.2, 0.2)
    // and (0.8, 0.8).
    const Case cases[] = {
        {HDRPositionPicker::kModeCurve, 2, 0.22f, 0.9f, 0.4f, 0.9f},   // too near point 1: x kept, y moves
        {HDRPositionPicker::kModeCurve, 2, 0.58f, 0.1f, 0.4f, 0.1f},   // too near point 3
        {HDRPositionPicker::kModeCurve, 2, 0.3f, 0.5f, 0.3f, 0.5f},
        {HDRPositionPicker::kModeCurve, 0, 0.1f, 0.5f, 0.0f, 0.5f},    // the ends stay at 0 and 1
        {HDRPositionPicker::kModeCurve, 5, 0.9f, 0.5f, 1.0f, 0.5f},
        {HDRPositionPicker::kModeLine, 0, 0.78f, 0.79f, 0.2f, 0.2f},   // within 0.05 of the other end
        {HDRPositionPicker::kModeLine, 1, 0.24f, 0.23f, 0.8f, 0.8f},
        {HDRPositionPicker::kModeLine, 0, 0.7f, 0.8f, 0.7f, 0.8f},     // 0.1 away
        {HDRPositionPicker::kModePosition, 0, 0.99f, 0.01f, 0.99f, 0.01f},
        {HDRPositionPicker::kModeColor, 0, 0.5f, 0.3f, 0.5f, 0.3f},    // inside the wheel
        {HDRPositionPicker::kModeColor, 0, 1.0f, 0.5f, 1.0f, 0.5f},    // on the rim
        {HDRPositionPicker::kModeColor, 0, 0.0f, 0.0f, 0.5f - 0.5f / std::sqrt(2.0f), 0.5f - 0.5f / std::sqrt(2.0f)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " point " << c.index << " to " << c.x << "," << c.y);
        HDRPositionPicker p(c.mode, QString(), nullptr, 0);
        // The expected values assume these starting points. The other modes start at (0, 0), which
        // their rules do not use.
        if (c.mode == HDRPositionPicker::kModeCurve)
            p.setSplinePreset(0, 1);
        if (c.mode == HDRPositionPicker::kModeLine) {
            p.setPoint(0.2f, 0.2f, 0);
            p.setPoint(0.8f, 0.8f, 1);
        }
        p.movePoint(c.x, c.y, c.index);
        const Block b = values(p);
        EXPECT_NEAR(b[2 * c.index], c.expectX, 1e-6);
        EXPECT_NEAR(b[2 * c.index + 1], c.expectY, 1e-6);
        if (c.mode == HDRPositionPicker::kModeColor) {
            int r, g, bl;
            // The colour is taken from the position after the correction, not from the requested
            // one, so the two parts of the block always agree.
            HDRPositionPicker::wheelPositionToColor(b[0], b[1], &r, &g, &bl);
            EXPECT_EQ(b[2], r / 255.0f);
            EXPECT_EQ(b[3], g / 255.0f);
            EXPECT_EQ(b[4], bl / 255.0f);
        }
    }
}

// ------------------------------------------------------------ mouse on view

TEST(PositionPicker, DraggingACurvePointRecalculatesOnlyOnRelease)
{
    PickerWindow window;
    HDRPositionPicker p(HDRPositionPicker::kModeCurve, QString(), nullptr, 0);
    p.setSplinePreset(0, 1);
    // Created after the preset was set, whose own update must not be counted.
    QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);

    // Point 2 sits at (0.4, 0.4), drawn 0.4 up from the bottom.
    const QPoint from = at(p, 0.4f, 0.4f, true);
    drag(p, from, at(p, 0.5f, 0.7f, true));
    EXPECT_EQ(p.hoveredPoint(), 2);
    // Dragging changes the curve at once but reports nothing, so a costly recalculation waits for
    // the release.
    EXPECT_EQ(updated.count(), 0);
    const auto c = curveOf(p);
    // The mouse works in whole pixels, so the point can miss the requested place by a fraction of
    // 1 / 233.
    EXPECT_NEAR(c[4], 0.5f, 1.0f / 233);
    EXPECT_NEAR(c[5], 0.7f, 1.0f / 233);
    EXPECT_EQ(p.gradationCombo()->currentIndex(), 0);  // "custom" now
    release(p, at(p, 0.5f, 0.7f, true));
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(p.hoveredPoint(), 2);  // kept after the release

    // Away from every point: nothing is hovered, a drag moves nothing and a
    // release emits nothing.
    const Block before = values(p);
    drag(p, at(p, 0.1f, 0.9f, true), at(p, 0.2f, 0.8f, true));
    // The search for a near point failed, so the index is -1. The press, the move and the release
    // that follow then have nothing to act on.
    EXPECT_EQ(p.hoveredPoint(), -1);
    release(p, at(p, 0.2f, 0.8f, true));
    EXPECT_EQ(values(p), before);
    EXPECT_EQ(updated.count(), 1);
}

TEST(PositionPicker, PressPlacesPositionAndColourButNotALine)
{
    PickerWindow window;
    HDRPositionPicker position(HDRPositionPicker::kModePosition, QString(), nullptr, 0);
    QSignalSpy posUpdated(&position, &HDRPositionPicker::valueUpdated);
    const QPoint target(58, 175);  // x = 58/233, y = 175/233
    // No move comes before this press: a position has a single point, so it jumps to the mouse
    // without being hovered first.
    sendMouse(position.view(), QEvent::MouseButtonPress, target, Qt::LeftButton, Qt::LeftButton);
    Block b = values(position);
    EXPECT_FLOAT_EQ(b[0], 58.0f / 233.0f);
    EXPECT_FLOAT_EQ(b[1], 175.0f / 233.0f);
    // As with curves, the press changes the value and only the release reports it.
    EXPECT_EQ(posUpdated.count(), 0);
    release(position, target);
    EXPECT_EQ(posUpdated.count(), 1);
    // Outside the view the position is held at its edge.
    sendMouse(position.view(), QEvent::MouseButtonPress, QPoint(300, -20), Qt::LeftButton, Qt::LeftButton);
    // 300 / 233 is held to 1 and -20 / 233 to 0, each axis by itself.
    b = values(position);
    EXPECT_EQ(b[0], 1.0f);
    EXPECT_EQ(b[1], 0.0f);

    // A click in the corner of the colour view lands on the wheel's rim.
    HDRPositionPicker colour(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    QSignalSpy colUpdated(&colour, &HDRPositionPicker::valueUpdated);
    sendMouse(colour.view(), QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    release(colour, QPoint(0, 0));
    b = values(colour);
    // The corner is 0.707 from the centre, so the point is moved in to the radius of 0.5.
    EXPECT_NEAR(std::hypot(b[0] - 0.5f, b[1] - 0.5f), 0.5f, 1e-6);
    EXPECT_EQ(colour.hoveredPoint(), 0);
    EXPECT_EQ(colUpdated.count(), 1);
    int r, g, bl;
    HDRPositionPicker::wheelPositionToColor(b[0], b[1], &r, &g, &bl);
    // The spin boxes show the colour at the corrected place on the rim.
    EXPECT_EQ(colour.spinBox(0)->value(), r);
    EXPECT_EQ(colour.spinBox(1)->value(), g);

    HDRPositionPicker line(HDRPositionPicker::kModeLine, QString(), nullptr, 0);
    QSignalSpy lineUpdated(&line, &HDRPositionPicker::valueUpdated);
    // Both ends are still at (0, 0), far from this press at 100 / 233 = 0.43. A line has two ends,
    // so a press away from both moves neither.
    sendMouse(line.view(), QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    release(line, QPoint(100, 100));
    EXPECT_EQ(values(line), Block{});
    EXPECT_EQ(lineUpdated.count(), 0);
}

TEST(PositionPicker, LineEndsAreDraggedApartButNotTogether)
{
    PickerWindow window;
    HDRPositionPicker p(HDRPositionPicker::kModeLine, QString(), nullptr, 0);
    p.setPoint(0.2f, 0.2f, 0);
    p.setPoint(0.8f, 0.8f, 1);
    drag(p, at(p, 0.8f, 0.8f), at(p, 0.5f, 0.3f));
    // The hovered index tells which end was taken: 1 is the second one, stored in floats 2 and 3.
    EXPECT_EQ(p.hoveredPoint(), 1);
    release(p, at(p, 0.5f, 0.3f));
    Block b = values(p);
    EXPECT_NEAR(b[2], 0.5f, 1.0f / 233);
    EXPECT_NEAR(b[3], 0.3f, 1.0f / 233);
    const Block before = b;
    // The target is about 0.014 from the first end at (0.2, 0.2), below the minimum of 0.05. The
    // move is refused and the dragged end keeps its place exactly.
    drag(p, at(p, b[2], b[3]), at(p, 0.21f, 0.21f));
    EXPECT_EQ(values(p), before);
}

// ----------------------------------------------------- spin boxes and image

TEST(PositionPicker, SpinBoxesCountImagePixels)
{
    PickerWindow window;
    HDRPositionPicker p(HDRPositionPicker::kModePosition, QString(), nullptr, 0);
    QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
    // Before an image: 0..255.
    p.setPoint(0.5f, 0.25f, 0);
    // Rounded, not cut: 0.5 * 255 = 127.5 shows as 128 and 0.25 * 255 = 63.75 as 64.
    EXPECT_EQ(p.spinBox(0)->value(), 128);
    EXPECT_EQ(p.spinBox(1)->value(), 64);

    window.setImage(4000, 3000);
    // Takes over the size of the current image. The image has to be set first, because the picker
    // asks for it only in this call.
    p.adaptToImage();
    EXPECT_EQ(p.spinBox(0)->maximum(), 4000);
    EXPECT_EQ(p.spinBox(1)->maximum(), 3000);
    EXPECT_EQ(p.spinBox(0)->value(), 2000);
    // The new ranges and numbers change the spin boxes, but this must not come back as user input.
    EXPECT_EQ(updated.count(), 0);

    p.spinBox(0)->setValue(1000);
    p.spinBox(1)->setValue(1500);
    Block b = values(p);
    EXPECT_FLOAT_EQ(b[0], 0.25f);
    EXPECT_FLOAT_EQ(b[1], 0.5f);
    // One update for each box that was changed, and each box moves only its own axis: 1000 / 4000
    // = 0.25 and 1500 / 3000 = 0.5.
    EXPECT_EQ(updated.count(), 2);
    p.spinBox(0)->setValue(2000);
    EXPECT_FLOAT_EQ(values(p)[0], 0.5f);

    // A smaller image only shows the point anew; it does not move it.
    p.setPoint(0.9f, 0.9f, 0);
    window.setImage(100, 100);
    // Both boxes stand above the new maximum of 100 and are cut to it when the range shrinks. If
    // that were written back, the point would jump to 1.0. Instead it keeps 0.9 and the box shows
    // 0.9 * 100 = 90.
    p.adaptToImage();
    b = values(p);
    EXPECT_FLOAT_EQ(b[0], 0.9f);
    EXPECT_FLOAT_EQ(b[1], 0.9f);
    EXPECT_EQ(p.spinBox(0)->value(), 90);
    // Still the three changes made through the boxes above. Neither setPoint() nor the second
    // image added one.
    EXPECT_EQ(updated.count(), 3);
}

TEST(PositionPicker, ColourSpinBoxesSetTheColour)
{
    PickerWindow window;
    HDRPositionPicker p(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
    // Each box sets one component and leaves the others, which start at zero, so blue is still 0
    // at the end.
    p.spinBox(0)->setValue(255);
    p.spinBox(1)->setValue(128);
    EXPECT_EQ(updated.count(), 2);
    const Block b = values(p);
    EXPECT_FLOAT_EQ(b[2], 1.0f);
    EXPECT_FLOAT_EQ(b[3], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(b[4], 0.0f);
    f32 x, y;
    HDRPositionPicker::colorToWheelPosition(255, 128, 0, &x, &y);
    // Typing a colour also moves the marker. The position must equal the static conversion of the
    // three numbers exactly.
    EXPECT_EQ(b[0], x);
    EXPECT_EQ(b[1], y);
}

TEST(PositionPicker, ViewHeightFollowsTheImagesShape)
{
    PickerWindow window;
    struct Case
    {
        // The height is 233 * h / w, held between 174 and 233. For 5000 x 4000 this gives 186.4,
        // cut to 186. For 1920 x 1080 it would be 131, so 174 applies, and for 2000 x 3000 it
        // would be 349, so 233 applies.
        int w, h, viewHeight;
    };
    for (const Case c : {Case{3000, 2000, 174}, Case{2000, 3000, 233}, Case{1000, 1000, 233}, Case{4000, 3000, 174},
                         Case{5000, 4000, 186}, Case{1920, 1080, 174}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        HDRPositionPicker p(HDRPositionPicker::kModePosition, QString(), nullptr, 0);
        window.setImage(c.w, c.h);
        p.adaptToImage();
        EXPECT_EQ(p.view()->height(), c.viewHeight);
        EXPECT_EQ(p.view()->width(), 233);
        p.updatePreview();
        // The drawn picture has to follow the changed height, or it would not fill the view.
        EXPECT_EQ(p.view()->pixmap().size(), QSize(233, c.viewHeight));
    }
    // Without an image nothing changes.
    window.haveImage = false;
    HDRPositionPicker p(HDRPositionPicker::kModeLine, QString(), nullptr, 0);
    p.adaptToImage();
    EXPECT_EQ(p.view()->height(), 233);
}

TEST(PositionPicker, ViewShowsTheImageUnderPointsButNotUnderTheWheel)
{
    PickerWindow window;
    // A bright green preview image.
    std::vector<uint16_t> pixels(3 * 20 * 20);
    // Three 16-bit values per pixel. Setting the second of each to its maximum gives pure green.
    for (size_t i = 0; i < pixels.size(); i += 3)
        pixels[i + 1] = 0xFFFF;
    window.setImage(20, 20);
    // Only the pointer is stored here, so the vector has to stay alive while the pickers draw from
    // it.
    window.image.previewPixels = pixels.data();
    window.image.previewWidth = window.image.previewHeight = 20;

    auto greenAt = [](const HDRPositionPicker &p, int x, int y) {
        return qGreen(p.view()->pixmap().toImage().pixel(x, y));
    };
    HDRPositionPicker position(HDRPositionPicker::kModePosition, QString(), nullptr, 0);
    // Puts the marker near pixel 210, well away from the pixel (40, 40) that is read below.
    position.setPoint(0.9f, 0.9f, 0);
    position.updatePreview();
    EXPECT_GT(greenAt(position, 40, 40), 200);

    // The colour view's corners show the colour (blue), never the image.
    HDRPositionPicker colour(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    colour.setColorRGB(0, 0, 255);
    colour.updatePreview();
    // Pixel (1, 1) lies outside the round wheel, where the chosen colour fills the view.
    const QRgb corner = colour.view()->pixmap().toImage().pixel(1, 1);
    EXPECT_EQ(qGreen(corner), 0);
    EXPECT_EQ(qBlue(corner), 255);
}

// -------------------------------------------------------------- curve files

TEST(PositionPicker, CurveFileRoundTripAndPartialFiles)
{
    PickerWindow window;
    const QString file = window.settings.path() + QStringLiteral("/kurve.ini");
    HDRPositionPicker p(HDRPositionPicker::kModeCurve, QString(), nullptr, 0);
    p.setSplinePreset(0, 3);
    // Six decimal places, so that a file written with too few digits would be noticed.
    p.setPoint(0.5f, 0.123456f, 2);
    const auto saved = curveOf(p);
    p.saveSplineFile(file);
    QSettings ini(file, QSettings::IniFormat);
    // The file holds the six points and nothing else, as x1 to x6 and y1 to y6. Keys count from 1,
    // so point 2 is stored as x3 and y3.
    EXPECT_EQ(ini.allKeys().size(), 12);
    EXPECT_EQ(ini.value(QStringLiteral("y3")).toFloat(), 0.123456f);

    HDRPositionPicker other(HDRPositionPicker::kModeCurve, QString(), nullptr, 0);
    other.setSplinePreset(0, 1);
    other.loadSplineFile(file);
    // Exact equality: the floats must survive the way through text without losing a bit.
    EXPECT_EQ(curveOf(other), saved);
    EXPECT_EQ(other.gradationCombo()->currentIndex(), 0);

    // Plain decimal text; a pair with one key missing or no number leaves
    // its point; a file that does not exist changes nothing but the combo.
    const QString partial = window.settings.path() + QStringLiteral("/teil.ini");
    QFile f(partial);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only pair 2 is complete. Pair 3 lacks its y and pair 4 its x, x5 is not a number and x6 is
    // no numeral, so the valid y5 and y6 are not used either.
    f.write("[General]\nx2=0.25\ny2=0.75\nx3=0.5\ny4=0.1\nx5=nan\ny5=0.5\nx6=abc\ny6=1\n");
    f.close();
    HDRPositionPicker q(HDRPositionPicker::kModeCurve, QString(), nullptr, 1);
    q.setSplinePreset(1, 2);
    auto expected = curveOf(q);
    // Pair 2 of the file is point 1 of the curve, at floats 2 and 3.
    expected[2] = 0.25f;
    expected[3] = 0.75f;
    q.loadSplineFile(partial);
    EXPECT_EQ(curveOf(q), expected);
    EXPECT_EQ(q.effectCombo()->currentIndex(), 0);
    // Moves the combo box away from "custom", so that the return to entry 0 after the failed load
    // can be seen.
    q.effectCombo()->setCurrentIndex(4);
    expected = curveOf(q);
    q.loadSplineFile(window.settings.path() + QStringLiteral("/fehlt.ini"));
    EXPECT_EQ(curveOf(q), expected);
    EXPECT_EQ(q.effectCombo()->currentIndex(), 0);
}

TEST(PositionPicker, LoadingAPresetsCurveStillShowsCustom)
{
    PickerWindow window;
    const QString file = window.settings.path() + QStringLiteral("/linear.ini");
    HDRPositionPicker p(HDRPositionPicker::kModeCurve, QString(), nullptr, 0);
    p.setSplinePreset(0, 1);
    p.saveSplineFile(file);
    // Another curve and entry first. Otherwise a load that did nothing would pass as well.
    p.gradationCombo()->setCurrentIndex(4);
    p.loadSplineFile(file);
    // The loaded points equal those of entry 1, yet the combo box shows "custom": loading does not
    // look for a matching preset.
    EXPECT_EQ(p.gradationCombo()->currentIndex(), 0);
    EXPECT_FLOAT_EQ(curveOf(p)[3], 0.2f);
}

TEST(PositionPicker, ClipboardAndFileButtons)
{
    PickerWindow window;
    HDRPositionPicker p(HDRPositionPicker::kModeCurve, QString(), nullptr, 0);
    p.setSplinePreset(0, 5);
    const auto expand = curveOf(p);
    QTest::mouseClick(p.toClipboardButton(), Qt::LeftButton);
    // The curve clipboard is a file in the settings folder, not the system's clipboard.
    EXPECT_TRUE(QFile::exists(window.settings.path() + QStringLiteral("/spline.ini")));
    // Changes the curve, so that the paste has something to restore. The spy below is created
    // afterwards and does not count this change.
    p.gradationCombo()->setCurrentIndex(2);
    QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
    QTest::mouseClick(p.fromClipboardButton(), Qt::LeftButton);
    EXPECT_EQ(curveOf(p), expand);
    EXPECT_EQ(updated.count(), 1);

    // Cancelled dialogs touch neither the curve nor a file.
    QTest::mouseClick(p.saveCurveButton(), Qt::LeftButton);
    QTest::mouseClick(p.loadCurveButton(), Qt::LeftButton);
    // Each dialog was asked for exactly once, so the buttons did reach the services and it was the
    // cancelling that stopped them.
    EXPECT_EQ(window.saveAsked, 1);
    EXPECT_EQ(window.openAsked, 1);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(QDir(window.settings.path()).entryList(QDir::Files), QStringList{QStringLiteral("spline.ini")});

    window.savePath = window.settings.path() + QStringLiteral("/meine.ini");
    QTest::mouseClick(p.saveCurveButton(), Qt::LeftButton);
    p.gradationCombo()->setCurrentIndex(11);
    window.openPath = window.savePath;
    QTest::mouseClick(p.loadCurveButton(), Qt::LeftButton);
    EXPECT_EQ(curveOf(p), expand);
    // The three updates are the paste, the choice of entry 11 and the load. Saving reports
    // nothing.
    EXPECT_EQ(updated.count(), 3);
}

// ------------------------------------------------- pick on the central preview

class PickTest : public ::testing::Test
{
protected:
    PickerWindow window;
    QWidget elsewhere;
    QLabel preview;

    void SetUp() override
    {
        // A 200 x 100 picture shown in a 100 x 50 label: pixel (2x, 2y).
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(QColor(0, 0, 0));
        // The only pixel that is not black. It belongs to the label position (10, 20), because the
        // label shows the picture at half its size.
        picture.setPixel(20, 40, qRgb(250, 120, 30));
        preview.setScaledContents(true);
        preview.setPixmap(QPixmap::fromImage(picture));
        preview.resize(100, 50);
        elsewhere.resize(50, 50);
        // Set before a test starts a pick. The picker recognises clicks on the preview by this
        // label.
        window.previewLabel = &preview;
    }
};

TEST_F(PickTest, PipettePicksColoursUntilAClickElsewhere)
{
    HDRPositionPicker p(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
    QTest::mouseClick(p.pipetteButton(), Qt::LeftButton);
    EXPECT_TRUE(p.pipetteButton()->isChecked());
    EXPECT_EQ(window.capture.receiver, &p);
    EXPECT_EQ(g_iPickMode, 4);
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);

    // Presses and releases on the preview pick and are swallowed.
    QTest::mouseClick(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    // The pick goes on after a colour was taken, so the user can try several places.
    EXPECT_EQ(window.capture.receiver, &p);
    // Press and release together report once.
    EXPECT_EQ(updated.count(), 1);
    const Block b = values(p);
    EXPECT_EQ(std::lround(b[2] * 255), 250);
    EXPECT_EQ(std::lround(b[3] * 255), 120);
    EXPECT_EQ(std::lround(b[4] * 255), 30);
    EXPECT_EQ(p.spinBox(0)->value(), 250);
    // The label position (70, 20) is picture pixel (140, 40), which is black.
    QTest::mouseClick(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(70, 20));
    EXPECT_EQ(updated.count(), 2);
    EXPECT_EQ(std::lround(values(p)[2] * 255), 0);

    // A click elsewhere ends the pick.
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    EXPECT_EQ(window.capture.receiver, nullptr);
    EXPECT_FALSE(p.pipetteButton()->isChecked());
    EXPECT_EQ(g_iPickMode, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The click that ended the pick did not pick a colour itself.
    EXPECT_EQ(updated.count(), 2);
}

TEST_F(PickTest, ClickingThePickButtonAgainEndsThePick)
{
    HDRPositionPicker p(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    QTest::mouseClick(p.pipetteButton(), Qt::LeftButton);
    ASSERT_EQ(window.capture.receiver, &p);
    // The press of this click ends the capture and then still reaches the button. The click that
    // follows from it must not start a new pick, which the unchanged count of starts proves.
    QTest::mouseClick(p.pipetteButton(), Qt::LeftButton);
    EXPECT_EQ(window.capture.receiver, nullptr);
    EXPECT_FALSE(p.pipetteButton()->isChecked());
    EXPECT_EQ(window.capture.starts, 1);
    // The next click starts a new pick.
    QTest::mouseClick(p.pipetteButton(), Qt::LeftButton);
    EXPECT_EQ(window.capture.receiver, &p);
    EXPECT_EQ(window.capture.starts, 2);
}

TEST_F(PickTest, PositionPickMapsThePreviewAndIgnoresAnEmptyLabel)
{
    HDRPositionPicker p(HDRPositionPicker::kModePosition, QString(), nullptr, 0);
    QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
    QTest::mouseClick(p.positionButton(), Qt::LeftButton);
    EXPECT_EQ(g_iPickMode, 0);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QTest::mouseClick(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(25, 40));
    Block b = values(p);
    // Relative to the label, not the picture: 25 / 100 and 40 / 50.
    EXPECT_FLOAT_EQ(b[0], 0.25f);
    EXPECT_FLOAT_EQ(b[1], 0.8f);
    EXPECT_EQ(p.spinBox(0)->value(), 64);
    EXPECT_EQ(updated.count(), 1);

    // A width of 0 gives no relative position, as it would be the divisor. The click changes
    // nothing, but the pick goes on.
    preview.resize(0, 50);
    QTest::mouseClick(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(0, 10));
    EXPECT_EQ(values(p), b);
    EXPECT_EQ(window.capture.receiver, &p);
    EXPECT_EQ(updated.count(), 1);
}

TEST_F(PickTest, ColourPickWithoutPictureIsIgnored)
{
    preview.setPixmap(QPixmap());
    HDRPositionPicker p(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    QSignalSpy updated(&p, &HDRPositionPicker::valueUpdated);
    QTest::mouseClick(p.pipetteButton(), Qt::LeftButton);
    QTest::mouseClick(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(updated.count(), 0);
    // A label without a picture has no colour to give. The click is still swallowed and the pick
    // stays active.
    EXPECT_EQ(window.capture.receiver, &p);
}

TEST_F(PickTest, OtherInputEndsThePick)
{
    struct Case
    {
        const char *name;
        // Sends the input under test. A case uses the preview or the other widget and leaves its
        // unneeded argument unnamed.
        std::function<void(QWidget &preview, QWidget &elsewhere)> send;
    };
    const Case cases[] = {
        {"right press on the preview",
         [](QWidget &pv, QWidget &) {
             QTest::mousePress(&pv, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
             // (QTest remembers held buttons for later tests.)
             QTest::mouseRelease(&pv, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
         }},
        {"release without press",
         [](QWidget &pv, QWidget &) { QTest::mouseRelease(&pv, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }},
        {"key", [](QWidget &, QWidget &e) { QTest::keyClick(&e, Qt::Key_Escape); }},
        {"double click",
         [](QWidget &pv, QWidget &) {
             // Sent as a single event, because QTest's double click sends ordinary presses as
             // well, and the first of them would already pick a position.
             QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(pv.mapToGlobal(QPoint(5, 5))),
                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&pv, &dbl);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new picker for each case, so its values are still zero unless the input under test
        // changes them.
        HDRPositionPicker p(HDRPositionPicker::kModePosition, QString(), nullptr, 0);
        QTest::mouseClick(p.positionButton(), Qt::LeftButton);
        ASSERT_EQ(window.capture.receiver, &p);
        c.send(preview, elsewhere);
        EXPECT_EQ(window.capture.receiver, nullptr);
        EXPECT_FALSE(p.positionButton()->isChecked());
        EXPECT_EQ(g_iPickMode, -1);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The input ended the pick without picking, not even where it happened on the preview.
        EXPECT_EQ(values(p), Block{});
    }
}

TEST_F(PickTest, DestroyedPickerEndsItsPick)
{
    // On the heap, so that the test decides the moment of destruction, in the middle of a pick.
    auto *p = new HDRPositionPicker(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    QTest::mouseClick(p->pipetteButton(), Qt::LeftButton);
    ASSERT_EQ(window.capture.receiver, p);
    delete p;
    // The destructor has to end the pick itself. Otherwise the capture would keep a pointer to the
    // deleted picker and call it on the next click, and the pick cursor would stay.
    EXPECT_EQ(window.capture.receiver, nullptr);
    EXPECT_EQ(g_iPickMode, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(&preview, Qt::LeftButton);  // reaches nothing that is gone
}

TEST(PositionPicker, WorksWithoutMainWindowServices)
{
    SetMainWindowServices({});
    HDRPositionPicker p(HDRPositionPicker::kModeColor, QString(), nullptr, 0);
    // Nobody can start a capture here. The click checks the button, so the picker has to uncheck
    // it again, or it would show a pick that is not running.
    QTest::mouseClick(p.pipetteButton(), Qt::LeftButton);
    EXPECT_FALSE(p.pipetteButton()->isChecked());
    EXPECT_EQ(g_iPickMode, -1);
    p.updatePreview();
    // The view is drawn at its full size even without an image or a colour scheme to ask for.
    EXPECT_EQ(p.view()->pixmap().size(), QSize(233, 233));
    p.show();
    EXPECT_TRUE(p.isVisible());
}
