// The participant table of the project files.
#include "exposure/IProject.h"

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
    JoinParticipantTable();
}

IProject::IProject(Deferred) {}

IProject::~IProject()
{
    LeaveParticipantTable();
}

bool IProject::JoinParticipantTable()
{
    for (IProject *p : g_apProjectParticipants)
        if (p == this)
            return true;
    for (IProject *&slot : g_apProjectParticipants) {
        if (!slot) {
            slot = this;
            return true;
        }
    }
    return false;
}

void IProject::LeaveParticipantTable()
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
    // The flag must clear however the broadcast ends, a throwing participant
    // included: the highlight slots stay dead while it is set.
    struct LoadingFlag
    {
        LoadingFlag() { g_bProjectLoading = true; }
        ~LoadingFlag() { g_bProjectLoading = false; }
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
