// The shipped operator catalogues are the ones meant: their bytes, in the
// source tree and compiled into the program, match the checked-in hashes.
// Every control of every operator is typed in these files, and the kernel
// declarations' control rows are generated from them, so an edit changes what
// the operators read.
//
// Changing an operator on purpose: edit the catalogue, run the kernel sweep and
// the output-hash tests, bring the translations up to date
// (scripts/update-translations), then write the new hashes from the
// repository root:
//     sha256sum resources/operators/PPOperators.xml resources/operators/HDROperators.xml \
//         > tests/resources/operator_catalogues.sha256
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// "<sha256>  <path>" lines as sha256sum writes them.
std::map<std::string, std::string> checkedInHashes()
{
    std::map<std::string, std::string> hashes;
    std::ifstream in(std::string(TV_SOURCE_DIR) + "/tests/resources/operator_catalogues.sha256");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string hash, path;
        if (words >> hash >> path)
            hashes[path] = hash;
    }
    return hashes;
}

std::string sha256Of(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "cannot open " + path.toStdString();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
}

} // namespace

TEST(OperatorCatalogues, BytesMatchTheCheckedInHashes)
{
    const std::map<std::string, std::string> hashes = checkedInHashes();
    ASSERT_EQ(hashes.size(), 2u) << "tests/resources/operator_catalogues.sha256 is unreadable";
    for (const auto &[path, hash] : hashes) {
        SCOPED_TRACE(path);
        const QString name = QString::fromStdString(path).section(QLatin1Char('/'), -1);
        EXPECT_EQ(sha256Of(QStringLiteral(TV_SOURCE_DIR "/") + QString::fromStdString(path)), hash)
            << "the catalogue in the source tree was changed: see the head of this test";
        EXPECT_EQ(sha256Of(QStringLiteral(":/operators/") + name), hash)
            << "the catalogue compiled into the program is another one";
    }
}
