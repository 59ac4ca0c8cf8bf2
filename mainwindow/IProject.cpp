// The participant table of the project files.
#include "mainwindow/IProject.h"

namespace {
// Written and read on the GUI thread only (participants are built there, and
// the batch window's series objects register from its thread only while no
// broadcast runs).
IProject *g_apProjectParticipants[IProject::kSlotCount] = {};
bool g_bProjectLoading = false;
bool g_bProjectSaveFailed = false;
} // namespace

IProject::IProject()
{
    for (IProject *&slot : g_apProjectParticipants) {
        if (!slot) {
            slot = this;
            return;
        }
    }
}

IProject::~IProject()
{
    for (IProject *&slot : g_apProjectParticipants)
        if (slot == this)
            slot = nullptr;
}

bool IProject::SaveAllParticipants(QSettings *project, const QString &dataFolder)
{
    g_bProjectSaveFailed = false;
    for (IProject *p : g_apProjectParticipants)
        if (p)
            p->SaveProject(project, dataFolder);
    return !g_bProjectSaveFailed;
}

void IProject::ReportSaveFailure()
{
    g_bProjectSaveFailed = true;
}

void IProject::LoadAllParticipants(QSettings *project, const QString &dataFolder)
{
    struct SLoadingFlag
    {
        SLoadingFlag() { g_bProjectLoading = true; }
        ~SLoadingFlag() { g_bProjectLoading = false; }
    } flag;
    for (IProject *p : g_apProjectParticipants)
        if (p)
            p->LoadProject(project, dataFolder);
}

bool IProject::IsLoading()
{
    return g_bProjectLoading;
}

IProject *IProject::Participant(int slot)
{
    return slot >= 0 && slot < kSlotCount ? g_apProjectParticipants[slot] : nullptr;
}
