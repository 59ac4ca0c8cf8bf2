// Project participants: every object that keeps part of the work in a project
// file registers here while it lives; the project writer and reader broadcast
// to the table without naming anyone.
#pragma once

#include <QString>

class QSettings;

class IProject
{
public:
    static constexpr int kSlotCount = 8;

    // Takes the first free slot; with all eight taken the object stays
    // unregistered, silently.
    IProject();
    virtual ~IProject();
    IProject(const IProject &) = delete;
    IProject &operator=(const IProject &) = delete;

    // dataFolder: the project's data folder, without a trailing "/". A
    // participant leaves the settings at the top level when it returns.
    virtual void SaveProject(QSettings *project, const QString &dataFolder) = 0;
    virtual void LoadProject(QSettings *project, const QString &dataFolder) = 0;

    // In slot order 0 to 7, skipping free slots. GUI thread only. Saving
    // returns false when a participant reported a failed write (an exception
    // from a participant passes through). The loading flag clears on every
    // path, also when a participant throws.
    static bool SaveAllParticipants(QSettings *project, const QString &dataFolder);
    static void LoadAllParticipants(QSettings *project, const QString &dataFolder);
    // A participant whose files could not be written completely says so
    // here while SaveAllParticipants runs; the project writer then keeps the
    // old project.
    static void ReportSaveFailure();

    // True while LoadAllParticipants runs.
    static bool IsLoading();
    // The participant in a slot, null when free or out of range.
    static IProject *Participant(int slot);

protected:
    // For participants that register later (the exposure series registers
    // only while it is the current series).
    enum class Deferred { Registration };
    explicit IProject(Deferred);
    // Takes the first free slot unless already registered; false when the
    // table is full.
    bool JoinParticipantTable();
    void LeaveParticipantTable();
};
