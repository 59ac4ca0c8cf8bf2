// The benchmark window: the timed tests, the live view with its speedometer
// and the report.
#include "tools/HDRBenchmarkWindow.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/run_kernel.h"
#include "engine/views/display_conversion.h"
#include "operators/artistic/pencil_paint.h"
#include "operators/artistic/relief_operators.h"
#include "operators/colour/color_intensity.h"
#include "operators/colour/hue_bands.h"
#include "operators/geometry/rotation_mapping.h"
#include "operators/geometry/wave_warp.h"
#include "operators/tone/local_contrast.h"

namespace {

// Tests run back to back, so five windows of 5000 ms end exactly at kDemoStart. TestAt looks at
// kDemoStart first, so a new test length or number of tests needs a matching start for the
// demonstration.
constexpr double kTestLength = 5000.0;  // ms per test
constexpr double kDemoStart = 25000.0;

// Indexed by test number minus one. The macro only marks the texts for translation; updateReport
// looks them up at run time in the same "Benchmark" context.
const char *const kTestTitles[HDRBenchmarkWindow::kTests] = {
    QT_TRANSLATE_NOOP("Benchmark", "Strukturbeleuchtung"), QT_TRANSLATE_NOOP("Benchmark", "Geometrie"),
    QT_TRANSLATE_NOOP("Benchmark", "Details extrahieren"), QT_TRANSLATE_NOOP("Benchmark", "Farbtöne"),
    QT_TRANSLATE_NOOP("Benchmark", "Skizze")};

// There is no length check here: the row must have room for every value in the list, and floats
// beyond the list keep their contents.
void setRow(float *row, std::initializer_list<float> values) { std::copy(values.begin(), values.end(), row); }

// Six curve points at height 1.
void setFlatCurve(float *row) { setRow(row, {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f}); }

void setBlendRow(float *row) { setRow(row, {0.0f, 100.0f}); }

void zeroRow(float *row) { std::fill(row, row + MP_MAX_PARAMETERSETS, 0.0f); }

// k is in radians per millisecond and the result lies in -1..1. With k = 0.0017 one swing takes 2
// pi / 0.0017, about 3700 ms.
float wave(double k, double t) { return float(std::sin(k * t)); }

// The rotation about the middle at full opacity.
void fillRotate(Params *record, float angle, float twist, float zoom)
{
    // The controls object is used as a view on the record: assignments through its accessors are
    // the only writes, and nothing is copied back afterwards.
    const MP_RotateControls c(*record);
    c.angle() = angle;
    c.twist() = twist;
    c.zoom() = zoom;
    setRow(c.centre(), {0.5f, 0.5f});
    setBlendRow(c.combo());
    zeroRow(c.areas());
}

} // namespace

// ----------------------------------------------------------- speedometer

benchmarkQLabel::benchmarkQLabel(QWidget *parent) : QLabel(parent)
{
    m_imgTacho.load(QStringLiteral(":/images/Tacho.png"));
}

benchmarkQLabel::~benchmarkQLabel() = default;

// The scale is logarithmic, so slow and fast machines both move the needle visibly. 10 ms means
// 100 ticks per second: ln(101) / ln(1.35) is about 15.4, times 10 minus 120 gives about 34
// degrees.
float benchmarkQLabel::TargetAngle(float frameTimeMs)
{
    // A tick without kernels can measure 0 ms: the needle stays finite.
    const float time = std::max(frameTimeMs, 0.001f);
    return 10.0f * std::log(1000.0f / time + 1.0f) / std::log(1.35f) - 120.0f;
}

QColor benchmarkQLabel::NeedleColor(float angle)
{
    static const int red[3] = {255, 255, 0};
    static const int green[3] = {0, 255, 255};
    // Maps -120..120 degrees to 0..2; the whole part picks the pair of neighbouring colours and
    // the fraction blends them. An angle of 60 gives x = 1.5, so i = 1, f = 0.5 and the colour
    // (127, 255, 0).
    float x = 2.0f * (angle + 120.0f) / 240.0f;
    // The upper limit stays just below 2 so that i + 1 never passes the last of the three entries.
    // NaN is handled separately because clamp would let it through to the conversion to int.
    x = std::isnan(x) ? 0.0f : std::clamp(x, 0.0f, 1.9999f);
    const int i = int(x);
    const float f = x - float(i);
    return QColor(int(float(red[i + 1]) * f + float(red[i]) * (1.0f - f)),
                  int(float(green[i + 1]) * f + float(green[i]) * (1.0f - f)), 0, 255);
}

// Draws the whole label itself without calling QLabel's painting. It also advances the needle, so
// the animation goes by the number of repaints, not by elapsed time.
void benchmarkQLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode copies the view without blending. It has to go back to SourceOver before the
    // dial is drawn, or transparent dial pixels would replace the view beneath them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPixmap shown = pixmap();
    if (!shown.isNull())
        painter.drawPixmap(rect(), shown);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(4, 4, m_imgTacho);

    m_fTargetAngle = TargetAngle(m_fFrameTime);
    // Each repaint covers 7.5 % of the remaining way, which smooths out jumps between ticks. From
    // -120 towards 34 the first step is about 11.5 degrees.
    m_fNeedleAngle += (m_fTargetAngle - m_fNeedleAngle) * 0.075f;
    painter.setPen(QPen(QColor(16, 16, 16, 255), 1, Qt::SolidLine));
    painter.setBrush(QBrush(NeedleColor(m_fNeedleAngle), Qt::SolidPattern));
    // Moves the origin to the middle of the dial, including the 4 pixel offset it was drawn with.
    // This must come before the rotation, since the needle's points are given around (0, 0) with
    // the tip upwards at angle 0.
    painter.translate(m_imgTacho.width() / 2 + 4, m_imgTacho.height() / 2 + 4);
    painter.rotate(m_fNeedleAngle);
    const QPolygon needle({QPoint(0, -26), QPoint(-5, 10), QPoint(0, 5), QPoint(5, 10)});
    painter.drawPolygon(needle, Qt::OddEvenFill);
}

// ---------------------------------------------------------------- window

HDRBenchmarkWindow::HDRBenchmarkWindow(QWidget *parent, const SBenchmarkEnvironment &environment)
    : HDRInfoDialog(parent), m_environment(environment)
{
    setWindowTitle(tr("Benchmark Window Title"));
    m_fTimerInterval = 1.0f;
    m_dStartTime = now();

    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);
    auto *row = new QHBoxLayout();
    column->addLayout(row);
    m_pViewLabel = new benchmarkQLabel(this);
    m_pViewLabel->setFixedSize(kSide, kSide);
    m_pViewLabel->setScaledContents(true);
    row->addWidget(m_pViewLabel);
    m_pReport = new QTextBrowser(this);
    m_pReport->setFixedSize(400, kSide);
    m_pReport->setReadOnly(true);
    m_pReport->setContextMenuPolicy(Qt::NoContextMenu);
    m_pReport->setOpenExternalLinks(true);
    row->addWidget(m_pReport);

    auto *buttons = new QHBoxLayout();
    column->addLayout(buttons);
    m_pExitButton = new QPushButton(tr("Benchmark Exit"), this);
    m_pExitButton->setFixedSize(76, 34);
    m_pExitButton->setToolTip(QStringLiteral("<H4><p>") + tr("tooltip BenchnarkWindow verlassen") +
                              QStringLiteral("</p></H4><p></p>"));
    buttons->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRBenchmarkWindow::exitClicked);

    // Both buffers belong to the window and start zeroed. The frame holds three 16-bit values per
    // pixel, the view one 32-bit word per pixel.
    m_pFrame = new uint16_t[size_t(kSide) * kSide * 3]();
    m_pView = new uint32_t[size_t(kSide) * kSide]();
}

HDRBenchmarkWindow::~HDRBenchmarkWindow()
{
    // Only the plain arrays are freed by hand; the widgets and the timer are children of the
    // window and go with it.
    delete[] m_pFrame;
    delete[] m_pView;
}

double HDRBenchmarkWindow::MillisecondClock() { return MP_GetTime() / 1.0e6; }

double HDRBenchmarkWindow::now() const { return m_environment.clock ? m_environment.clock() : MillisecondClock(); }

void HDRBenchmarkWindow::statistic(const QString &eventName)
{
    if (m_environment.statisticEvent)
        m_environment.statisticEvent(eventName);
}

// The pointer is null before the first show and again after done().
bool HDRBenchmarkWindow::timerRunning() const { return m_pTimer && m_pTimer->isActive(); }

// 7200 ms lies between 5000 and 10000 and gives test 2. Exactly 25000 is neither past kDemoStart
// nor inside the fifth window, so it gives 0 and that tick runs no kernel.
int HDRBenchmarkWindow::TestAt(double elapsedMs)
{
    if (elapsedMs > kDemoStart)
        return 6;
    for (int k = 0; k < kTests; ++k)
        if (elapsedMs > k * kTestLength && elapsedMs < (k + 1) * kTestLength)
            return k + 1;
    return 0;
}

float HDRBenchmarkWindow::MegapixelPerSecond(float count, float sumMs)
{
    if (count <= 0.0f)
        return 0.0f;
    // Works on the mean time per tick; the added 0.001 ms keeps the division finite when the sum
    // is 0. 100 ticks with 1000 ms in total give 2560 / 10.001 * 0.262144, about 67.1.
    return 2560.0f / (sumMs / count + 0.001f) * float(kSide) * float(kSide) / 1000000.0f;
}

// A test without ticks adds 0, so a partial run scores lower. Five tests at 67.1 each make about
// 3290 marks.
float HDRBenchmarkWindow::Marks(const float counts[kTests], const float sums[kTests])
{
    float total = 0.0f;
    for (int k = 0; k < kTests; ++k)
        total += MegapixelPerSecond(counts[k], sums[k]);
    return total * 9.80665f;
}

float HDRBenchmarkWindow::StarRating(float marks)
{
    // The first step reached wins, so the table must stay sorted from high to low. 3290 misses
    // 3500 but reaches 2800 and gets 2.25 stars; anything below 1000 falls through to 1.
    static const struct
    {
        float from;
        float stars;
    } steps[] = {{16000, 5.0f},    {14300, 4.75f}, {12700, 4.5f}, {11200, 4.25f}, {9800, 4.0f}, {8500, 3.75f},
                 {7300, 3.5f},     {6200, 3.25f},  {5200, 3.0f},  {4300, 2.75f},  {3500, 2.5f}, {2800, 2.25f},
                 {2200, 2.0f},     {1700, 1.75f},  {1300, 1.5f},  {1000, 1.25f}};
    for (const auto &s : steps)
        if (marks >= s.from)
            return s.stars;
    return 1.0f;
}

QString HDRBenchmarkWindow::StarsHtml(float marks)
{
    const float stars = StarRating(marks);
    const int whole = int(stars);
    // Ratings come in quarter steps, so this is 0..3 and fits the parts table. 2.25 stars give two
    // whole pictures, one quarter picture and two empty ones.
    const int quarters = int(std::lround((stars - float(whole)) * 4.0f));
    QString html;
    int images = 0;
    for (; images < whole; ++images)
        html += QStringLiteral("<img src=\":images/Star100.png\">");
    if (quarters > 0) {
        static const char *const parts[] = {"", "<img src=\":images/Star025.png\">",
                                            "<img src=\":images/Star050.png\">",
                                            "<img src=\":images/Star075.png\">"};
        html += QString::fromLatin1(parts[quarters]);
        ++images;
    }
    for (; images < 5; ++images)
        html += QStringLiteral("<img src=\":images/Star000.png\">");
    return html + QStringLiteral(" (") + QString::number(double(stars)) + QStringLiteral("/5)");
}

QString HDRBenchmarkWindow::ScoreBracketEvent(float marks)
{
    // Upper limits are inclusive and the first match wins, so the rows must stay in ascending
    // order. 3290 passes the 3000 row and lands in the one up to 4000.
    static const struct
    {
        float upTo;
        const char *event;
    } brackets[] = {{500, "0583_Benchmark_to00500pts"},   {1000, "0584_Benchmark_to01000pts"},
                    {1500, "0585_Benchmark_to01500pts"},  {2000, "0586_Benchmark_to02000pts"},
                    {3000, "0587_Benchmark_to03000pts"},  {4000, "0588_Benchmark_to04000pts"},
                    {5000, "0589_Benchmark_to05000pts"},  {7500, "0590_Benchmark_to07500pts"},
                    {10000, "0591_Benchmark_to10000pts"}, {12500, "0592_Benchmark_to12500pts"},
                    {15000, "0593_Benchmark_to15000pts"}, {20000, "0594_Benchmark_to20000pts"},
                    {25000, "0595_Benchmark_to25000pts"}};
    for (const auto &b : brackets)
        if (marks <= b.upTo)
            return QString::fromLatin1(b.event);
    return QStringLiteral("0596_Benchmark_MOREpts");
}

// The position in the list is the index FillKernelRows expects, so a kernel added or moved here
// needs its case there changed too. An unknown test gives an empty list.
QStringList HDRBenchmarkWindow::TestKernels(int test)
{
    const auto names = [](std::initializer_list<const char *> kernels) {
        QStringList list;
        for (const char *k : kernels)
            list << QString::fromLatin1(k);
        return list;
    };
    switch (test) {
    case 1:
        return names({KernelName::MP_calcPixelPlastics, KernelName::MP_calcPixelColorIntensity});
    case 2:
        return names({KernelName::MP_calcPixelRotate});
    case 3:
        return names({KernelName::MP_calcPixelLocalContrast});
    case 4:
        return names({KernelName::MP_calcPixelHueShift});
    case 5:
        return names({KernelName::MP_calcPixelPencilPaint});
    case 6:
        return names({KernelName::MP_calcPixelRotate, KernelName::MP_calcPixelWarp});
    default:
        return {};
    }
}

// Test and index are folded into one case label: test 1 with index 1 is case 11. That stays
// unambiguous while a test has at most ten kernels. The values depend only on t, so the same
// moment gives the same picture on every machine.
void HDRBenchmarkWindow::FillKernelRows(int test, int index, double t, Params *r)
{
    // Each case fills the kernel's rows and clears its areas.
    switch (test * 10 + index) {
    case 10: {  // structure lighting
        const MP_ReliefControls c(*r);
        c.radius() = 0.6f;
        c.sharpness() = 0.85f + 0.15f * wave(0.0017, t);
        // Moves along a circle of radius 0.5 about the middle. At 0.0009 radians per ms a test of
        // 5000 ms covers 4.5 radians, roughly three quarters of a turn.
        setRow(c.position(), {0.5f + 0.5f * wave(0.0009, t), 0.5f + 0.5f * float(std::cos(0.0009 * t))});
        setBlendRow(c.combo());
        zeroRow(c.areas());
        break;
    }
    case 11: {
        const MP_ColorIntensityControls c(*r);
        c.strength() = 0.5f + 0.2f * wave(0.0015, t);
        setFlatCurve(c.mask());
        setBlendRow(c.combo());
        zeroRow(c.areas());
        break;
    }
    case 20:  // geometry
        fillRotate(r, 0.5f + 0.05f * wave(0.0017, t), 0.5f + 0.15f * wave(0.0025, t), 0.2f + 0.1f * wave(0.0011, t));
        break;
    case 60:  // demonstration
        fillRotate(r, 0.5f, 0.5f + 0.05f * wave(0.00031, t), 0.3f + 0.1f * wave(0.00043, t));
        break;
    case 30: {  // details
        const MP_LocalContrastControls c(*r);
        c.radius() = 0.1f;
        // Swings between 0.26 and 1.0, so the strength never drops to zero.
        c.strength() = 0.63f + 0.37f * wave(0.0037, t);
        setFlatCurve(c.mask());
        setBlendRow(c.combo());
        zeroRow(c.areas());
        break;
    }
    case 40: {  // hues
        const MP_HueShiftControls c(*r);
        // Pointers to the six band values let one loop fill them. The rates rise from 0.0011 for
        // red to 0.0016 for violet, so the bands drift apart instead of moving together; each
        // stays within 0.15..0.85.
        float *bands[6] = {&c.red(), &c.yellow(), &c.green(), &c.cyan(), &c.blue(), &c.violet()};
        for (int k = 0; k < 6; ++k)
            *bands[k] = 0.5f + 0.35f * wave(0.0011 + 0.0001 * k, t);
        setBlendRow(c.combo());
        zeroRow(c.areas());
        break;
    }
    case 50: {  // sketch
        const MP_PencilPaintControls c(*r);
        c.width() = 0.75f;
        c.hardness() = 0.5f + 0.25f * wave(0.0027, t);
        float *mask = c.mask();
        for (int k = 0; k < 6; ++k) {
            // The mask is stored as x, y pairs: x is fixed at 0, 0.2 up to 1.0, while each height
            // swings over 0..1 at its own rate.
            mask[2 * k] = 0.2f * float(k);
            mask[2 * k + 1] = 0.5f + 0.5f * wave(0.0011 + 0.0002 * k, t);
        }
        setBlendRow(c.combo());
        zeroRow(c.areas());
        break;
    }
    case 61: {
        const MP_WarpControls c(*r);
        c.length() = 0.4f;
        c.glow() = 0.9f;
        // The two coordinates use different rates, so the centre wanders instead of following a
        // fixed circle; both stay within 0.15..0.85.
        setRow(c.centre(), {0.5f + 0.35f * wave(0.00051, t), 0.5f + 0.35f * float(std::cos(0.00063 * t))});
        setFlatCurve(c.mask());
        setBlendRow(c.combo());
        zeroRow(c.areas());
        break;
    }
    // An unknown pair of test and index leaves the record untouched.
    default:
        return;
    }
}

// A null record or a row outside 0..MP_MAX_PARAMETER - 1 is ignored. Only the first eight values
// of the row are written.
void HDRBenchmarkWindow::SetGeometryToParams(Params *record, qint32 row, float v0, float v1, float v2, float v3,
                                             float v4, float v5, float v6, float v7)
{
    if (!record || row < 0 || row >= MP_MAX_PARAMETER)
        return;
    setRow(record->p[row], {v0, v1, v2, v3, v4, v5, v6, v7});
}

void HDRBenchmarkWindow::showEvent(QShowEvent *event)
{
    // The picture is loaded once and kept for later shows. If loading fails it stays null, and the
    // next show tries again.
    if (m_imgTest.isNull()) {
        m_imgTest.load(QStringLiteral(":/images/Benchmark1.png"));
        // Read as 0xAARRGGBB words below.
        if (!m_imgTest.isNull())
            m_imgTest = m_imgTest.convertToFormat(QImage::Format_RGB32);
    }
    // Every show starts a fresh run: clock, sums, crop and the reported flag all go back, so the
    // next run can send its own statistics events.
    m_bResultReported = false;
    m_dStartTime = now();
    m_dElapsed = 0.0;
    std::fill(std::begin(m_fTestCount), std::end(m_fTestCount), 0.0f);
    std::fill(std::begin(m_fTestTime), std::end(m_fTestTime), 0.0f);
    m_fCropX = m_fCropTargetX = 0.0f;
    calcView();
    updateReport();
    m_fTimerInterval = 1.0f;
    // A show event can arrive without done() having run in between. Deleting the old timer first
    // prevents two timers from driving calcView.
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRBenchmarkWindow::calcView);
    m_pTimer->start(int(m_fTimerInterval));
    HDRInfoDialog::showEvent(event);
}

void HDRBenchmarkWindow::runTest(int test, double t)
{
    // The targets lie one crop width apart, so each test ends on its own part of the picture. The
    // last one needs a picture at least 2048 + 512 = 2560 pixels wide.
    static const float cropTargets[kTests] = {0.0f, 512.0f, 1024.0f, 1536.0f, 2048.0f};
    if (test >= 1 && test <= kTests) {
        m_fCropTargetX = cropTargets[test - 1];
    } else if (test == 6) {
        // The cosine starts at 1, so the demonstration begins at 2047, next to the last test's
        // target of 2048, and then swings to 0 and back in about 110 seconds. Setting position and
        // target together leaves calcView no distance to move.
        m_fCropX = m_fCropTargetX = 2047.0f * float(0.5 + 0.5 * std::cos(0.000057 * (t - kDemoStart)));
    } else {
        return;
    }
    Params record;
    std::memset(&record, 0, sizeof(record));
    // The engine settings are read here while calcView has its lowered values in place, so runTest
    // has to be called before they are restored.
    record.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&record.lumr, &record.lumg, &record.lumb);
    record.lummin = 0.1f;
    record.lummax = 0.9f;
    record.previewscalingfactor = 1.0f;
    record.kernel_exponent = MP_UI_GetKernelExponent();
    // Without a manager the kernels go through MP_RunKernel instead, with the same frame, sizes
    // and record.
    OpenCLManager *manager = OpenCLManager::instance();
    const QStringList kernels = TestKernels(test);
    for (int k = 0; k < kernels.size(); ++k) {
        // One record serves all kernels of the test and is not cleared in between, so the rows
        // must be filled directly before each kernel runs.
        FillKernelRows(test, k, t, &record);
        // Keeps the Latin-1 name alive for the call, which receives only a pointer into it.
        const QByteArray name = kernels[k].toLatin1();
        // Each kernel works on the result of the one before.
        if (manager)
            manager->executeKernel(name.constData(), kSide, kSide, m_pFrame, m_pFrame, 6, 6, &record, -1, 0.0f, 0.0f,
                                   true, true);
        else
            MP_RunKernel(name.constData(), kSide, kSide, m_pFrame, m_pFrame, 6, 6, &record, -1, 0.0f, 0.0f);
    }
}

// One timer tick. The engine settings changed at the top are global to the program, so any way out
// of this function must pass the restoring block at the end; an early return would leave the
// lowered values in force.
void HDRBenchmarkWindow::calcView()
{
    // 1. Lowered settings for the tick; all of them come back at its end.
    const float unitKernelMultiplier = MP_UI_GetUnitKernelMultiplier();
    const float loopstepMultiplier = MP_UI_GetLoopstepMultiplier();
    const float kernelExponent = MP_UI_GetKernelExponent();
    const int preSmoothFlags = MP_UI_GetPreSmoothFlags();
    const int debugOutput = MP_UI_GetDebugOutput();
    MP_UI_SetUnitKernelMultiplier(0.25f);
    MP_UI_SetLoopstepMultiplier(0.45f);
    MP_UI_SetKernelExponent(3.5f);
    MP_UI_SetDebugOutput(0);
    MP_UI_SetPreSmoothFlags(0);

    // 2. The crop, each 8-bit channel moved to the high byte.
    const int left = int(m_fCropX);
    // If the picture is missing or too small for the crop, the frame is filled with black and the
    // tick goes on as usual.
    const bool haveImage = m_imgTest.width() >= left + kSide && m_imgTest.height() >= kSide;
    for (int y = 0; y < kSide; ++y) {
        const QRgb *line = haveImage ? reinterpret_cast<const QRgb *>(m_imgTest.constScanLine(y)) : nullptr;
        // The frame is refilled on every tick because the kernels write their result back into it;
        // otherwise effects would pile up from tick to tick.
        uint16_t *out = m_pFrame + size_t(y) * kSide * 3;
        for (int x = 0; x < kSide; ++x) {
            const QRgb c = line ? line[left + x] : 0;
            // The shift turns 255 into 65280, so full white stays slightly below the 16-bit
            // maximum.
            out[3 * x] = uint16_t(qRed(c) << 8);
            out[3 * x + 1] = uint16_t(qGreen(c) << 8);
            out[3 * x + 2] = uint16_t(qBlue(c) << 8);
        }
    }

    // 3. and 4. The test of this moment and its time.
    m_dElapsed = now() - m_dStartTime;
    const int test = TestAt(m_dElapsed);
    // A second time stamp, so that the measured time covers only runTest and not the copying
    // before it or the display and report after it.
    const double stamp = now();
    runTest(test, m_dElapsed);
    const float kernelTime = float(now() - stamp);
    MP_UI_CalcBenchmarkView(kSide, kSide, kSide, kSide, kSide, 0, 0, kSide, kSide, m_pFrame, m_pView);
    // The image only wraps m_pView, with 512 * 4 bytes per line, and owns nothing; the buffer has
    // to outlive it.
    const QImage view(reinterpret_cast<const uchar *>(m_pView), kSide, kSide, kSide * 4, QImage::Format_RGB32);
    m_pViewLabel->setPixmap(QPixmap::fromImage(view));

    // 5. The crop moves towards its target, faster on slow machines.
    const float c = kernelTime * (m_fCropTargetX - m_fCropX) * 0.005f;
    // With 10 ms kernel time and 512 pixels to go, c is 25.6 pixels. The minimum step of one pixel
    // makes sure the crop arrives, and the limit at the target stops it from overshooting when a
    // tick takes longer than 200 ms.
    if (c > 0.0f)
        m_fCropX = std::min(m_fCropX + std::max(c, 1.0f), m_fCropTargetX);
    else if (c < 0.0f)
        m_fCropX = std::max(m_fCropX + std::min(c, -1.0f), m_fCropTargetX);

    // 6. and 7.
    if (test >= 1 && test <= kTests) {
        // Ticks of the demonstration or on a boundary are not counted, so the sums stop changing
        // once the fifth test is over.
        m_fTestCount[test - 1] += 1.0f;
        m_fTestTime[test - 1] += kernelTime;
    }
    updateReport();
    // Hands over the time before asking for the repaint, as paintEvent derives the needle's target
    // from it.
    m_pViewLabel->m_fFrameTime = kernelTime;
    m_pViewLabel->update();

    // 8.
    MP_UI_SetDebugOutput(debugOutput);
    MP_UI_SetLoopstepMultiplier(loopstepMultiplier);
    MP_UI_SetKernelExponent(kernelExponent);
    MP_UI_SetUnitKernelMultiplier(unitKernelMultiplier);
    MP_UI_SetPreSmoothFlags(preSmoothFlags);
}

void HDRBenchmarkWindow::updateReport()
{
    const QString versionName = QCoreApplication::translate("Program", "VERSION_NAME OSTREL");
    QString html = QStringLiteral("<center><font size=\"4\"><u>") + versionName + QStringLiteral(" ") +
                   QCoreApplication::translate("Program", "OSTREL VERSION_NORMAL") + QStringLiteral(" - V1.12.02741") +
                   QStringLiteral("</u><br/><br/></font>");
    html += QStringLiteral("<font size=\"6\">") + QCoreApplication::translate("Benchmark", "Benchmark") +
            QStringLiteral("<br/></font>");
    html += QStringLiteral("<font size=\"4\">") + m_environment.systemText;
    // The OpenCL version appears only while the GPU mode is active; otherwise the thread count
    // describes the machine.
    if (!m_environment.openClVersionText.isEmpty() && MP_UI_GetCalcMode() == MP_CALCMODE_OPENCL_GPU)
        html += QStringLiteral(" - ") + m_environment.openClVersionText;
    else
        html += QStringLiteral(" - %1 logical cores").arg(MP_UI_GetThreadCount());
    html += QStringLiteral("<br/>") + QLocale().toString(QDate::currentDate(), QStringLiteral("dd.MMMM yyyy")) +
            QStringLiteral(" - ") + QTime::currentTime().toString(Qt::TextDate) + QStringLiteral("<br/><br/></font>");

    for (int k = 0; k < kTests; ++k) {
        if (m_fTestCount[k] <= 0.0f)
            continue;
        // Includes the start of the window, unlike TestAt: at exactly 5000 ms the second test
        // counts as current, provided it already has ticks. The current test's figure is coloured.
        const bool current = m_dElapsed >= k * kTestLength && m_dElapsed < (k + 1) * kTestLength;
        html += QStringLiteral("<font size=\"4\"><b>") + QCoreApplication::translate("Benchmark", kTestTitles[k]) +
                QStringLiteral("</b><br/>");
        if (current)
            html += QStringLiteral("<font color=\"#4f0f0f\">");
        html += QString::asprintf("%6.2f ", double(MegapixelPerSecond(m_fTestCount[k], m_fTestTime[k]))) +
                QCoreApplication::translate("Statistic", "Megapixel/Sekunde") + QStringLiteral("<br/>");
        if (current)
            html += QStringLiteral("</font>");
        html += QStringLiteral("</font><font size=\"3\"><br/></font>");
    }

    if (m_dElapsed > kDemoStart) {
        const float marks = Marks(m_fTestCount, m_fTestTime);
        html += QStringLiteral("<br/><font size=\"5\"><b>") +
                QCoreApplication::translate("Benchmark", "Ihr Ergebnis") + QStringLiteral("</b><br/>") +
                QString::asprintf("%6.0f ", double(marks)) + QStringLiteral(" ") + versionName +
                QStringLiteral("-") + QCoreApplication::translate("Benchmark", "Marks") + QStringLiteral("<br/>") +
                StarsHtml(marks) + QStringLiteral("<br/>");
        // The report is rebuilt on every tick, so the flag limits the two events to once per show.
        // It also tells exitClicked that the run was finished.
        if (!m_bResultReported) {
            m_bResultReported = true;
            statistic(QStringLiteral("0581_BenchmarkFinished"));
            statistic(ScoreBracketEvent(marks));
        }
    }
    html += QStringLiteral("</font></center>");
    m_strReport = html;
    m_pReport->setHtml(html);
}

void HDRBenchmarkWindow::exitClicked()
{
    // Leaving before the result was reported counts as a cancelled run.
    if (!m_bResultReported)
        statistic(QStringLiteral("0582_BenchmarkCancelled"));
    // Puts the needle back to rest, so it climbs from there when the window is shown again.
    m_pViewLabel->m_fTargetAngle = -120.0f;
    m_pViewLabel->m_fNeedleAngle = -120.0f;
    close();
}

void HDRBenchmarkWindow::done(int result)
{
    // Stops the ticks before the dialog ends. The null pointer makes timerRunning() return false
    // and the delete in the next showEvent harmless.
    delete m_pTimer;
    m_pTimer = nullptr;
    HDRInfoDialog::done(result);
}
