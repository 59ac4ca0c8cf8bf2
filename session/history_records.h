// The history records of the per-user "History/" folder: one INI record and
// one small PNG thumbnail per loaded image set or saved project, numbered by
// the folder's "index.ini". Lists for the history browser, duplicate removal,
// the clean-up limits and clearing. No window: the caller hands over the
// picture for a record's thumbnail and the writer of its file.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CExposureSeries;

// The thumbnail beside a record: "hist_<n>.ini" becomes "image_<n>.png" in the
// same folder (only the file name changes: the folder may contain "hist_").
QString HistoryThumbnailFile(const QString &entryFile);

class CHistoryRecords
{
public:
    // The folder, ending in "/"; empty until set.
    QString folder() const { return m_strFolder; }
    void setFolder(const QString &folder) { m_strFolder = folder; }

    // The last record number handed out ("Index" of "index.ini", clamped).
    int readIndex() const;
    bool writeIndex(int index) const;
    // The record file of number n (hist_%09d.ini in the folder).
    QString entryFile(int n) const;

    bool isProjectEntry(int n) const;
    bool isProjectEntry(const QString &entryFile) const;
    // A record of this product whose project, or every image, still exists.
    bool isEntryValid(const QString &entryFile) const;
    bool isEntryValid(int n) const;
    QString entryDateTime(const QString &entryFile) const;
    int entryImageCount(const QString &entryFile) const;
    int entryDayNumber(const QString &entryFile) const;
    QString entryCameraData(const QString &entryFile) const;
    int entryWidth(const QString &entryFile) const;
    int entryHeight(const QString &entryFile) const;
    QString entryProjectPath(const QString &entryFile) const;
    QStringList entryImagePaths(const QString &entryFile) const;

    // The valid record files, oldest first; report (may be empty) hears the
    // share of the numbers walked.
    void createLists(QStringList *projectRecords, QStringList *imageRecords, bool wantProjectRecords,
                     bool wantImageRecords, const std::function<void(float)> &report = {}) const;
    // Removes the oldest records beyond the limits (100 projects, 250 image sets).
    void cleanup() const;
    // Removes every other record of the same kind, project and images as record n.
    void removeDuplicates(int n) const;
    // Removes the history's own files (never through a linked folder).
    void clear() const;

    // Writes an RGB48 thumbnail of width x height to the file; true when written.
    using ThumbnailWriter = std::function<bool(const QString &file, const quint16 *image, int width, int height)>;
    enum class AddResult { Skipped, Added, IndexWriteFailed, WriteFailed };
    // Adds the next record for the series (a project record names
    // projectPath), with a thumbnail of about 50,000 pixels of the displayed
    // RGB48 image when there is one, then removes duplicates and cleans up.
    // Skipped in batch mode, while recording is off, or when the numbers are
    // used up; IndexWriteFailed (nothing added) when the index could not be
    // written, WriteFailed when the record or its thumbnail could not be.
    AddResult addEntry(bool isProject, const QString &projectPath, const CExposureSeries *series,
                       const quint16 *display, int width, int height, const ThumbnailWriter &writeThumbnail) const;

private:
    QString m_strFolder;
};
