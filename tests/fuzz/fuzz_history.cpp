// History records: the input is record 1 ("hist_000000001.ini"); further
// parts of the input are more files of the history folder ("@@ index.ini",
// "@@ hist_000000002.ini", "@@ image_000000001.png"). Every reader of the
// records runs, then the duplicate removal and the clean-up, which write
// only into the history folder.
#include <QApplication>
#include <QStringList>

#include "tests/fuzz/fuzz_main_window.h"

FUZZ_TARGET_SETUP(true, { fuzz::MainWindow(); })

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HDRMainWindow &window = fuzz::MainWindow();
    const QString folder = window.session()->history().folder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    fuzz::WriteFiles(folder, fuzz::SplitFiles(data, size, QStringLiteral("hist_000000001.ini")));
    const fuzz::CWriteGuard guard({folder, fuzz::UsageCounters()});

    QStringList projects, images;
    window.CreateHistoryLists(&projects, &images, true, true, false);
    for (const QStringList *list : {&projects, &images}) {
        for (const QString &record : *list) {
            window.getHistoryEntryDateTime(record);
            window.getHistoryEntryImageCount(record);
            window.getHistoryEntryDayNumber(record);
            window.getHistoryEntryCameraData(record);
            window.getHistoryEntryWidth(record);
            window.getHistoryEntryHeight(record);
            window.getHistoryEntryProjectPath(record);
            window.getHistoryEntryImagePaths(record);
        }
    }
    const int index = window.session()->history().readIndex();
    for (int n = 0; n <= 3; ++n)
        window.isHistoryEntryValid(n);
    window.session()->history().removeDuplicates(std::min(index, 64));
    window.session()->history().cleanup();
    QApplication::processEvents();
    guard.Check();
    return 0;
}
