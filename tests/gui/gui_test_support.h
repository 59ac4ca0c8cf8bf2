// Shared by the widget tests: a stand-in for the main window's services (a
// fixed dark colour scheme for the style tags and recorders for the hooks),
// a test icon theme with the section arrows, and a controllable clock.
#pragma once

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>

#include "gui/main_window_services.h"
#include "gui/widget_clock.h"

namespace GuiTest {

// The tags of the scheme; +n / -n shift each channel by 8 per step.
inline QString replaceTags(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("STYLE_([A-Z]+)(?:([+-])(\\d+))?"));
    struct Entry
    {
        const char *name;
        QRgb rgb;
    };
    static const Entry colours[] = {{"BACKGROUND", 0x2e2e2e}, {"BORDERCOLOR", 0x6a1a1a}, {"BOXCOLOR", 0x383838},
                                    {"TEXTCOLOR", 0xc8c8c8},  {"MAINCOLOR", 0x4a6a8a},   {"SELECTCOLOR", 0x5a8ab8},
                                    {"PROBARTEXTCOL", 0xf0f0f0}};
    QString out;
    qsizetype last = 0;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        int steps = m.captured(3).toInt();
        if (m.captured(2) == QLatin1String("-"))
            steps = -steps;
        QString value = m.captured(0);
        for (const Entry &e : colours) {
            if (m.captured(1) == QLatin1String(e.name)) {
                auto ch = [steps](int v) { return std::clamp(v + 8 * steps, 0, 255); };
                value = QStringLiteral("%1").arg((ch(qRed(e.rgb)) << 16) | (ch(qGreen(e.rgb)) << 8) | ch(qBlue(e.rgb)),
                                                 6, 16, QLatin1Char('0'));
            }
        }
        if (m.captured(1) == QLatin1String("FONTSIZEHEADLINE"))
            value = QStringLiteral("12px");
        if (m.captured(1) == QLatin1String("BORDERRADIUS"))
            value = QStringLiteral("%1px").arg(4 + steps);
        out += text.mid(last, m.capturedStart() - last) + value;
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

// Installs the stand-in services for the scope and records what the widgets
// hand to the main window, the info dock, the options and the preview.
struct FakeMainWindow
{
    bool showInfoChecked = false;
    bool alwaysShowQueries = false;
    bool infoDockVisible = true;
    QString infoHtml = QStringLiteral("<p>Hilfe zum Werkzeug</p>");
    QString lastInfoText;
    QString lastPreviewText;
    QStringList calls;
    QRect geometry{100, 50, 801, 601};

    explicit FakeMainWindow(bool withOptions = true)
    {
        MainWindowServices s;
        s.exists = [] { return true; };
        s.replaceStyleSheetPlaceholders = replaceTags;
        s.geometry = [this] { return geometry; };
        s.settingsPath = [] { return QDir::homePath() + QStringLiteral("/Tavorin Vantix 1/"); };
        s.isShowInfoChecked = [this] { return showInfoChecked; };
        s.setShowInfoChecked = [this](bool on) {
            showInfoChecked = on;
            infoDockVisible = on;
            calls << QStringLiteral("setShowInfoChecked(%1)").arg(on);
        };
        s.showInfoClickedExternal = [this](bool on) {
            showInfoChecked = on;
            calls << QStringLiteral("showInfoClickedExternal(%1)").arg(on);
        };
        s.infoDockHtml = [this] { return infoHtml; };
        s.setInfoDockVisible = [this](bool on) { infoDockVisible = on; };
        s.setInfoText = [this](const QString &t) {
            lastInfoText = t;
            calls << QStringLiteral("setInfoText");
        };
        if (withOptions)
            s.alwaysShowSecurityQueries = [this] { return alwaysShowQueries; };
        s.setPreviewRadiusText = [this](const QString &t) { lastPreviewText = t; };
        SetMainWindowServices(s);
    }
    ~FakeMainWindow() { SetMainWindowServices({}); }
    FakeMainWindow(const FakeMainWindow &) = delete;
    FakeMainWindow &operator=(const FakeMainWindow &) = delete;
};

// A clock the test moves by hand, installed for the scope.
struct ManualClock
{
    double nowMs = 100000.0;
    ManualClock()
    {
        GUI::SetWidgetClock([this] { return nowMs; });
    }
    ~ManualClock() { GUI::SetWidgetClock({}); }
    void advance(double ms) { nowMs += ms; }
};

// Pure colours of the four section arrows, so a test can tell them apart.
inline QColor arrowColour(const QString &name)
{
    if (name == QLatin1String("CollapsableArrowUp"))
        return QColor(255, 0, 0);
    if (name == QLatin1String("CollapsableArrowDown"))
        return QColor(0, 255, 0);
    if (name == QLatin1String("CollapsableArrowUp_Changed"))
        return QColor(0, 0, 255);
    return QColor(255, 255, 0);
}

// An icon theme of 16 x 16 single-colour pictures in a temporary folder,
// selected for the scope.
struct TestIconTheme
{
    QTemporaryDir dir;
    QStringList oldPaths = QIcon::themeSearchPaths();
    QString oldName = QIcon::themeName();

    TestIconTheme()
    {
        const QString root = dir.path() + QStringLiteral("/tvtest");
        QDir().mkpath(root + QStringLiteral("/16x16"));
        QFile index(root + QStringLiteral("/index.theme"));
        if (index.open(QIODevice::WriteOnly))
            index.write("[Icon Theme]\nName=tvtest\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        index.close();
        for (const char *name : {"CollapsableArrowUp", "CollapsableArrowDown", "CollapsableArrowUp_Changed",
                                 "CollapsableArrowDown_Changed", "help"}) {
            QImage img(16, 16, QImage::Format_ARGB32);
            img.fill(arrowColour(QString::fromLatin1(name)));
            img.save(root + QStringLiteral("/16x16/") + QString::fromLatin1(name) + QStringLiteral(".png"));
        }
        QIcon::setThemeSearchPaths(QStringList{dir.path()});
        QIcon::setThemeName(QStringLiteral("tvtest"));
    }
    ~TestIconTheme()
    {
        QIcon::setThemeSearchPaths(oldPaths);
        QIcon::setThemeName(oldName);
    }
};

// One wheel notch down over the widget's centre, delivered as the window
// system would: an unaccepted turn travels on to the parents.
inline void turnWheel(QWidget *w)
{
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(w, &event);
}

// A double click as the window system delivers it under Qt 6: press,
// release, press, double click, release. (QTest's mouseDClick sends the
// double-click event alone.)
inline void doubleClick(QWidget *w, const QPoint &pos)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&dbl);
    qApp->notify(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
}

// The handle rectangle of a horizontal slider, as its style places it.
inline QRect sliderHandleRect(const QSlider *s)
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = s->orientation();
    opt.maximum = s->maximum();
    opt.minimum = s->minimum();
    opt.tickPosition = s->tickPosition();
    opt.tickInterval = s->tickInterval();
    opt.upsideDown = s->invertedAppearance() != (opt.direction == Qt::RightToLeft);
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    opt.state |= QStyle::State_Horizontal;
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
}

} // namespace GuiTest
