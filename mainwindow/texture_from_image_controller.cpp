// A set texture made from a photo, and a set texture exported as an image.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QtGlobal>

#include "formats/freeimage.h"

#include <cstdio>
#include <memory>
#include <new>

#include "app/HDRProgressThread.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "formats/bitmap_to_rgb48.h"
#include "gui/HDRMessageBox.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/texture_from_image_controller.h"
#include "formats/image_file_writer.h"
#include "mainwindow/texture_from_image.h"
#include "mainwindow/texture_set.h"
#include "platform/atomic_file.h"
#include "platform/plain_file.h"

// Turns a photo into one file of the user's texture set, and writes such a file out as an ordinary
// image. Creation asks its questions first, so that cancelling costs nothing, then loads and
// scales the photo, matches brightness and borders in memory, replaces the set file and has the
// set loaded again. Export goes back to the set file for its pixels. Both directions treat the
// file as raw 16-bit values in memory order, which is why the byte order is checked here.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "set files hold little-endian 16-bit values written from memory");

namespace {

constexpr int kStage = MP_STAGE_LOAD_IMAGES;
// Returned when a question is cancelled; at that point no buffer has been allocated and no file
// touched.
constexpr int kCancelled = -11;
constexpr int kNoMemory = -2;

// The STYLE_ tokens are placeholders, not style sheet syntax: askQuestion has the window replace
// them before the sheet is set.
const char *const kQuestionStyle =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:200px; min-height: 30px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, "
    "y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; "
    "color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px "
    "solid #STYLE_MAINCOLOR+3; }";

// The context must equal the one in the QT_TRANSLATE_NOOP marks of the callers; with another, the
// lookup finds nothing and Qt returns the key itself.
QString trQuestion(const char *text)
{
    return QCoreApplication::translate("CExposureSeries", text);
}

// A plain function, so that it can also be passed as the Progress callback of the edge-matching
// methods.
void report(float fraction)
{
    HDRProgressThread::reportProgress(kStage, fraction);
}

// One of the three questions: the index of the chosen action button, or -1
// for QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen").
int askQuestion(HDRMainWindow *window, const char *text, std::initializer_list<const char *> infoKeys,
                std::initializer_list<const char *> buttons)
{
    QStringList captions;
    for (const char *button : buttons)
        captions << trQuestion(button);
    // Cancel goes last, so its index equals the number of actions and falls outside the range of
    // valid answers.
    captions << trQuestion(QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen"));
    const int actions = int(buttons.size());
    // When this hook is set it answers in place of the dialog. With four actions the valid answers
    // are 0..3; 4, the cancel caption, and anything else outside become -1.
    if (HDRMainWindow::s_answerTextureQuestion) {
        const int answer = HDRMainWindow::s_answerTextureQuestion(trQuestion(text), captions);
        return answer >= 0 && answer < actions ? answer : -1;
    }

    QMessageBox box;
    box.setWindowTitle(HDRMessageBox::defaultTitle());
    QList<QAbstractButton *> actionButtons;
    for (int i = 0; i < actions; ++i)
        actionButtons << box.addButton(captions[i], QMessageBox::ActionRole);
    QPushButton *cancel = box.addButton(captions.last(), QMessageBox::RejectRole);
    window->setRedButtonStyle(cancel);
    box.setIcon(QMessageBox::Question);
    box.setText(trQuestion(text));
    // The pieces are joined with nothing between them, so spacing or line breaks have to come from
    // the translated texts.
    QString info;
    for (const char *key : infoKeys)
        info += trQuestion(key);
    box.setInformativeText(info);
    box.setStyleSheet(window->replaceStyleSheetPlaceholders(QLatin1String(kQuestionStyle)));
    box.exec();
    // The cancel button was not put into actionButtons, so indexOf yields -1 for it, as for a box
    // closed without a choice.
    return int(actionButtons.indexOf(box.clickedButton()));
}

// FreeImage bitmaps have to be released by FreeImage_Unload, not by delete. unique_ptr does not
// call the deleter for null, so the early returns in loadPhoto need no clean-up of their own.
struct BitmapDeleter
{
    void operator()(FIBITMAP *bitmap) const { FreeImage_Unload(bitmap); }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// The texture of a 1024 x 1024 photo, or -1 when it can't be read.
int loadPhoto(HDRMainWindow *window, const QString &path, uint16_t *texture)
{
    BitmapPtr loaded(window->LoadImageToFiBitmap(path, nullptr));
    report(0.25f);
    if (!loaded)
        return TextureSet::kFailed;
    // Stretched, the aspect ratio is not kept.
    BitmapPtr scaled(FreeImage_Rescale(loaded.get(), TextureFromImage::kSide, TextureFromImage::kSide,
                                       FILTER_CATMULLROM));
    report(0.35f);
    if (!scaled)
        return TextureSet::kFailed;
    // Writes straight into the caller's buffer, which must hold kValues values; the scaling above
    // has already brought the bitmap to kSide x kSide.
    own_FreeImage_ConvertToRGB16(scaled.get(), texture, false);
    report(0.4f);
    return TextureSet::kOk;
}

} // namespace

// Returns kOk only after the new set file is in place and the reload has been called for. The
// slot, the path and the answers are settled before any memory is taken or the progress display
// starts.
int CTextureFromImageController::createFromImage(QString path, int slot)
{
    using namespace TextureFromImage;
    // One comparison checks both ends: a slot below kFirstSlot turns into a huge unsigned value,
    // so kFirstSlot - 1 fails just like kFirstSlot + kCount.
    if (unsigned(slot - TextureSet::kFirstSlot) > unsigned(TextureSet::kCount - 1))
        return TextureSet::kSlotOutside;
    if (path.isEmpty())
        path = m_parts.openImageFileName();
    // Still empty here means that the file dialog gave no name either.
    if (path.isEmpty())
        return TextureSet::kNoPath;

    const int methodAnswer =
        askQuestion(&m_parts.window, QT_TRANSLATE_NOOP("CExposureSeries", "Automatischer Kantenangleich"),
                    {QT_TRANSLATE_NOOP("CExposureSeries",
                                       "Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?"),
                     QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich StencilCopy"),
                     QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich Radial"),
                     QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich Symmetrie"),
                     QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich Kein")},
                    {QT_TRANSLATE_NOOP("CExposureSeries", "StencilCopy"),
                     QT_TRANSLATE_NOOP("CExposureSeries", "Radial"), QT_TRANSLATE_NOOP("CExposureSeries", "Symmetrie"),
                     QT_TRANSLATE_NOOP("CExposureSeries", "Kein Kantenangleich")});
    if (methodAnswer < 0)
        return kCancelled;
    // Answer 0 gives 3 (StencilCopy), 1 gives 2 (Radial), 2 gives 1 (Symmetrie) and 3 gives 0 (no
    // matching). The buttons must therefore stay in the reverse order of the Method values.
    const int method = kStencilCopy - methodAnswer;  // the buttons run from 3 down to 0

    float structureSize = kVeryFineStructures;
    if (method == kStencilCopy) {
        const int sizeAnswer =
            askQuestion(&m_parts.window, QT_TRANSLATE_NOOP("CExposureSeries", "Strukturgröße"),
                        {QT_TRANSLATE_NOOP("CExposureSeries", "Welche Art von Strukturen wollen Sie angleichen?"),
                         QT_TRANSLATE_NOOP("CExposureSeries", "Infotext sehr feine Strukturen"),
                         QT_TRANSLATE_NOOP("CExposureSeries", "Infotext feine Strukturen"),
                         QT_TRANSLATE_NOOP("CExposureSeries", "Infotext grobe Strukturen")},
                        {QT_TRANSLATE_NOOP("CExposureSeries", "sehr feine Strukturen"),
                         QT_TRANSLATE_NOOP("CExposureSeries", "feine Strukturen"),
                         QT_TRANSLATE_NOOP("CExposureSeries", "grobe Strukturen")});
        if (sizeAnswer < 0)
            return kCancelled;
        // Same order as the three buttons; askQuestion returns at most 2 here, so the index stays
        // inside the array.
        const float sizes[3] = {kVeryFineStructures, kFineStructures, kCoarseStructures};
        structureSize = sizes[sizeAnswer];
    }

    const int brightnessAnswer = askQuestion(
        &m_parts.window, QT_TRANSLATE_NOOP("CExposureSeries", "Helligkeitsangleich"),
        {QT_TRANSLATE_NOOP("CExposureSeries", "Soll ein automatischer Helligkeitsangleich durchgeführt werden?"),
         QT_TRANSLATE_NOOP("CExposureSeries", "Infotext automatischer Helligkeitsangleich")},
        {QT_TRANSLATE_NOOP("CExposureSeries", "Helligkeit angleichen"),
         QT_TRANSLATE_NOOP("CExposureSeries", "nicht angleichen")});
    if (brightnessAnswer < 0)
        return kCancelled;
    const bool matchBrightness = brightnessAnswer == 0;

    // Zeroed: a bitmap type the conversion does not know leaves it untouched.
    std::unique_ptr<uint16_t[]> texture(new (std::nothrow) uint16_t[kValues]());
    // Left uninitialised: each edge-matching method fills work from the texture before reading it.
    std::unique_ptr<uint16_t[]> work(new (std::nothrow) uint16_t[kValues]);
    if (!texture || !work)
        return kNoMemory;

    int result = TextureSet::kOk;
    {
        // Lives only in this block, which holds the whole of the loading, matching and saving, so
        // the display is done with before the function returns.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(kStage, false);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Textur erzeugen"));
        report(0.0f);
        result = loadPhoto(&m_parts.window, path, texture.get());
        if (result == TextureSet::kOk) {
            // Has to come before the edge matching: evening out the brightness afterwards would
            // change borders that already fit each other.
            if (matchBrightness)
                MatchBrightness(texture.get());
            report(0.45f);
            if (MP_UI_GetDebugOutput()) {
                std::printf("TextureCreate Mode:%d\n", method);
                std::fflush(stdout);
            }
            switch (method) {
            case kStencilCopy:
                StencilCopy(texture.get(), work.get(), structureSize, report);
                break;
            case kSymmetrie:
                BlendSymmetrie(texture.get(), work.get(), report);
                break;
            case kRadial:
                BlendRadial(texture.get(), work.get());
                break;
            // Without edge matching the scaled photo goes into the set file as it is.
            default:
                break;
            }

            // Renamed over the old set file: a failed write keeps the old texture.
            const QString folder = m_parts.userTextureFolder();
            // fromRawData does not copy: bytes points into texture, which must stay alive and
            // unchanged until the write is over.
            const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(texture.get()),
                                                             int(TextureSet::kSetFileBytes));
            // mkpath also succeeds for a folder that already exists; if it fails, no write is
            // tried. FilePath counts from 0, while slot counts from kFirstSlot.
            const bool written =
                QDir().mkpath(folder) &&
                Helper::WriteFileAtomically(TextureSet::FilePath(folder, slot - TextureSet::kFirstSlot), bytes);
            if (written) {
                report(0.8f);
                // The whole set is released, not just the changed slot, because the set is loaded
                // again as a whole. This waits for a successful write, so after a failure the
                // textures in use stay loaded.
                for (int i = 0; i < TextureSet::kCount; ++i)
                    MP_UI_FreeTexture(TextureSet::kFirstSlot + i);
                report(0.85f);
                m_parts.loadTextureSet();
                report(0.99f);
            } else {
                result = TextureSet::kFailed;
            }
        }
        report(1.0f);
    }
    return result;
}

// A given path is used as it stands; the save dialog, and the remembering of its folder, come in
// only for an empty one.
int CTextureFromImageController::saveAsImage(QString path, int slot)
{
    if (unsigned(slot - TextureSet::kFirstSlot) > unsigned(TextureSet::kCount - 1))
        return TextureSet::kSlotOutside;
    const int index = slot - TextureSet::kFirstSlot;
    if (path.isEmpty()) {
        const QString key = QStringLiteral("lastDialogPath");
        const QString resultFolder = m_parts.output.optionsFolder("paths/results");
        // A results folder set in the options wins over the last dialog path; only without one is
        // the last path used here and updated below.
        const QString folder =
            m_parts.output.dialogStartFolder(resultFolder.isEmpty() ? m_parts.output.getLastDialogPath(key)
                                                                    : resultFolder,
                                             QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        QString selected = QStringLiteral("Jpeg 8-Bit (*.jpg)");
        // Texture 7 is proposed as Texture_007. The filter the user picks is not read afterwards;
        // only the path goes on to the image writer.
        path = m_parts.output.askSaveFileName(HDRMainWindow::tr("Textur als Bilddatei speichern"),
                                              folder + QStringLiteral("/") + QString::asprintf("Texture_%03d", index),
                                              QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;"
                                                             "TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)"),
                                              &selected);
        if (!path.isEmpty() && resultFolder.isEmpty())
            m_parts.output.setLastDialogPath(path, key, true);
    }
    if (path.isEmpty())
        return TextureSet::kNoPath;

    // The full-size pixels are in the set file (the slot holds a halved
    // 8-bit copy); without a complete set file nothing is written.
    QFile file(TextureSet::FilePath(m_parts.userTextureFolder(), index));
    if (!Helper::OpenRegularFile(file) || file.size() != TextureSet::kSetFileBytes)
        return TextureSet::kFailed;
    const QByteArray bytes = file.read(TextureSet::kSetFileBytes);
    // The size was checked before reading, but a read can still come up short, and the loop below
    // relies on the full length.
    if (bytes.size() != TextureSet::kSetFileBytes)
        return TextureSet::kFailed;
    std::unique_ptr<quint16[]> image(new (std::nothrow) quint16[TextureFromImage::kValues]);
    if (!image)
        return TextureSet::kFailed;
    // The 8-bit value is the high byte of each little-endian value; the low byte is dropped.
    const uchar *src = reinterpret_cast<const uchar *>(bytes.constData());
    // A value 0x12C8 lies in the file as C8 12; the byte at 2k + 1 is 0x12, which gives 0x1200.
    // Full white, 65535, becomes 65280.
    for (int k = 0; k < TextureFromImage::kValues; ++k)
        image[k] = quint16(src[2 * k + 1] << 8);
    const ImageWriteStatus status = m_parts.output.writeImageFile(
        path, image.get(), 100, false, TextureFromImage::kSide, TextureFromImage::kSide, QString(), nullptr);
    // The writer's different failures are folded into one kFailed, so the caller can't tell them
    // apart.
    return status == ImageWriteStatus::Ok ? TextureSet::kOk : TextureSet::kFailed;
}
