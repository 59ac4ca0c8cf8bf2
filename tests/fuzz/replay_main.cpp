// The driver of a fuzz target where libFuzzer is not used: runs every file
// given (folders: every file below them, in name order) once through the
// target. Exits non-zero when no input was found; a finding aborts.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    // The paths first: the set-up changes the current folder.
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        if (arg.startsWith(QLatin1Char('-')))
            continue;  // libFuzzer's options mean nothing here
        const QFileInfo info(arg);
        if (info.isDir()) {
            QStringList below;
            QDirIterator it(info.absoluteFilePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                below << it.next();
            below.sort();
            files << below;
        } else if (info.isFile()) {
            files << info.absoluteFilePath();
        }
    }
    LLVMFuzzerInitialize(&argc, &argv);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no input files\n");
        return 2;
    }
    for (const QString &path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 2;
        }
        const QByteArray bytes = f.readAll();
        std::fprintf(stderr, "Running: %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    }
    std::fprintf(stderr, "Executed %lld inputs\n", static_cast<long long>(files.size()));
    return 0;
}
