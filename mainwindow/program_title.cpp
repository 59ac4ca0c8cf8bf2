// The program's name texts and the series part of the window title.
#include "mainwindow/program_title.h"

#include <QCoreApplication>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "platform/family_products.h"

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

QString SeriesTitlePart(const CExposureSeries *series)
{
    // The master's file and how many further images the series holds.
    if (!series)
        return QString();
    QString part;
    if (series->m_pMaster)
        part = QStringLiteral(" - ") + series->m_pMaster->GetFilePath();
    const int count = int(series->m_exposures.size());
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
