// Reading catalogue entries without widgets: attributes, absent and
// malformed values, element order and depth, what is accepted, the HDR
// operator catalogue and loading a catalogue file.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include "pipeline/SPPOperator.h"
#include "pipeline/pp_catalogue.h"

namespace {

// Parses the XML text in memory and reads its first operator element. Text without an operator
// fails the check here, and the caller then gets a default entry, because calling front() on an
// empty vector would be undefined.
SPPCatalogueEntry readFirst(const QByteArray &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    const std::vector<QDomElement> ops = PP_CatalogueOperatorElements(doc);
    EXPECT_FALSE(ops.empty());
    return ops.empty() ? SPPCatalogueEntry() : PP_ReadCatalogueEntry(ops.front());
}

TEST(PPCatalogue, ElementsAtAnyDepthInDocumentOrderWithTheirValues)
{
    // The attributes mix good and bad forms on purpose: "00" for a number, "yes" for a flag, "abc"
    // for a colour number, and "-inf" and "NaN" for colour channels. One spline sits inside a
    // group, so that depth is covered as well.
    const SPPCatalogueEntry e = readFirst(
        "<operators><operator visible=\"1\" version=\"14\" name=\"N\" kernel=\"MP_K\" type=\"smooth\" "
        "precalcSmooth=\"00\" readBWpoint=\"1\" calcBW=\"yes\" pano=\"1\">"
        "<combo visible=\"1\" tooltip=\"t\"/>"
        "<group><spline visible=\"1\" category=\"1\" default=\"4\"/></group>"
        "<spline visible=\"1\" color=\"abc\"/><spline visible=\"1\" color=\"3\"/>"
        "<slider visible=\"1\" hastexture=\"1\" isradius=\"1\" unit=\"px\" min=\"-5\" max=\"5000\" default=\"2\" "
        "grating=\"90\"/>"
        "<color visible=\"0\" r=\"0.5\" g=\"-inf\" b=\"NaN\"/><unknown/></operator></operators>");
    EXPECT_TRUE(e.visible);
    EXPECT_EQ(e.version, 14);
    EXPECT_EQ(e.kernel, QStringLiteral("MP_K"));
    EXPECT_EQ(PP_OperatorTypeCode(e.typeWord), eSMOOTH);
    EXPECT_EQ(e.precalcSmooth, 0);
    EXPECT_TRUE(e.readBWPoint && e.pano);
    EXPECT_FALSE(e.calcBW);         // flags are true only for "1"
    EXPECT_FALSE(e.calcGradation);  // absent

    ASSERT_EQ(e.elements.size(), 6u);  // the unknown element is no parameter
    // The second entry is the spline from inside the group. It comes before the two outer splines
    // because its place in the document decides, not its depth.
    const int order[] = {eCOMBO, eSPLINE, eSPLINE, eSPLINE, eSLIDER, eCOLOR};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(e.elements[i].kind, order[i]) << i;
    EXPECT_EQ(e.elements[0].tooltip, QStringLiteral("t"));
    EXPECT_EQ(e.elements[1].category, 1u);
    EXPECT_EQ(e.elements[1].preset, 4u);
    EXPECT_EQ(e.elements[1].color, 0u);  // absent
    EXPECT_EQ(e.elements[2].color, 0u);  // not a number
    EXPECT_EQ(e.elements[3].color, 3u);

    const SPPCatalogueElement &s = e.elements[4];
    EXPECT_TRUE(s.hasTexture && s.isRadius);
    EXPECT_EQ(s.unit, QStringLiteral("px"));
    EXPECT_EQ(s.defaultValue, 1.0f);  // clamped to 0..1
    EXPECT_EQ(s.grating, 90);
    // Both start at -1, which is neither expected value, so textureSlots must write both. The
    // slider's min of -5 and max of 5000 are cut to the slots 0 to 1023.
    int first = -1, last = -1;
    s.textureSlots(&first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1023);

    const SPPCatalogueElement &c = e.elements[5];
    EXPECT_FALSE(c.visible);
    EXPECT_EQ(c.r, 0.5f);
    // "-inf" and "NaN" are not finite and read as 0, while the plain 0.5 beside them is kept.
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    // The grouped spline counts too: one inside the group and two outside make 3.
    EXPECT_EQ(e.countOf(eSPLINE), 3);
}

// One entry is changed step by step while the list of known kernels is carried along, so the order
// of the steps matters: each verdict depends on what the earlier calls left in the list.
TEST(PPCatalogue, AcceptanceDecidesOnVisibilityKernelAndSize)
{
    QStringList known{QStringLiteral("MP_Known")};
    SPPCatalogueEntry e;
    e.kernel = QStringLiteral("MP_New");
    // One element over the limit while the entry is still invisible. The first verdict is Hidden,
    // so visibility is decided before size.
    e.elements.resize(PP_CATALOGUE_MAX_ELEMENTS + 1);
    EXPECT_EQ(PP_AcceptCatalogueEntry(e, &known), EPPCatalogueVerdict::Hidden);
    e.visible = true;
    EXPECT_EQ(PP_AcceptCatalogueEntry(e, &known), EPPCatalogueVerdict::TooManyElements);
    EXPECT_TRUE(PP_TooManyElementsLine(e).contains(QStringLiteral("MP_New")));
    e.elements.resize(PP_CATALOGUE_MAX_ELEMENTS);
    // Accepted here also shows that the two refusals before it left the list alone. Had either of
    // them added MP_New, this call would answer KnownKernel.
    EXPECT_EQ(PP_AcceptCatalogueEntry(e, &known), EPPCatalogueVerdict::Accepted);
    EXPECT_EQ(known, (QStringList{"MP_Known", "MP_New"}));
    // Kernels are compared without regard to letter case, so mp_KNOWN matches the MP_Known that
    // was in the list from the start.
    e.kernel = QStringLiteral("mp_KNOWN");
    EXPECT_EQ(PP_AcceptCatalogueEntry(e, &known), EPPCatalogueVerdict::KnownKernel);

    struct
    {
        // The pair 1 and 0 stands for an empty range: last lies below first, so a loop from first
        // to last does nothing. It is expected for ranges wholly below 0 or above 1023 and for a
        // reversed one such as 7 to 2.
        int min, max, first, last;
    } ranges[] = {{3, 5, 3, 5}, {-5, 5000, 0, 1023}, {-9, -1, 1, 0}, {1024, 2000, 1, 0}, {7, 2, 1, 0}};
    for (const auto &r : ranges) {
        SPPCatalogueElement el;
        el.min = r.min;
        el.max = r.max;
        // The start pair 0 and 0 is no row's expected result, so a call that wrote nothing would
        // fail in each row.
        int first = 0, last = 0;
        el.textureSlots(&first, &last);
        EXPECT_EQ(first, r.first) << r.min << ".." << r.max;
        EXPECT_EQ(last, r.last) << r.min << ".." << r.max;
    }
    EXPECT_EQ(PP_OperatorTypeCode(QStringLiteral("Color")), -1);  // case matters
    EXPECT_EQ(PP_OperatorTypeCode(QStringLiteral("mask")), eMASK);
}

TEST(PPCatalogue, HDRCatalogueKeepsEveryParameterSlotWithItsKindAndOrder)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QByteArray(
        "<operators>"
        "<operator visible=\"1\" version=\"200\" name=\"A\" kernel=\"KA\">"
        "<parameter visible=\"1\" order=\"1\" type=\"slider\" name=\"S\" unit=\"%\" min=\"0\" "
        "max=\"100\" default=\"0.25\" grating=\"10\"/>"
        "<group><parameter visible=\"1\" order=\"x\" type=\"slider\" default=\"7\"/></group>"
        "<parameter visible=\"0\" order=\"0\" type=\"dial\"/>"
        "<parameter visible=\"1\" order=\"2\" type=\"combo\"/>"
        "</operator>"
        "<operator visible=\"1\" version=\"201\" kernel=\"KB\"/>"
        "<operator visible=\"1\" version=\"v2\" kernel=\"KC\"/>"
        "<operator version=\"0\" kernel=\"KD\"/>"
        "</operators>")));
    // The reader returns all four operators, including the ones that are not to be listed. Listing
    // is a separate question, put to PP_IsListedHDROperator below.
    const std::vector<SPPCatalogueEntry> ops = PP_ReadHDRCatalogue(doc);
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].name, QStringLiteral("A"));
    EXPECT_EQ(ops[0].kernel, QStringLiteral("KA"));
    // A parameter's slot is its document position, whatever its kind.
    ASSERT_EQ(ops[0].elements.size(), 4u);
    // The unknown type "dial" gives kind -1 but still takes slot 2. If it were dropped, the combo
    // would move from slot 3 to slot 2 and its index would no longer match the document. The order
    // "x" is no number and reads as -1.
    const struct
    {
        int kind, order;
        bool visible;
    } expected[] = {{eSLIDER, 1, true}, {eSLIDER, -1, true}, {-1, 0, false}, {eCOMBO, 2, true}};
    for (size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(ops[0].elements[j].kind, expected[j].kind) << j;
        EXPECT_EQ(ops[0].elements[j].order, expected[j].order) << j;
        EXPECT_EQ(ops[0].elements[j].visible, expected[j].visible) << j;
    }
    const SPPCatalogueElement &s = ops[0].elements[0];
    EXPECT_EQ(s.unit, QStringLiteral("%"));
    EXPECT_EQ(s.max, 100);
    EXPECT_EQ(s.grating, 10);
    EXPECT_EQ(s.defaultValue, 0.25f);
    EXPECT_EQ(ops[0].elements[1].defaultValue, 1.0f);  // clamped as in the other catalogue
    // Listed: visible "1" and a version below 201 (no number reads as 0).
    const bool listed[] = {true, false, true, false};
    // KA has version 200 and is listed, while KB with 201 is just over the limit. KC's "v2" reads
    // as 0 and is listed. KD has version 0 as well but no visible attribute, so it is not.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(PP_IsListedHDROperator(ops[i]), listed[i]) << i;
}

TEST(PPCatalogue, LoadingAFileReportsMissingAndMalformedFilesAndKeepsWhatWasRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cat.xml"));
    QDomDocument doc;
    QString error;
    // Nothing has been written under this path yet, so this is the missing-file case. The error
    // must name the path.
    EXPECT_FALSE(PP_LoadCatalogueDocument(path, &doc, &error));
    EXPECT_TRUE(doc.isNull());
    EXPECT_TRUE(error.contains(path)) << error.toStdString();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<operators><operator visible=\"1\" kernel=\"KA\"><slider visible=\"1\"/></operator>"
            "<operator visible=\"1\" kern");
    f.close();
    // Cleared so that the text checked next can only come from the second load, not from the
    // missing file.
    error.clear();
    EXPECT_FALSE(PP_LoadCatalogueDocument(path, &doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral(" at line 1 column "))) << error.toStdString();
    const std::vector<SPPCatalogueEntry> read = PP_ReadCatalogueEntries(doc);
    // Only a lower bound: the operator before the break must be there, and the test leaves open
    // whether the broken one yields an entry.
    ASSERT_GE(read.size(), 1u);
    EXPECT_EQ(read[0].kernel, QStringLiteral("KA"));
    EXPECT_EQ(read[0].countOf(eSLIDER), 1);

    // The shipped catalogue reads whole; hidden entries and repeated kernels
    // stay in the full list, the accepted list drops them.
    const QString shipped = QStringLiteral(TV_SOURCE_DIR "/resources/operators/PPOperators.xml");
    ASSERT_TRUE(PP_LoadCatalogueDocument(shipped, &doc, &error)) << error.toStdString();
    QStringList known;
    // The list of known kernels starts empty, so a kernel is dropped as known only if it repeats
    // within this file. The two sizes are compared with each other, not with a fixed number, so
    // entries can be added to the catalogue without changing the test.
    EXPECT_GE(PP_ReadCatalogueEntries(doc).size(), PP_ReadCatalogue(doc, &known).size());
    EXPECT_FALSE(known.isEmpty());
}

// Both catalogue files read into records: a missing file opens nothing, a
// truncated one reports where it broke and keeps what came before it.
TEST(PPCatalogue, CatalogueFilesReadIntoEntriesWithTheirErrorText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both texts leave out the closing operators tag, so a case can append either the tag for a
    // whole file or a broken operator for a truncated one.
    const QByteArray pp = "<operators><operator visible=\"1\" kernel=\"KA\"><slider visible=\"1\"/></operator>";
    const QByteArray hdr = "<operators><operator visible=\"1\" kernel=\"KA\"><parameter type=\"slider\" "
                           "order=\"0\"/></operator>";
    struct Case
    {
        const char *what;
        SPPCatalogueFile (*load)(const QString &);
        // A null array and an empty one are different cases: QByteArray() creates no file, while
        // QByteArray("") creates a file of zero bytes, which opens but is malformed.
        QByteArray content;  // null: no file
        bool opened, malformed;
        QStringList kernels;
    } cases[] = {
        {"post-processing, no file", PP_LoadCatalogueFile, QByteArray(), false, false, {}},
        {"post-processing, whole", PP_LoadCatalogueFile, pp + "</operators>", true, false, {"KA"}},
        {"post-processing, truncated", PP_LoadCatalogueFile, pp + "<operator kern", true, true, {"KA"}},
        {"post-processing, empty", PP_LoadCatalogueFile, QByteArray(""), true, true, {}},
        {"HDR, no file", PP_LoadHDRCatalogueFile, QByteArray(), false, false, {}},
        {"HDR, whole", PP_LoadHDRCatalogueFile, hdr + "</operators>", true, false, {"KA"}},
        {"HDR, truncated", PP_LoadHDRCatalogueFile, hdr + "<operator kern", true, true, {"KA"}},
    };
    // Numbers the files in the order of the cases, from cat0.xml to cat6.xml. The check after the
    // loop reads cat5.xml again, the "HDR, whole" case, so moving cases in the table would change
    // what it finds.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("cat%1.xml").arg(n++));
        if (!c.content.isNull()) {
            // The file object ends with this block, which closes the file and flushes its bytes
            // before the loader opens the path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const SPPCatalogueFile file = c.load(path);
        EXPECT_EQ(file.opened, c.opened);
        EXPECT_EQ(file.malformed(), c.malformed);
        // The error text is empty exactly when the file was opened and parsed whole; both kinds of
        // failure must leave a message.
        EXPECT_EQ(file.error.isEmpty(), c.opened && !c.malformed) << file.error.toStdString();
        if (!c.opened)
            EXPECT_TRUE(file.error.contains(path)) << file.error.toStdString();
        if (c.malformed)
            EXPECT_TRUE(file.error.contains(QStringLiteral(" at line 1 column "))) << file.error.toStdString();
        QStringList kernels;
        for (const SPPCatalogueEntry &e : file.entries)
            kernels << e.kernel;
        EXPECT_EQ(kernels, c.kernels);
    }
    // The HDR reading keeps the parameter slots with their order.
    const SPPCatalogueFile whole = PP_LoadHDRCatalogueFile(dir.filePath(QStringLiteral("cat5.xml")));
    ASSERT_EQ(whole.entries.size(), 1u);
    ASSERT_EQ(whole.entries[0].elements.size(), 1u);
    EXPECT_EQ(whole.entries[0].elements[0].order, 0);
    EXPECT_EQ(whole.entries[0].elements[0].kind, eSLIDER);
}

} // namespace
