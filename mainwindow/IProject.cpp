// The participant table of the project files.
#include "mainwindow/IProject.h"

namespace {
// Written and read on the GUI thread only (participants are built there, and
// the batch window's series objects register from its thread only while no
// broadcast runs).
IProject *g_apProjectParticipants[IProject::kSlotCount] = {};
bool g_bProjectLoading = false;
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

void IProject::SaveAllParticipants(QSettings *project, const QString &dataFolder)
{
    for (IProject *p : g_apProjectParticipants)
        if (p)
            p->SaveProject(project, dataFolder);
}

void IProject::LoadAllParticipants(QSettings *project, const QString &dataFolder)
{
    g_bProjectLoading = true;
    for (IProject *p : g_apProjectParticipants)
        if (p)
            p->LoadProject(project, dataFolder);
    g_bProjectLoading = false;
}

bool IProject::IsLoading()
{
    return g_bProjectLoading;
}

IProject *IProject::Participant(int slot)
{
    return slot >= 0 && slot < kSlotCount ? g_apProjectParticipants[slot] : nullptr;
}
