// The build's writer of the kernel control rows (resources/operators/
// make_catalogue_controls.cpp), run on small catalogues of its own: the rows it
// writes, the entries it takes, and the catalogues it refuses.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace {

struct WriterRun
{
    int exitCode = -1;
    QString output;  // the written source, empty when none was written
    QString errors;
    bool written = false;
};

WriterRun runWriter(const QTemporaryDir &dir, const QByteArray &catalogue)
{
    const QString in = dir.filePath(QStringLiteral("cat.xml"));
    const QString out = dir.filePath(QStringLiteral("controls.cpp"));
    QFile::remove(out);
    if (!catalogue.isNull()) {
        QFile f(in);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(catalogue);
    }
    QProcess p;
    p.start(QStringLiteral(TV_MAKE_CATALOGUE_CONTROLS), {in, out});
    EXPECT_TRUE(p.waitForFinished(30000));
    WriterRun r;
    r.exitCode = p.exitCode();
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    QFile f(out);
    r.written = f.open(QIODevice::ReadOnly);
    if (r.written)
        r.output = QString::fromUtf8(f.readAll());
    return r;
}

QByteArray sliders(int count)
{
    QByteArray s;
    for (int i = 0; i < count; ++i)
        s += "<slider name=\"S\" min=\"0\" max=\"100\" default=\"0.5\"/>";
    return s;
}

} // namespace

// Rows in the engine's row order whatever the document order, each kind with
// its values; literals read back as the reader's float; the first entry of a
// kernel counts, hidden or not; an entry without controls gets no array.
TEST(MakeCatalogueControls, WritesEachKernelsRowsInRowOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const WriterRun r = runWriter(dir, R"(<?xml version="1.0" encoding="UTF-8"?>
<operators>
  <operator visible="0" kernel="KernelA">
    <geometry name=""/>
    <color name="Farbton" r="0.39" g="2" b="nan"/>
    <combo/>
    <spline name="Maskierung" category="1"/>
    <spline name="Kurve" category="0"/>
    <line name="Linie" x1="0.1" y1="0.15" x2="0.9" y2="1"/>
    <position name="Zentrum" x="0.5" y="-1"/>
    <slider name="Zitat &quot;a&quot; \ b" min="-5" max="5" default="0.3333333"/>
    <slider name="Größe" min="0" max="100" default="0.10"/>
  </operator>
  <operator visible="1" kernel="KernelA">
    <slider name="Zweiter" min="0" max="1" default="1"/>
  </operator>
  <operator visible="1" kernel="KernelB"/>
</operators>
)");
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    ASSERT_TRUE(r.written);
    const QString expected = QString::fromUtf8(R"(// cat.xml:3
constexpr MP_KernelControl KernelA[] = {
    MP_Slider("Zitat \"a\" \\ b", -5, 5, 0.3333333f), // row 0, cat.xml:11
    MP_Slider("Größe", 0, 100, 0.1f), // row 1, cat.xml:12
    MP_Position("Zentrum", 0.5f, 0.0f), // row 2, cat.xml:10
    MP_Line("Linie", 0.1f, 0.15f, 0.9f, 1.0f), // row 3, cat.xml:9
    MP_Curve("Maskierung", MP_CurveMasking), // row 4, cat.xml:7
    MP_Curve("Kurve", MP_CurveGradation), // row 5, cat.xml:8
    MP_Colour("Farbton", 0.39f, 1.0f, 0.0f), // row 6, cat.xml:5
    MP_Combo(), // row 7, cat.xml:6
    MP_Areas(), // row 8, cat.xml:4
};
)");
    EXPECT_TRUE(r.output.contains(expected)) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(
        QStringLiteral("{KernelName::KernelA, {CatalogueControls::KernelA, 9}},")));
    EXPECT_FALSE(r.output.contains(QStringLiteral("Zweiter")));
    EXPECT_FALSE(r.output.contains(QStringLiteral("KernelB")));
}

// A catalogue the writer cannot take: exit status 1, a message naming the
// fault, and no source left behind.
TEST(MakeCatalogueControls, RefusesWhatItCannotWrite)
{
    const struct
    {
        const char *what;
        QByteArray catalogue;
        const char *message;
    } cases[] = {
        {"more controls than the record has rows",
         "<operators>\n<operator kernel=\"KernelA\">" + sliders(12) + "</operator></operators>",
         "cat.xml:2: KernelA has 12 controls"},
        {"a malformed document", "<operators><operator kernel=\"KernelA\"></operators>", "at line"},
        {"no file", QByteArray(), "cannot open"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const WriterRun r = runWriter(dir, c.catalogue);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.contains(QLatin1String(c.message))) << r.errors.toStdString();
        EXPECT_FALSE(r.written);
    }
}
