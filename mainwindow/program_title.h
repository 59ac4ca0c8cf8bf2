// The texts that name the program and the work in the window title, the
// statistics download and the add-on messages.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CExposureSeries;
struct SFamilyProduct;

// The program's name and edition from the translations; without a
// translation file the program's own name and "1".
QString ProgramNameText();
QString EditionText();
// "<name> <edition>".
QString ProgramTitle();
// The title's part for a series: " - " + the master's file and, with more
// images, " (+n)"; empty without a series.
QString SeriesTitlePart(const CExposureSeries *series);
// The window title: program, edition, bitness, version, the caption suffix
// and the work (the project, "*" first while unsaved, or the series); in
// filter plug-in mode it names no file.
QString WindowTitleText(const QString &projectFile, bool unsaved, const CExposureSeries *series, bool filterPlugin,
                        const QString &captionSuffix);
// Display names of the family's products, in list order.
QStringList FamilyProductNames(const QList<SFamilyProduct> &products);
