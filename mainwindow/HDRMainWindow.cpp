// The main window: its construction, message slot and style-tag substitution.
#include "mainwindow/HDRMainWindow.h"

#include <QColor>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <iostream>

#include "gui/main_window_services.h"

HDRMainWindow *g_pMainWindow = nullptr;

namespace {

// The default dark scheme: the base shade of each colour tag. A tag with +n
// or -n is n steps lighter or darker.
struct ColourTag
{
    const char *name;
    QRgb rgb;
};
const ColourTag kColours[] = {
    {"BACKGROUND", 0x2e2e2e},  {"BORDERCOLOR", 0x1a1a1a}, {"BOXCOLOR", 0x383838},  {"TEXTCOLOR", 0xc8c8c8},
    {"MAINCOLOR", 0x4a6a8a},   {"SELECTCOLOR", 0x5a8ab8}, {"PROBARTEXTCOL", 0xf0f0f0},
};
constexpr int kShadeStep = 8;      // per channel and step
constexpr int kBorderRadius = 4;   // pixels

QString shadeHex(QRgb rgb, int steps)
{
    auto channel = [steps](int v) { return std::clamp(v + steps * kShadeStep, 0, 255); };
    const int packed = (channel(qRed(rgb)) << 16) | (channel(qGreen(rgb)) << 8) | channel(qBlue(rgb));
    return QStringLiteral("%1").arg(packed, 6, 16, QLatin1Char('0'));
}

} // namespace

HDRMainWindow::HDRMainWindow(int errorFlag, const QString &arguments, const QString &operatingSystem,
                             QWidget *parent)
    : QMainWindow(parent)
{
    Q_UNUSED(errorFlag);
    Q_UNUSED(operatingSystem);
    g_pMainWindow = this;
    m_sSettingsPath = QDir::homePath() + QStringLiteral("/") + QStringLiteral("Tavorin") + QStringLiteral(" Vantix") +
                      QStringLiteral(" 1") + QStringLiteral("/");

    MainWindowServices services;
    services.replaceStyleSheetPlaceholders = [this](const QString &text) {
        return replaceStyleSheetPlaceholders(text);
    };
    services.geometry = [this] { return geometry(); };
    services.settingsPath = [this] { return getSettingsPath(); };
    SetMainWindowServices(&services);

    setWindowTitle(QStringLiteral("Tavorin Vantix 1"));
    m_pCentralLabel = new QLabel(QStringLiteral("Tavorin Vantix"), this);
    m_pCentralLabel->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_pCentralLabel);
    setStyleSheet(replaceStyleSheetPlaceholders(
        QStringLiteral("QMainWindow, QLabel { background-color: #STYLE_BACKGROUND; color: #STYLE_TEXTCOLOR; }")));
    resize(1024, 700);

    // Opening the files of the argument text belongs to the image input.
    Q_UNUSED(arguments);
}

HDRMainWindow::~HDRMainWindow()
{
    SetMainWindowServices(nullptr);
}

void HDRMainWindow::receiveMessage(QString message)
{
    std::cout << "Message received: " << message.toStdString() << std::endl;
}

QString HDRMainWindow::replaceStyleSheetPlaceholders(const QString &text) const
{
    static const QRegularExpression tag(QStringLiteral("STYLE_([A-Z]+)(?:([+-])(\\d+))?"));
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        int steps = m.captured(3).toInt();
        if (m.captured(2) == QLatin1String("-"))
            steps = -steps;

        QString value;
        for (const ColourTag &c : kColours) {
            if (name == QLatin1String(c.name)) {
                value = shadeHex(c.rgb, steps);
                break;
            }
        }
        if (value.isEmpty()) {
            if (name == QLatin1String("BORDERRADIUS"))
                value = QStringLiteral("%1px").arg(std::max(0, kBorderRadius + steps));
            else if (name == QLatin1String("FONTSIZEMENU"))
                value = QStringLiteral("12px");
            else if (name == QLatin1String("FONTSIZETOOLTIP") || name == QLatin1String("FONTSIZESPINBOX"))
                value = QStringLiteral("11px");
            else if (name == QLatin1String("FONTSIZEHEADLINE"))
                value = QStringLiteral("13px");
        }
        if (value.isEmpty())
            continue; // not a tag of the scheme: left as it stands
        out += text.mid(last, m.capturedStart() - last);
        out += value;
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}
