// The metadata texts FreeImage renders for a photograph's tags: the parsed
// camera facts, the capture time stamp, the GPS position in decimal degrees and
// the HTML table rows of the EXIF dock.
#include "formats/exif_metadata.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/engine_settings.h"
#include "formats/qt_freeimage.h"

namespace {

// FreeImage_TagToString renders into one process-wide buffer, so two threads
// reading tags at once would read each other's text. Every call goes through
// ExifTagText, which copies the text while it holds this lock.
std::mutex g_tagTextMutex;

// A whole number as a text holds it, 0 when it is none (QString::toLongLong).
int64_t wholeNumber(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Snaps 1/c to the usual shutter speeds; each pass replaces c by every step
// that lies within the tolerance, in ascending order.
int64_t snapShutterDenominator(int64_t c)
{
    struct Pass
    {
        int from, to, step, tolerance;
    };
    static const Pass passes[] = {
        {10, 100, 5, 2}, {100, 200, 10, 4}, {200, 500, 25, 12}, {500, 1000, 50, 24}, {1000, 10000, 500, 249}};
    for (const Pass &p : passes)
        for (int s = p.from; s <= p.to; s += p.step)
            if (std::llabs(c - s) <= p.tolerance)
                c = s;
    return c;
}

} // namespace

// EXIF texts are nominally ASCII; cameras and editors write UTF-8 or Latin-1.
QString ExifDecodeTagBytes(const char *bytes)
{
    if (!bytes)
        return QString();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(QByteArrayView(bytes));
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// The leading integer of a text as C's atoi reads it ("100 100" gives 100),
// 0 when the text starts with no number. Values beyond int are clamped.
int ExifLeadingInt(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    int64_t value = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        value = value * 10 + (t[i].unicode() - u'0');
        if (value > INT32_MAX)
            value = int64_t(INT32_MAX) + 1;
    }
    if (negative)
        value = -value;
    return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

QString ExifTagText(FREE_IMAGE_MDMODEL model, FITAG *tag)
{
    if (!tag)
        return QString();
    std::lock_guard<std::mutex> lock(g_tagTextMutex);
    return ExifDecodeTagBytes(FreeImage_TagToString(model, tag, nullptr));
}

SExposureTimeText ParseExifExposureTime(const QString &text)
{
    SExposureTimeText result;
    result.sDisplay = text;
    const int lastBlank = text.lastIndexOf(u' ');
    const QString unit = lastBlank >= 0 ? text.mid(lastBlank + 1) : QString();
    const QString number = lastBlank >= 0 ? text.left(lastBlank) : text;
    const int slash = number.indexOf(u'/');

    int64_t num = 0;
    int64_t den = 0;
    if (slash >= 0) {
        num = wholeNumber(number.left(slash));
        den = wholeNumber(number.mid(slash + 1));
    } else {
        den = wholeNumber(number);
    }
    const QString unitSuffix = unit.isEmpty() ? QString() : QStringLiteral(" ") + unit;

    if (num > 0 && den > 0) {
        const float r = float(num) / float(den);
        if (num < den) {
            // The exact quotient: 1 / r in floating point falls just below the
            // whole number for many rationals (1/3 s would show as "1/2").
            const int64_t c = snapShutterDenominator(den / num);
            result.sDisplay = QStringLiteral("1/%1").arg(c) + unitSuffix;
        } else {
            result.sDisplay = QStringLiteral("%1").arg(int64_t(r)) + unitSuffix;
        }
    }

    if (slash < 0)
        result.fSeconds = float(den);
    else if (den != 0)
        result.fSeconds = float(num) / float(den);  // "0/1 sec" is 0 seconds, not 1
    else
        result.fSeconds = 0.0f;
    return result;
}

int64_t ExifDateTimeToStamp(const QString &text)
{
    QString t = text;
    t.replace(u' ', u':');
    const QStringList parts = t.split(u':');
    // From the right: second, minute, hour, day, month, year; a missing or
    // non-numeric part counts 0.
    auto part = [&parts](int fromRight) -> int64_t {
        const int i = int(parts.size()) - 1 - fromRight;
        if (i < 0)
            return 0;
        bool ok = false;
        const int v = parts[i].trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    const int64_t second = part(0), minute = part(1), hour = part(2), day = part(3), month = part(4),
                  year = part(5);
    if (year < 1980 || year > 2054)
        return -1;
    // The month indexes the table of month lengths.
    if (month < 1 || month > 12)
        return -1;
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int64_t days = (year - 1980) * 365;
    for (int64_t y = 1980; y < year; ++y)
        if (y % 4 == 0)
            ++days;
    if (year % 4 == 0 && month >= 3)
        ++days;
    for (int m = 1; m < month; ++m)
        days += monthDays[m - 1];
    return (((days + day - 1) * 24 + hour) * 60 + minute) * 60 + second;
}

bool ExifGpsTextToDegrees(const QString &text, const QString &reference, float *degrees)
{
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 3)
        return false;
    bool okD = false, okM = false;
    const int d = parts[0].trimmed().toInt(&okD);
    const int m = parts[1].trimmed().toInt(&okM);
    if (!okD || !okM)
        return false;
    // Seconds "ss.ff": whole seconds and their decimal fraction as digits, so
    // that "23.45" adds 23 / 3600 and 45 / 360000 like the rendered form says.
    const QString secondsText = parts[2].trimmed();
    const int dot = secondsText.indexOf(u'.');
    bool okS = false;
    const int s = (dot >= 0 ? secondsText.left(dot) : secondsText).toInt(&okS);
    if (!okS)
        return false;
    int f = 0;
    float fractionScale = 1.0f;
    if (dot >= 0) {
        const QString digits = secondsText.mid(dot + 1);
        if (!digits.isEmpty()) {
            bool okF = false;
            f = digits.left(6).toInt(&okF);
            if (!okF || f < 0)
                return false;
            for (int i = 0; i < std::min<int>(int(digits.size()), 6); ++i)
                fractionScale *= 10.0f;
        }
    }
    float value = float(d);
    value += float(m) / 60.0f;
    value += float(s) / 3600.0f;
    value += float(f) / (3600.0f * fractionScale);
    const QString ref = reference.trimmed().toUpper();
    if (ref.startsWith(u'S') || ref.startsWith(u'W'))
        value = -value;
    if (degrees)
        *degrees = value;
    return true;
}

QString ExifTableRow(const QString &key, const QString &value, const QString &description)
{
    if (!description.isEmpty())
        return QStringLiteral("<TR><TD width=\"125\">%1</TD><TD width=\"200\">%2</TD><TD width=\"200\">%3</TD></TR>")
            .arg(key.toHtmlEscaped(), value.toHtmlEscaped(), description.toHtmlEscaped());
    return QStringLiteral("<TR><TD width=\"125\">%1</TD><TD width=\"200\">%2</TD><TD width=\"200\">&nbsp;</TD></TR>")
        .arg(key.toHtmlEscaped(), value.toHtmlEscaped());
}
