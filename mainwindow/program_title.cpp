// The program's name texts and the series part of the window title.
#include "mainwindow/program_title.h"

#include <QCoreApplication>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "platform/family_products.h"

// Builds the display texts for the program name, its edition and the window title. WindowTitleText
// joins both name texts with bitness, version, caption suffix and a document part, which is the
// project file or, without one, the text from SeriesTitlePart. Everything is computed from the
// arguments and the translations in force at the call, so a caller must ask again after a change.
QString ProgramNameText()
{
    // Without a translation file the text keys stand for themselves; the
    // program's own name is used then.
    const QString name = QCoreApplication::translate("Program", "VERSION_NAME OSTREL");
    return name == QLatin1String("VERSION_NAME OSTREL") ? QStringLiteral("Tavorin Vantix") : name;
}

QString EditionText()
{
    const QString edition = QCoreApplication::translate("Program", "OSTREL VERSION_NORMAL");
    return edition == QLatin1String("OSTREL VERSION_NORMAL") ? QStringLiteral("1") : edition;
}

QString ProgramTitle()
{
    return QStringLiteral("%1 %2").arg(ProgramNameText(), EditionText());
}

QString WindowTitleText(const QString &projectFile, bool unsaved, const CExposureSeries *series, bool filterPlugin,
                        const QString &captionSuffix)
{
    QString document;
    // A project file wins over the series; the series text appears only while the project has no
    // name.
    if (!filterPlugin) {
        if (!projectFile.isEmpty()) {
            document = QStringLiteral(" - ");
            if (unsaved)
                document += QStringLiteral("*");
            document += projectFile;
        } else {
            document = SeriesTitlePart(series);
        }
    }
    // The real bitness of this build.
    const QString bits = QStringLiteral("(") +
                         QCoreApplication::translate("HDRMainWindow", "%1-Bit").arg(int(sizeof(void *) * 8)) +
                         QStringLiteral(")");
    // The multi-argument arg() fills all places in one pass, so a "%1" inside a file path stays as
    // it is.
    QString title = QStringLiteral("%1 %2 %3 %4- %5%6%7%8")
                        .arg(ProgramNameText(), EditionText(), bits, QString(), QStringLiteral("V1.12.02741"),
                             QString(), captionSuffix, document);
    // Each pass halves a run of spaces, rounding up: 5 become 3, then 2, then 1. The document path
    // is part of the title and is shortened too.
    for (int pass = 0; pass < 5; ++pass)
        title.replace(QStringLiteral("  "), QStringLiteral(" "));
    return title;
}

QString SeriesTitlePart(const CExposureSeries *series)
{
    // The master's file and how many further images the series holds.
    if (!series)
        return QString();
    QString part;
    if (series->m_pMaster)
        part = QStringLiteral(" - ") + series->m_pMaster->GetFilePath();
    const int count = int(series->m_exposures.size());
    // Three exposures give " (+2)", even when no master is set.
    if (count > 1)
        part += QStringLiteral(" (+%1)").arg(count - 1);
    return part;
}

QStringList FamilyProductNames(const QList<SFamilyProduct> &products)
{
    QStringList names;
    for (const SFamilyProduct &product : products)
        names.append(product.displayName);
    return names;
}
