// The post-processing dock's film types: the film-type file of the current
// folder read into the combo box and the table (which entries are listed,
// separators, values, broken files, the 512-record limit), the panel as
// built, choosing a film type, and the shipped film types on a photograph.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardItemModel>

#include <cmath>
#include <memory>

#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "pipeline/CPostProcessing.h"
#include "tests/common/test_env.h"
#include "tests/docks/pp_dock_test_support.h"
#include "tests/pipeline/pipeline_test_support.h"

namespace {

// The XML declaration has to be the very first bytes of the document, so callers pass just the
// entries. Each entry should end its own line, because body is put in unchanged.
QByteArray filmDocument(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<filmtypes>\n" + body + "</filmtypes>\n";
}

// Builds docks in a folder of its own whose "settings/filmtypes_ostrel.xml"
// the test writes; the current folder and the catalogue come back afterwards.
class FilmTypeFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder, catalogue path and placement are process-wide state, so they are read before
        // anything here changes them. The catalogue is then pointed at a file that the fixture
        // never creates.
        m_savedFolder = QDir::currentPath();
        m_savedCatalogue = HDRPostProcessingDockWidget::programCataloguePath();
        m_folder = TestEnv::makeTempDir(QStringLiteral("pp-filmtypes"));
        HDRPostProcessingDockWidget::SetProgramCataloguePath(m_folder + QStringLiteral("/missing.xml"));
        ASSERT_TRUE(QDir(m_folder).mkpath(QStringLiteral("settings")));
        m_savedPlacement = MP_UI_GetFilmTypPrePost();
    }
    void TearDown() override
    {
        // The window goes first, while chain and log still exist: the dock was given the address
        // of both. Left to the destructor, members would die in reverse order of declaration,
        // chain and log before window.
        window.reset();
        QDir::setCurrent(m_savedFolder);
        HDRPostProcessingDockWidget::SetProgramCataloguePath(m_savedCatalogue);
        MP_UI_SetFilmTypPrePost(m_savedPlacement);
    }
    QString filePath() const { return m_folder + QStringLiteral("/settings/filmtypes_ostrel.xml"); }
    // Replaces whatever the file held. The ASSERT macros need a function returning void, and a
    // failure leaves only this helper, so the calling test goes on with its next statement.
    void writeFile(const QByteArray &content)
    {
        QFile f(filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(content), content.size());
    }
    // A dock built in the fixture folder; its console lines in log.
    void build()
    {
        window = std::make_unique<QMainWindow>();
        // The folder is current only while the dock is built, which is when the relative settings
        // path has to lead to the test's file.
        ASSERT_TRUE(QDir::setCurrent(m_folder));
        dock = BuildDockQuietly(window.get(), &log);
        QDir::setCurrent(m_savedFolder);
        dock->setCurrentPostProcessing(&chain);
        // Connected last, so signals sent while the dock is built or given its chain are not
        // counted. The window is the context object, so the connection ends with it.
        QObject::connect(dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, window.get(),
                         [this] { ++recomputes; });
    }
    // The console's film-type line (without its line end), or what the
    // prefix starts; empty when there is none.
    QString logLine(const QString &prefix) const
    {
        // The first matching line wins; later ones with the same prefix are not looked at.
        for (const QString &line : log.split(QLatin1Char('\n')))
            if (line.startsWith(prefix))
                return line;
        return {};
    }
    // Combo rows as "text=data" ("-" for a separator row).
    QStringList rows() const
    {
        // The number after "=" is the record index kept as item data, not the row. A row with text
        // but no data shows as "text=?", and one with data but no text as "=n", so neither can
        // pass for a separator.
        QStringList out;
        GUI::CComboBox *combo = dock->filmTypeComboBox();
        for (int i = 0; i < combo->count(); ++i) {
            const QVariant data = combo->itemData(i, Qt::UserRole);
            if (combo->itemText(i).isEmpty() && !data.isValid())
                out << QStringLiteral("-");
            else
                out << combo->itemText(i) + QLatin1Char('=') + (data.isValid() ? data.toString() : QStringLiteral("?"));
        }
        return out;
    }

    std::unique_ptr<QMainWindow> window;
    // Set by build(), or by a test that builds its own dock. The fixture never deletes it, and it
    // must not be used after window.reset() until another dock is built.
    HDRPostProcessingDockWidget *dock = nullptr;
    CPostProcessing chain;
    QString log;
    // Never set back to zero, so a test that builds several docks sees the total over all of them.
    int recomputes = 0;
    QString m_folder;

private:
    QString m_savedFolder;
    QString m_savedCatalogue;
    // The initial 1 matters only if SetUp stops at its assertion before reading the real
    // placement; TearDown still runs then and writes this value.
    int m_savedPlacement = 1;
};

TEST_F(FilmTypeFileTest, ListsVisibleEntriesOfKnownVersionsAndSeparators)
{
    // Only visible="1" lists an entry: "0", "true" and a missing attribute do not. Version 201 is
    // refused, while 200, no version and the non-numeric "x" are accepted. The name test is
    // case-sensitive, so "separator" is an ordinary film type.
    writeFile(filmDocument("<operator visible=\"0\" name=\"Hidden\"/>\n"
                           "<operator name=\"NoVisible\"/>\n"
                           "<operator visible=\"true\" name=\"Word\"/>\n"
                           "<operator visible=\"1\" name=\"V201\" version=\"201\"/>\n"
                           "<operator visible=\"1\" name=\"V200\" version=\"200\"/>\n"
                           "<operator visible=\"1\" name=\"NoVersion\"/>\n"
                           "<operator visible=\"1\" name=\"Separator\"/>\n"
                           "<operator visible=\"1\" name=\"--Separator--\"/>\n"
                           "<operator visible=\"1\" name=\"GroupSeparator\" brightness=\"0.9\"/>\n"
                           "<operator visible=\"1\" name=\"separator\"/>\n"
                           "<group><operator visible=\"1\" name=\"Nested\" version=\"x\"/></group>\n"));
    build();
    // Separators take a row but no record number. V200 and NoVersion get 0 and 1, three separator
    // rows follow, and "separator" in row 5 continues with 2. Nested gets 3 although it sits
    // inside a group element.
    EXPECT_EQ(rows(), (QStringList{"V200=0", "NoVersion=1", "-", "-", "-", "separator=2", "Nested=3"}));
    // Unlike the combo box, the console line gives separators by their names, and it ends in a
    // comma and a blank.
    EXPECT_EQ(logLine(QStringLiteral("filmtypes: ")),
              QStringLiteral("filmtypes: V200, NoVersion, Separator, --Separator--, GroupSeparator, separator, "
                             "Nested, "));
    EXPECT_EQ(dock->filmTypeComboBox()->currentIndex(), 0);
    EXPECT_EQ(dock->getFilmTypeIndex(), 0);
}

TEST_F(FilmTypeFileTest, ValuesReadIntoTheTableInFieldOrder)
{
    // value text -> value read; a missing attribute reads 0 as well.
    struct Value
    {
        const char *text;
        float read;
    };
    // Texts that are no finite float read as 0: a decimal comma, nan, both infinities, plain
    // words, the empty text, and 1e39, which is above the largest float of about 3.4e38. Negative
    // numbers and exponents are kept.
    const Value values[] = {{"0.25", 0.25f}, {"0,5", 0.0f},   {"nan", 0.0f},     {"inf", 0.0f},
                            {"-inf", 0.0f},  {"1e39", 0.0f},  {"-0.125", -0.125f}, {"1e-1", 0.1f},
                            {"abc", 0.0f},   {"", 0.0f},      {"2", 2.0f}};
    // The order here is the order of the values in a record: position f is what filmTypeValues()
    // must put into read[f].
    static const char *const fields[PP_FILMTYPE_VALUES] = {
        "gradation", "brightness", "contrast",   "denoisesharp", "saturation", "temperature", "grainstrength",
        "grainsize", "pal_red",    "pal_ora",    "pal_yel",      "pal_grn",    "pal_cya",     "pal_blu",
        "pal_pur",   "pal_mag",    "infrared",   "colorize_i",   "colorize_r", "colorize_g",  "colorize_b",
        "aura",      "vignette",   "blackpoint", "whitepoint"};
    // Entry B: field f gets value f modulo the table; entry A: field f = f / 100.
    QByteArray a = "<operator visible=\"1\" name=\"A\"";
    QByteArray b = "<operator visible=\"1\" name=\"B\"";
    const int nValues = int(sizeof(values) / sizeof(values[0]));
    // Entry A gives each field a value of its own (contrast, f = 2, gets 0.02), so two swapped
    // fields would show. Entry B goes round the 11 texts, so fields 0, 11 and 22 all get "0.25".
    for (int f = 0; f < PP_FILMTYPE_VALUES; ++f) {
        a += QByteArray(" ") + fields[f] + "=\"" + QByteArray::number(f / 100.0) + "\"";
        if (f != PP_FILMTYPE_VALUES - 1)  // the last one missing
            b += QByteArray(" ") + fields[f] + "=\"" + values[f % nValues].text + "\"";
    }
    // The separator carries a gradation to show that it takes no record even with values: B must
    // still be record 1, not 2.
    writeFile(filmDocument(a + "/>\n<operator visible=\"1\" name=\"Separator\" gradation=\"0.5\"/>\n" + b + "/>\n"));
    build();

    EXPECT_EQ(rows(), (QStringList{"A=0", "-", "B=1"}));
    EXPECT_EQ(logLine(QStringLiteral("filmtypes: ")), QStringLiteral("filmtypes: A, Separator, B, "));
    float read[PP_FILMTYPE_VALUES];
    ASSERT_TRUE(dock->filmTypeValues(0, read));
    for (int f = 0; f < PP_FILMTYPE_VALUES; ++f)
        EXPECT_FLOAT_EQ(read[f], float(f / 100.0)) << fields[f];
    ASSERT_TRUE(dock->filmTypeValues(1, read));
    for (int f = 0; f < PP_FILMTYPE_VALUES - 1; ++f)
        EXPECT_FLOAT_EQ(read[f], values[f % nValues].read) << fields[f] << " = " << values[f % nValues].text;
    EXPECT_EQ(read[PP_FILMTYPE_VALUES - 1], 0.0f) << "missing whitepoint";
    // grainstrength is field 6 and values[6] is -0.125, so the named struct member is checked
    // against the same position as the array.
    EXPECT_FLOAT_EQ(dock->filmType(1)->grainstrength, values[6].read);
    // No record behind these indices: nothing read, nothing written.
    for (int index : {-1, 2, HDRPostProcessingDockWidget::kFilmTypeSlots}) {
        // Neither entry holds a 7, so any write into the buffer by a failed lookup would show.
        read[0] = 7.0f;
        EXPECT_FALSE(dock->filmTypeValues(index, read)) << index;
        EXPECT_EQ(read[0], 7.0f);
        EXPECT_EQ(dock->filmType(index), nullptr);
    }
}

TEST_F(FilmTypeFileTest, BrokenOrMissingFilesLeaveAnEmptyOrPartialList)
{
    enum Kind { kContent, kNone, kDirectory };
    struct Case
    {
        const char *label;
        Kind kind;
        QByteArray content;
        bool errorLine;
        // An upper bound, not an exact count: the truncated file may or may not keep entry A,
        // which was complete before the break.
        int maxRows;
    };
    const Case cases[] = {
        {"garbage", kContent, QByteArray("\x01\x02 this is not XML \xff\xfe", 22), true, 0},
        {"truncated", kContent,
         "<?xml version=\"1.0\"?>\n<filmtypes>\n<operator visible=\"1\" name=\"A\"/>\n<operator visible=\"1\" na",
         true, 1},
        {"empty file", kContent, "", true, 0},
        {"no file", kNone, "", false, 0},
        {"a directory", kDirectory, "", false, 0},
        {"root only", kContent, "<filmtypes/>", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Both calls are needed, since the case before may have left a file or a directory of this
        // name. Without the second, "root only" could not open its file after the directory case.
        QFile::remove(filePath());
        QDir(filePath()).removeRecursively();
        if (c.kind == kContent) {
            writeFile(c.content);
        } else if (c.kind == kDirectory) {
            ASSERT_TRUE(QDir().mkpath(filePath()));
        }
        build();
        EXPECT_LE(dock->filmTypeComboBox()->count(), c.maxRows);
        // This relies on log holding only the latest build's lines, as cases without an error line
        // follow cases with one.
        EXPECT_EQ(logLine(QStringLiteral("ERROR in filmtypes.xml: ")).isEmpty(), !c.errorLine);
        if (c.errorLine) {
            EXPECT_TRUE(logLine(QStringLiteral("ERROR in filmtypes.xml: ")).contains(QStringLiteral(" at line ")));
        }
        // The index is 0 even when the combo box has no row at all, so 0 alone does not prove that
        // a record exists.
        EXPECT_EQ(dock->getFilmTypeIndex(), 0);
        if (c.maxRows == 0) {
            // The prefix is given without its blank and the whole line is compared, so the line
            // must be present and list nothing. A missing line would come back empty and fail.
            EXPECT_EQ(logLine(QStringLiteral("filmtypes:")), QStringLiteral("filmtypes: "));
            float values[PP_FILMTYPE_VALUES];
            EXPECT_FALSE(dock->filmTypeValues(0, values));
        }
        window.reset();
    }
}

TEST_F(FilmTypeFileTest, TheTableHoldsFiveHundredTwelveRecords)
{
    QByteArray body;
    for (int i = 0; i < 520; ++i) {
        body += "<operator visible=\"1\" name=\"F" + QByteArray::number(i) + "\" brightness=\"" +
                QByteArray::number(i / 1000.0) + "\"/>\n";
        // Placed right after F511, when 512 records are taken. A separator needs no record, but it
        // must be left out as well once the table is full.
        if (i == 511)
            body += "<operator visible=\"1\" name=\"Separator late\"/>\n";
    }
    writeFile(filmDocument(body));
    build();
    GUI::CComboBox *combo = dock->filmTypeComboBox();
    // No separator row is listed, so rows and record numbers agree here: row 511 holds record 511
    // with brightness 511 / 1000 = 0.511.
    ASSERT_EQ(combo->count(), 512);
    EXPECT_EQ(combo->itemText(511), QStringLiteral("F511"));
    EXPECT_EQ(combo->itemData(511).toInt(), 511);
    ASSERT_NE(dock->filmType(511), nullptr);
    EXPECT_FLOAT_EQ(dock->filmType(511)->brightness, 0.511f);
    EXPECT_FALSE(logLine(QStringLiteral("filmtypes: ")).contains(QStringLiteral("Separator late")));
    EXPECT_FALSE(logLine(QStringLiteral("filmtypes: ")).contains(QStringLiteral("F512")));
}

TEST_F(FilmTypeFileTest, PanelAsBuiltWhateverTheFileHolds)
{
    writeFile(filmDocument("<operator visible=\"1\" name=\"None\" whitepoint=\"1\"/>\n"
                           "<operator visible=\"1\" name=\"Grainy\" grainstrength=\"0.6\" whitepoint=\"1\"/>\n"));
    for (int placement : {0, 1}) {
        SCOPED_TRACE(placement);
        // Set before building, because the checked button is compared with the placement the dock
        // found when it was built: 0 checks the pre button, 1 the post button.
        MP_UI_SetFilmTypPrePost(placement);
        build();
        // isHidden() reports the widget's own hidden state, whereas isVisible() would also depend
        // on its parents being shown.
        EXPECT_TRUE(dock->filmTypeGroup()->isHidden());
        EXPECT_EQ(dock->filmTypeGroup()->title(), HDRPostProcessingDockWidget::tr("Filmtyp"));
        EXPECT_EQ(dock->filmTypeGroup()->minimumWidth(), 258);
        EXPECT_EQ(dock->filmTypeGroup()->maximumWidth(), 258);
        EXPECT_FALSE(dock->filmTypeResetButton()->isEnabled());
        EXPECT_TRUE(dock->filmTypePostButton()->isHidden());
        EXPECT_FALSE(dock->filmTypePreButton()->isHidden());
        EXPECT_EQ(dock->filmTypePreButton()->isChecked(), placement == 0);
        EXPECT_EQ(dock->filmTypePostButton()->isChecked(), placement == 1);
        EXPECT_EQ(dock->filmTypeComboBox()->maxVisibleItems(), 30);
        EXPECT_EQ(dock->filmTypeBrowserButton()->size(), QSize(32, 26));
        HDRSlider *intensity = dock->filmTypeIntensitySlider();
        HDRSlider *graining = dock->filmTypeGrainingSlider();
        EXPECT_TRUE(intensity->isHidden());
        EXPECT_TRUE(graining->isHidden());
        EXPECT_EQ(intensity->value(), 100);
        // The 20 does not come from the file: the first entry has no grain strength and the second
        // has 0.6. An entry's own grain reaches the slider only when a film type is chosen or
        // reset.
        EXPECT_EQ(graining->value(), 20);
        EXPECT_EQ(intensity->innerSlider()->keyInterval(), 400.0);
        EXPECT_EQ(graining->innerSlider()->keyInterval(), 400.0);
        // Both modes keep the panel hidden.
        dock->expertButton()->click();
        EXPECT_TRUE(dock->filmTypeGroup()->isHidden());
        dock->finishButton()->click();
        EXPECT_TRUE(dock->filmTypeGroup()->isHidden());
        // The count runs over both placements, so neither building nor switching modes may ask for
        // a recomputation in either pass.
        EXPECT_EQ(recomputes, 0);
        window.reset();
    }
}

TEST_F(FilmTypeFileTest, ChoosingAFilmTypeSetsItsGrainAndTheChain)
{
    writeFile(filmDocument("<operator visible=\"1\" name=\"None\" whitepoint=\"1\"/>\n"
                           "<operator visible=\"1\" name=\"Separator\"/>\n"
                           "<operator visible=\"1\" name=\"Grainy\" grainstrength=\"0.6\" whitepoint=\"1\"/>\n"));
    build();
    // Moved away from 100 first, so that the value of 100 expected below shows that choosing a
    // film type puts the intensity back.
    dock->filmTypeIntensitySlider()->setValueRelative(0.3f);
    // Row 2 is Grainy because the separator takes row 1, yet its record is 1. A mix-up of row and
    // record would give 2 in the checks that follow.
    dock->filmTypeComboBox()->setCurrentIndex(2);
    EXPECT_EQ(dock->getFilmTypeIndex(), 1);
    EXPECT_EQ(chain.GetFilmType(), 1);
    EXPECT_TRUE(dock->filmTypeResetButton()->isEnabled());
    EXPECT_EQ(dock->filmTypeIntensitySlider()->value(), 100);
    EXPECT_EQ(dock->filmTypeGrainingSlider()->value(), 60);
    // The total includes the slider move above, so that move and the choice together cause a
    // single recomputation.
    EXPECT_EQ(recomputes, 1);
    const SFilmTypeSettings settings = dock->filmTypeSettings();
    EXPECT_EQ(settings.index, 1);
    EXPECT_FLOAT_EQ(settings.intensity, 1.0f);
    // The graining comes back through a slider showing 60 for 0.6, hence a tolerance of one
    // hundredth instead of float equality.
    EXPECT_NEAR(settings.graining, 0.6f, 0.01f);

    dock->filmTypeResetButton()->click();
    EXPECT_EQ(dock->filmTypeComboBox()->currentIndex(), 0);
    EXPECT_EQ(chain.GetFilmType(), 0);
    EXPECT_FALSE(dock->filmTypeResetButton()->isEnabled());
    // The grain is that of record 0, which has no grainstrength and so reads 0; it does not go
    // back to the 20 of a newly built panel.
    EXPECT_EQ(dock->filmTypeGrainingSlider()->value(), 0);
    EXPECT_EQ(recomputes, 2);
}

// ---- the shipped film types ------------------------------------------------------------

// Mean absolute difference of two RGB48 images, in 16-bit units.
double meanDifference(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    // The loop runs over a alone, so b must be at least as long. For {0, 300} and {100, 100} the
    // result is (100 + 200) / 2 = 150.
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return a.empty() ? 0.0 : sum / double(a.size());
}

// Mean spread between the largest and the smallest channel of a pixel.
double meanChannelSpread(const std::vector<uint16_t> &image)
{
    // A measure of colour: a grey pixel adds 0, and (1000, 400, 700) adds 600. Samples left over
    // after the last whole pixel are not read.
    double sum = 0.0;
    for (size_t i = 0; i + 2 < image.size(); i += 3)
        sum += std::max({image[i], image[i + 1], image[i + 2]}) - std::min({image[i], image[i + 1], image[i + 2]});
    return image.empty() ? 0.0 : sum / double(image.size() / 3);
}

struct ChannelMeans
{
    double r = 0, g = 0, b = 0;
};

ChannelMeans channelMeans(const std::vector<uint16_t> &image)
{
    ChannelMeans m;
    // An empty image makes n zero, but the loop then never divides by it and all three means stay
    // 0.
    const double n = double(image.size() / 3);
    for (size_t i = 0; i + 2 < image.size(); i += 3) {
        m.r += image[i] / n;
        m.g += image[i + 1] / n;
        m.b += image[i + 2] / n;
    }
    return m;
}

// Mean brightness of the four corner boxes (a tenth of each side) over that of
// the centre box.
double cornerToCentre(const std::vector<uint16_t> &image, int w, int h)
{
    // At least one pixel each way, so images under ten pixels wide or high still have boxes. A
    // width of 480 gives boxes 48 wide.
    const int bw = std::max(1, w / 10), bh = std::max(1, h / 10);
    // Returns the mean of r + g + b per pixel, not divided by three; the factor cancels out in the
    // ratio. The box must lie wholly inside the image, as nothing is clipped.
    auto box = [&](int x0, int y0) {
        double sum = 0.0;
        for (int y = y0; y < y0 + bh; ++y)
            for (int x = x0; x < x0 + bw; ++x) {
                const uint16_t *px = &image[(size_t(y) * w + x) * 3];
                sum += double(px[0]) + px[1] + px[2];
            }
        return sum / double(bw * bh);
    };
    const double corners = box(0, 0) + box(w - bw, 0) + box(0, h - bh) + box(w - bw, h - bh);
    // The lower limit of 1 keeps a black centre from causing a division by zero. Corners averaging
    // 300 against a centre of 600 give 0.5; smaller means darker corners.
    return corners / 4.0 / std::max(1.0, box((w - bw) / 2, (h - bh) / 2));
}

TEST_F(FilmTypeFileTest, ShippedFilmTypesEachChangeAPhotographInTheirOwnWay)
{
    int w = 0, h = 0;
    const std::vector<uint16_t> photo = pptest::loadPhoto("brackets/Flowers/Flowers2.jpg", &w, &h);
    if (photo.empty())
        GTEST_SKIP() << "test photograph not readable";
    window = std::make_unique<QMainWindow>();
    // This test does not use build(), which would go to the fixture folder. The dock has to be
    // built while the shipped data folder is current.
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(TV_SOURCE_DIR "/resources/data")));
    dock = BuildDockQuietly(window.get(), &log);
    QDir::setCurrent(m_folder);
    GUI::CComboBox *combo = dock->filmTypeComboBox();
    ASSERT_GE(combo->count(), 16);
    // Entry 0 is no film type: neutral in every field.
    const SFilmType *none = dock->filmType(0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->brightness, 0.5f);
    EXPECT_EQ(none->temperature, 0.36f);
    EXPECT_EQ(none->whitepoint, 1.0f);
    EXPECT_EQ(none->grainstrength, 0.0f);

    pptest::initEngine(4);
    pptest::Recorder rec(true);
    SFilmTypeSettings current;
    // The hook reads current by reference at the time of the call, so each run only has to change
    // that variable. It must outlive the processing done with these hooks.
    rec.hooks().filmTypeSettings = [&current] { return current; };
    rec.hooks().filmTypeValues = [this](int index, float v[PP_FILMTYPE_VALUES]) {
        return dock->filmTypeValues(index, v);
    };
    rec.install();
    CPostProcessing pp;
    auto run = [&](int index) {
        // The settings are put in place before Process(), which is to find them through the hooks.
        // Each film type runs at full intensity with its own grain strength.
        current = SFilmTypeSettings{index, 1.0f, dock->filmTypeGrainStrength(index)};
        CPostProcessing::SetInputImage(photo.data(), w, h, 480, 480, false);
        pp.Process(w, h, false);
        return pptest::mainImage();
    };
    // The reference is the photograph processed with entry 0, not the loaded pixels, so whatever
    // the chain does without a film type cancels out of the comparisons.
    const std::vector<uint16_t> original = run(0);
    // The result size is asked for, since it need not be w by h. The corner measurement indexes
    // pixels by rw and rh, so they must match the buffer exactly.
    int rw = 0, rh = 0;
    CPostProcessing::GetResultSize(&rw, &rh);
    ASSERT_EQ(size_t(rw) * size_t(rh) * 3, original.size());
    std::vector<std::vector<uint16_t>> results;
    QStringList names;
    for (int row = 0; row < combo->count(); ++row) {
        const QVariant data = combo->itemData(row);
        // Separator rows have no data, and entry 0 is the reference itself, whose difference would
        // be nothing.
        if (!data.isValid() || data.toInt() == 0)
            continue;
        // A name and a result are added in the same pass, so names[i] belongs to results[i] in the
        // pairwise comparison below.
        names << combo->itemText(row);
        results.push_back(run(data.toInt()));
        ASSERT_EQ(results.back().size(), original.size());
        EXPECT_GT(meanDifference(results.back(), original), 300.0) << names.back().toStdString();
        // Black-and-white looks are held to a tenth of the reference's spread, not to zero, which
        // leaves room for a slight tint.
        const double spread = meanChannelSpread(results.back());
        if (names.back().startsWith(QStringLiteral("Schwarzweiß"))) {
            EXPECT_LT(spread, 0.1 * meanChannelSpread(original)) << names.back().toStdString();
        }
        // The looks named after a colour or a vignette show it.
        if (names.back() == QStringLiteral("Sepia")) {
            const ChannelMeans m = channelMeans(results.back());
            EXPECT_GT(m.r, m.g + 500.0) << "Sepia is brown, red above green";
            EXPECT_GT(m.g, m.b + 500.0) << "Sepia is brown, green above blue";
        }
        // Compared with the reference's own ratio, because the photograph's corners may already
        // differ from its centre. A reference of 0.8 would need a result below 0.68.
        if (names.back().contains(QStringLiteral("dunklen Rändern"))) {
            EXPECT_LT(cornerToCentre(results.back(), rw, rh), 0.85 * cornerToCentre(original, rw, rh))
                << names.back().toStdString();
        }
    }
    EXPECT_GE(results.size(), 15u);
    EXPECT_LE(results.size(), 25u);
    // Each pair is compared once, 105 pairs for 15 results, so two entries that give nearly the
    // same picture fail even if both differ from the reference.
    for (size_t i = 0; i < results.size(); ++i)
        for (size_t j = i + 1; j < results.size(); ++j)
            EXPECT_GT(meanDifference(results[i], results[j]), 150.0)
                << names[int(i)].toStdString() << " / " << names[int(j)].toStdString();
    CPostProcessing::FreeWorkingBuffers();
}

} // namespace
