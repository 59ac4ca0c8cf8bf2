// Installing an add-on package under settings + "Addons/" (addon_controller.cpp):
// every file is staged and committed with one rename, so that a failed
// import changes nothing.
#pragma once

#include <QString>
#include <QStringList>

struct SAddonImportResult
{
    enum EOutcome
    {
        Refused,  // nothing copied; strMessage says why
        Failed,   // some files could not be put in place; slProblems names them
        Imported,
    };
    EOutcome eOutcome = Refused;
    QString strMessage;
    QStringList slProblems;
    QString strFileName;  // the description file name
};

// Copies one package described by the file at path; no boxes.
SAddonImportResult InstallAddonPackage(const QString &path, const QString &settingsPath);
// Imports the shipped base package in baseFolder (ending in "/") once per
// user; a removal sticks.
void InstallBaseAddonOnce(const QString &settingsPath, const QString &baseFolder);
