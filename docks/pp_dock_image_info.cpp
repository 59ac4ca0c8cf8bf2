// The image info area: camera, focal length, aperture, exposure time, ISO,
// date, time, pixel size, print size and resolution of the current image.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "app/CSessionSettings.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRCollapsible.h"
#include "gui/style_sheets.h"

namespace {

// The position in this table is the field number used throughout: kFieldWidths, m_pImageInfoLabels
// and the show() calls in RecalcImageInfoArea all index by it, so a reordering has to touch all of
// them. QT_TRANSLATE_NOOP only marks the strings; tr() in ClearImageInfoArea translates them,
// which is why the context names the class.
const char *const kFieldKeys[10] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Kameramodell"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Brennweite"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Blende"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Belichtungszeit"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Iso-Wert"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Datum"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Uhrzeit"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Maße"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Ausgabegröße"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ImageInfo Dpi"),
};
// Pixels, by field number. Fields sharing a row add up to 220 (110 + 110 or 140 + 80), a field
// alone takes 230, and both fit the section's fixed 258.
const int kFieldWidths[10] = {230, 110, 110, 110, 110, 110, 110, 230, 140, 80};
constexpr int kFieldHeight = 24;
// The dimensions label when it shows the working size beneath the file's.
constexpr int kTwoLineFieldHeight = 38;

// Indexed by month minus one and translated only when a date is shown.
const char *const kMonthKeys[12] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung Januar"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung Februar"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung Maerz"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung April"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung Mai"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung Juni"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung Juli"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung August"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung September"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung Oktober"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung November"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Abkürzung Dezember"),
};

// The values come from the photo's EXIF data: plain text, never markup.
void setValueText(QLabel *label, const QString &text)
{
    // Set before the text because the dimensions label may still be in rich text mode from an
    // earlier two-line display.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // Replaces the placeholder font that ClearImageInfoArea sets.
    GUI::SetWidgetFont(label, 11, false);
}

// "1/n sec" with n = 1/t rounded to the nearest whole number (a single
// precision 1/30 s lies just above 1/30, so truncation would give 29), then
// rounded down to two significant digits from 100 on.
QString exposureTimeText(float t)
{
    // Whole seconds, fractions cut off: 2.5 gives "2 sec". The caller passes only values above
    // zero, which the division below relies on.
    if (t >= 1.0f)
        return QString::asprintf("%d sec", std::max(1, int(t)));
    int n = int(std::lround(1.0 / double(t)));
    // The largest range is tested first so that just one step applies: 12345 loses 345 and becomes
    // 12000, 125 becomes 120, and 60 stays as it is.
    if (n >= 100000)
        n -= n % 10000;
    else if (n >= 10000)
        n -= n % 1000;
    else if (n >= 1000)
        n -= n % 100;
    else if (n >= 100)
        n -= n % 10;
    return QString::asprintf("1/%d sec", n);
}

} // namespace

// Builds the section once and leaves it showing placeholders. m_pMainLayout must exist by now;
// until this has run, RecalcImageInfoArea returns without doing anything.
void HDRPostProcessingDockWidget::InitializeImageInfoArea()
{
    m_pImageInfoSection = new HDRCollapsible(this);
    m_pMainLayout->addWidget(m_pImageInfoSection);
    m_pImageInfoSection->setTitle(tr("ImageInfo Header"));
    // Equal minimum and maximum pin the width.
    m_pImageInfoSection->setMinimumWidth(258);
    m_pImageInfoSection->setMaximumWidth(258);
    m_pImageInfoSection->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    // The markup makes Qt treat the tip as rich text, which it wraps instead of showing one long
    // line.
    m_pImageInfoSection->setToolTip(QStringLiteral("<H4><p>") + tr("Tooltip ImageInfo Area") +
                                    QStringLiteral("</p></H4><p></p>"));
    m_pImageInfoSection->moveToolTipToHeader();

    // Rows of the table: camera; focal length, aperture; exposure time, ISO;
    // date, time; dimensions; print size, resolution.
    const int rows[6][2] = {{0, -1}, {1, 2}, {3, 4}, {5, 6}, {7, -1}, {8, 9}};
    for (int r = 0; r < 6; ++r) {
        auto *row = new QHBoxLayout();
        row->setAlignment(Qt::AlignHCenter);
        m_pImageInfoSection->addLayout(row, true);
        for (int index : rows[r]) {
            // -1 marks a row with a single field, which the row's alignment then centres.
            if (index < 0)
                continue;
            auto *label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            GUI::SetWidgetFont(label, 11, false);
            // A fixed size keeps the table still when placeholders give way to values of another
            // length.
            label->setFixedSize(kFieldWidths[index], kFieldHeight);
            label->setAlignment(Qt::AlignCenter);
            row->addWidget(label);
            m_pImageInfoSection->addHideWidget(label);
            m_pImageInfoLabels[index] = label;
        }
        if (r < 3)
            m_pImageInfoSection->addSpacing(4);
        // The separator divides the capture data above from the sizes and resolution below.
        if (r == 3) {
            m_pImageInfoSection->addSpacing(4);
            m_pImageInfoSection->addSeparator(4);
        }
    }
    ClearImageInfoArea();
}

// Puts the translated field names back in place of values. RecalcImageInfoArea writes only the
// fields it finds data for, so without this call first, values of the previous image would stay in
// the others.
void HDRPostProcessingDockWidget::ClearImageInfoArea()
{
    for (int i = 0; i < 10; ++i)
        if (QLabel *label = m_pImageInfoLabels[i]) {
            // Format and height matter for the dimensions label, which may have been left in rich
            // text and at two-line height.
            label->setTextFormat(Qt::PlainText);
            label->setFixedHeight(kFieldHeight);
            label->setText(tr(kFieldKeys[i]));
            GUI::SetWidgetFont(label, 8, true);
        }
}

// Fills the fields from the master exposure, each independently: a missing value leaves its label
// untouched. The width and height chosen for the dimensions also feed the print size further down.
void HDRPostProcessingDockWidget::RecalcImageInfoArea()
{
    CExposureSeries *series = reachSeries();
    // The labels are created together, so the first one stands for all ten.
    if (!series || !series->m_pMaster || !m_pImageInfoLabels[0])
        return;
    CExposure *master = series->m_pMaster;
    // EXIF data is read on first need, and before any of the master's fields are used below.
    if (!master->m_bExifLoaded)
        master->LoadExif();
    QLabel *const *label = m_pImageInfoLabels;
    // Records whether any field got a value; the "no data" text at the end depends on it.
    bool shown = false;
    auto show = [&](int index, const QString &text) {
        setValueText(label[index], text);
        shown = true;
    };

    const QString camera = series->GetCameraInfo(false);
    if (camera.size() >= 2)
        show(0, camera);
    // Works on a copy, so the master keeps its string; "50.0 mm" would be shown as "50 mm".
    QString focal = master->m_sFocalLength;
    focal.remove(QStringLiteral(".0"));
    if (!focal.isEmpty())
        show(1, focal);
    if (!master->m_sFNumber.isEmpty())
        show(2, master->m_sFNumber);
    // Zero or less counts as unknown and also must not reach the division in exposureTimeText.
    if (master->m_fExposureTime > 0.0f)
        show(3, exposureTimeText(master->m_fExposureTime));
    if (master->m_iIso > 0)
        show(4, QString::asprintf("ISO %d", master->m_iIso));

    // The original date and time win; the general one is only the fallback.
    const QString dateTime =
        master->m_sDateTimeOriginal.isEmpty() ? master->m_sDateTime : master->m_sDateTimeOriginal;
    // "2021:05:09 14:30:00" splits into "2021:05:09" and " 14:30:00", the time keeping its leading
    // blank. An empty string gives two empty parts, and both placeholders stay.
    const int firstBlank = dateTime.indexOf(QLatin1Char(' '));
    const int lastBlank = dateTime.lastIndexOf(QLatin1Char(' '));
    const QString date = firstBlank < 0 ? dateTime : dateTime.left(firstBlank);
    const QString time = lastBlank < 0 ? dateTime : dateTime.mid(lastBlank);
    if (!date.isEmpty()) {
        if (date.size() == 10) {
            // "2021:05:09" has its month at 5 and its day at 8, giving "9. ", the fifth month name
            // and "2021". Unreadable month digits convert to 0, and the clamp keeps the table
            // index valid.
            const int month = std::clamp(date.mid(5, 2).toInt(), 1, 12);
            const int day = date.mid(8, 2).toInt();
            show(5, QString::asprintf("%d", day) + QStringLiteral(". ") + tr(kMonthKeys[month - 1]) +
                        QStringLiteral(" ") + date.left(4));
        } else {
            // Any other length is not taken apart; only the colons become dots, so "2021:5:9"
            // reads "2021.5.9".
            show(5, QString(date).replace(QLatin1Char(':'), QLatin1Char('.')));
        }
    }
    if (!time.isEmpty())
        show(6, time);

    // The photo's size is the file's (the import scales it to the working
    // size, the series' own size; a preview copy would understate even that);
    // the working size follows on a second line where it differs. The label
    // changes only once an image is shown.
    const int workWidth = std::max(0, series->m_iWidth);
    const int workHeight = std::max(0, series->m_iHeight);
    // Both sides must be known, otherwise both come from the working size; the two sources are
    // never mixed.
    const bool fileSizeKnown = master->m_iFileWidth > 0 && master->m_iFileHeight > 0;
    const int w = fileSizeKnown ? master->m_iFileWidth : workWidth;
    const int h = fileSizeKnown ? master->m_iFileHeight : workHeight;
    int shownWidth = 0, shownHeight = 0;
    if (reachDisplayImage(&shownWidth, &shownHeight)) {
        // Multiplied as floats, since the product of two large integer sides could overflow. 4000
        // x 3000 gives "12.0 ", then "12,0 " and finally "12 "; 6000 x 4000 is above the limit and
        // gives "24 " directly.
        const float megapixels = float(w) * float(h) / 1000000.0f;
        QString mp = QString::asprintf(megapixels < 20.0f ? "%.1f " : "%.0f ", double(megapixels));
        mp.replace(QLatin1Char('.'), QLatin1Char(','));
        mp.remove(QStringLiteral(",0"));
        const QString size = QString::asprintf("%d x %d ", w, h) + tr("Abkürzung Pixel") + QStringLiteral("    ") +
                             mp + tr("Abkürzung MegaPixel");
        if (w == workWidth && h == workHeight) {
            show(7, size);
            // An earlier image may have left the label at two-line height.
            label[7]->setFixedHeight(kFieldHeight);
        } else {
            // Sets the font and marks a value as shown. It also switches to plain text, so the
            // rich text format has to follow it.
            show(7, QString());
            // The working size in the placeholder size, beneath the photo's.
            const QString work = tr("Arbeitsgröße %1 x %2").arg(workWidth).arg(workHeight) + QLatin1Char(' ') +
                                 tr("Abkürzung Pixel");
            // Rich text folds blanks: the four between size and megapixels stay.
            auto html = [](const QString &text) {
                // Escaping comes first; the other way round the ampersand of each inserted
                // "&nbsp;" would be escaped too.
                return text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
            };
            label[7]->setTextFormat(Qt::RichText);
            label[7]->setText(html(size) + QStringLiteral("<br><span style=\"font-size:8pt\">") + html(work) +
                              QStringLiteral("</span>"));
            label[7]->setFixedHeight(kTwoLineFieldHeight);
        }
    }

    // The horizontal resolution serves for both sides. Without it neither resolution nor print
    // size can be given.
    const int dpi = master->m_iResolutionX;
    if (dpi > 0) {
        show(9, QString::asprintf("%d ", dpi) + tr("Abkürzung Dpi"));
        const CSessionSettings *session = CSessionSettings::instance();
        // German and French get centimetres with a decimal comma; other languages, or no session,
        // get inches with a point.
        const QString locale = session ? session->locale.left(2) : QString();
        const bool metric = locale == QLatin1String("de") || locale == QLatin1String("fr");
        const float scale = metric ? 2.54f : 1.0f;
        // 6000 x 4000 at 300 dpi is 20.00 x 13.33 inches, or 50,80 x 33,87 cm.
        const float pw = float(w) / float(dpi) * scale;
        const float ph = float(h) / float(dpi) * scale;
        // The shorter side decides the precision for both: two decimals below 200, otherwise one.
        QString print = QString::asprintf(std::min(pw, ph) < 200.0f ? "%.2f x %.2f " : "%.1f x %.1f ", double(pw),
                                          double(ph));
        if (metric) {
            print += tr("Abkürzung cm");
            print.replace(QLatin1Char('.'), QLatin1Char(','));
        } else {
            print += tr("Abkürzung inch");
        }
        show(8, print);
    } else if (!shown) {
        // Reached only when no field at all received a value; the camera label then carries the
        // message.
        setValueText(label[0], tr("ImageInfo no Data"));
    }
}
