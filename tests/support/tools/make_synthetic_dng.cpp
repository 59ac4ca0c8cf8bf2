// make_synthetic_dng photo out.dng: writes a DNG whose mosaic holds the
// photograph (8-bit values times 257, linear), with the photo as preview.
#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

#include "tests/support/synthetic_dng.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_synthetic_dng photo.jpg out.dng\n");
        return 2;
    }
    const QByteArray dng = SyntheticDngFromPhoto(args.at(1));
    if (dng.isEmpty()) {
        std::fprintf(stderr, "make_synthetic_dng: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QSaveFile file(args.at(2));
    if (!file.open(QIODevice::WriteOnly) || file.write(dng) != dng.size() || !file.commit()) {
        std::fprintf(stderr, "make_synthetic_dng: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
