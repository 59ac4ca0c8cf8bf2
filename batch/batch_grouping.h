// Loading the image files of a batch source as small batch images and sorting
// them into exposure series: a fixed number of images of one size per series,
// or automatically by size, file type, capture time and likeness.
#pragma once

#include <QString>
#include <QStringList>

#include "formats/freeimage.h"

#include <functional>
#include <memory>
#include <vector>

class CExposure;
class CExposureSeries;

// Batch images larger than this are scaled down before grouping.
constexpr double kBatchMaxPixels = 12000000.0;

// The base title of a series' output: a single plain folder or file name. Path
// separators become "_", and a name of dots only (or none at all) becomes
// "_" followed by it, so that it can never name a folder above its target.
QString PlainBatchTitle(const QString &title);

// How many load threads run at once for a grouping mode (0 automatic, 1..9
// fixed groups); idealThreads: QThread::idealThreadCount().
int BatchLoadBatchSize(int matchMode, int idealThreads);

// The likeness a picture of mean luminance l (0..1) must exceed to join a
// series in automatic grouping: 0.5, less for very bright and very dark ones.
float BatchJoinThreshold(float meanLuminance);

// The batch load of one file (any thread): FreeImage's format by signature,
// else by name; RAW files as their embedded preview and JPEG files fast;
// turned upright by EXIF orientation when automatic rotation is on; pictures
// over kBatchMaxPixels scaled down by 10,799,999.71 / pixels per side. Null
// when the file is no readable image.
FIBITMAP *LoadBatchBitmap(const QString &path);
// The scaled size LoadBatchBitmap gives a picture (unchanged up to the limit).
void BatchScaledSize(int width, int height, int *scaledWidth, int *scaledHeight);

// The check a grouper of single images (pictures unused) makes of a JPEG
// file, started ahead on a thread of its own for the file it checks first;
// the grouper takes its result when the file (device, inode, size, change
// and modification times) is still the one it checked, else checks again.
// At most one is held: starting another drops the one before.
void StartBatchProbeAhead(const QString &path);
// Waits for a check that still runs and frees what it holds.
void DropBatchProbeAhead();

// One series of the batch list.
class CBatchGroup
{
public:
    CBatchGroup();
    ~CBatchGroup();
    CBatchGroup(const CBatchGroup &) = delete;
    CBatchGroup &operator=(const CBatchGroup &) = delete;

    // The series (never the program's current one), darkest image first.
    CExposureSeries *series() const { return m_pSeries.get(); }
    int count() const;
    // The image files in series order.
    QStringList files() const;
    // The output name: the series' result name (30 characters at most),
    // in automatic grouping followed by "_" and the first file's ending,
    // made plain (PlainBatchTitle).
    QString title(bool automaticGrouping) const;

private:
    std::unique_ptr<CExposureSeries> m_pSeries;
};

// Why a file takes no part in any series.
enum class EBatchRefusal
{
    Unreadable,   // FreeImage cannot identify or read it
    Unusable,     // the batch image refuses its size (a side under 500 pixels, ...)
    TooDark,      // automatic grouping: mean luminance below 0.01
    TooBright,    // automatic grouping: mean luminance 0.95 and above
};

struct SBatchRefusedFile
{
    QString path;
    EBatchRefusal reason;
};

// The text a refusal is reported with (translated), the file name first.
QString BatchRefusalText(const SBatchRefusedFile &refused);

class CBatchGrouper
{
public:
    // matchMode: 0 automatic, 1 single images, 2..9 groups of that many.
    explicit CBatchGrouper(int matchMode);
    ~CBatchGrouper();

    int matchMode() const { return m_iMatchMode; }

    // Adds the picture of path to a series (the bitmap stays with the
    // caller). Needs the session's preview mode on, so that only preview-size
    // buffers are kept. Returns false when the file was refused (it is listed
    // in refusedFiles then).
    bool addImage(const QString &path, FIBITMAP *bitmap);
    // Loads every file in batches of BatchLoadBatchSize threads and adds them
    // in file order. Switches the session's preview mode on. loaded: called
    // after each file with the number handled so far; refused: each refusal
    // as it happens. stop (may be null) is read between batches.
    void loadFiles(const QStringList &files, const std::function<void(int handled)> &loaded,
                   const std::function<void(const SBatchRefusedFile &)> &refused,
                   const std::function<bool()> &stop = {});

    // The caller never looks at the series' pictures (the command line). In
    // single-image grouping a JPEG file is then decoded at an eighth of its
    // size, which checks it as the whole decode does (same refusals, same
    // series), and its series holds no picture.
    void setPicturesUnused(bool unused) { m_bPicturesUnused = unused; }

    int groupCount() const { return int(m_groups.size()); }
    CBatchGroup *group(int index) const;
    const std::vector<SBatchRefusedFile> &refusedFiles() const { return m_refused; }

private:
    CBatchGroup *newGroup();
    // A single image probed at a reduced size: bitmap (null when unreadable)
    // carries its metadata; width, height: the whole picture, upright.
    bool addProbedImage(const QString &path, FIBITMAP *bitmap, int width, int height);
    int m_iMatchMode;
    bool m_bPicturesUnused = false;
    std::vector<std::unique_ptr<CBatchGroup>> m_groups;
    std::vector<SBatchRefusedFile> m_refused;
};
