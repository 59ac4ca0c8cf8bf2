// Camera description, camera name and result file name of an exposure series.
#include "exposure/series_names.h"

#include <algorithm>

#include "exposure/CExposure.h"
#include "exposure/exposure_utils.h"

namespace {

const int kMaxModelLength = 25;
const int kMaxMakeLength = 20;

// Appends one exposure's description to the text built so far; the capitalised
// maker names are rewritten over the whole text.
void appendCameraInfo(QString &result, QString make, QString model, int iso, bool withIso)
{
    // The steps depend on their order: the make is first brought to the list's spelling, then
    // dropped if redundant, and only then are both texts cut to length.
    const QStringList &makers = CameraMakerNames();
    model = model.trimmed();
    make = make.trimmed();
    // Tried in order against the make as it stands, so a later match wins and
    // a make that became "Sony" no longer contains "Sony Ericsson".
    for (const QString &maker : makers)
        if (make.contains(maker, Qt::CaseInsensitive))
            make = maker;
    // A model that already names a maker makes the make superfluous: "Canon" with "Canon EOS 5D"
    // gives "Canon EOS 5D", not the maker twice.
    for (const QString &maker : makers)
        if (model.contains(maker, Qt::CaseInsensitive))
            make.clear();
    model = model.left(kMaxModelLength);
    make = make.left(kMaxMakeLength);
    if (make.length() > 1)
        result += make + QLatin1Char(' ');
    // The ISO value hangs on the model: without a model of at least two characters it is left out
    // too.
    if (model.length() > 1) {
        result += model;
        if (withIso && iso > 0)
            result += QStringLiteral(" - ISO ") + QString::number(iso);
    }
    // Catches capitals that came in with the model, which was not rewritten above: "NIKON D750"
    // becomes "Nikon D750".
    for (const QString &maker : makers) {
        const QString upper = maker.toUpper();
        if (result.contains(upper, Qt::CaseSensitive))
            result.replace(upper, maker, Qt::CaseSensitive);
    }
}

} // namespace

// The order matters to appendCameraInfo, which lets later matches win. The list is built on the
// first call and lives until the program ends, so callers may keep the reference.
const QStringList &CameraMakerNames()
{
    static const QStringList names = {
        QStringLiteral("Canon"),          QStringLiteral("Fujifilm"),      QStringLiteral("Leica"),
        QStringLiteral("Nikon"),          QStringLiteral("Olympus"),       QStringLiteral("Panasonic"),
        QStringLiteral("Pentax"),         QStringLiteral("Ricoh"),         QStringLiteral("Samsung"),
        QStringLiteral("Sigma"),          QStringLiteral("Sony"),          QStringLiteral("Apple"),
        QStringLiteral("Asus"),           QStringLiteral("BenQ"),          QStringLiteral("Casio"),
        QStringLiteral("Epson"),          QStringLiteral("Hewlett Packard"), QStringLiteral("HTC"),
        QStringLiteral("JVC"),            QStringLiteral("Kodak"),         QStringLiteral("Konica"),
        QStringLiteral("Kyocera"),        QStringLiteral("LG Electronics"), QStringLiteral("Maxell"),
        QStringLiteral("Medion"),         QStringLiteral("Minolta"),       QStringLiteral("Motorola"),
        QStringLiteral("Sanyo"),          QStringLiteral("Sony Ericsson"), QStringLiteral("Toshiba"),
    };
    return names;
}

QString CameraInfoText(const QString &make, const QString &model, int iso, bool withIso)
{
    QString result;
    appendCameraInfo(result, make, model, iso, withIso);
    return result;
}

// Uses only exposures marked as master. If there is none, the text stays empty and
// CameraNameFromInfo turns it into "Unknown".
QString CameraInfoOfExposures(const QVector<CExposure *> &exposures, bool withIso)
{
    QString result;
    for (const CExposure *exposure : exposures)
        if (exposure && exposure->m_bMaster)
            appendCameraInfo(result, exposure->m_sMake, exposure->m_sModel, exposure->m_iIso, withIso);
    return result;
}

// The file name form replaces each character outside the permitted set with an underscore, so
// "DMC/GX8" becomes "DMC_GX8"; otherwise the text is returned unchanged.
QString CameraNameFromInfo(const QString &info, bool fileNameSafe)
{
    if (info.isEmpty())
        return QStringLiteral("Unknown");
    if (!fileNameSafe)
        return info;
    static const QString safe =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ ");
    QString text = info;
    for (QChar &c : text)
        if (!safe.contains(c))
            c = QLatin1Char('_');
    // Spaces are permitted characters, so those at the ends have to be removed separately.
    return text.trimmed();
}

QString CameraNameOfExposures(const QVector<CExposure *> &exposures, bool fileNameSafe)
{
    return CameraNameFromInfo(CameraInfoOfExposures(exposures, true), fileNameSafe);
}

// Joins the sorted names, with the shared beginning kept only in the first: IMG_0012, IMG_0013 and
// IMG_0014 give "IMG_0012_3_4". The list is taken by value, so sorting and cutting leave the
// caller's names alone.
QString ResultFileNameFromNames(QStringList names, bool descending, int maxLength)
{
    if (names.isEmpty())
        return QString();
    // Descending order swaps the arguments instead of negating the result, since a negated
    // comparison would call equal names less than each other, which the sort does not allow.
    if (descending)
        std::stable_sort(names.begin(), names.end(),
                         [](const QString &a, const QString &b) { return LessCaseInsensitive(b, a); });
    else
        std::stable_sort(names.begin(), names.end(), LessCaseInsensitive);

    // Bounds the prefix search, so that at(prefix) stays inside every name.
    int shortest = names.first().length();
    for (const QString &name : names)
        shortest = std::min(shortest, int(name.length()));
    int prefix = 0;
    while (prefix < shortest) {
        const QChar c = names.first().at(prefix);
        bool shared = true;
        for (const QString &name : names)
            if (name.at(prefix) != c) {
                shared = false;
                break;
            }
        if (!shared)
            break;
        ++prefix;
    }
    // Starts at 1 because the first name stays whole. A name that equals the prefix becomes empty
    // but keeps its underscore: DSC10 before DSC1 gives "DSC10_".
    for (int i = 1; i < names.size(); ++i)
        names[i].remove(0, prefix);

    QString result = names.first();
    for (int i = 1; i < names.size(); ++i)
        result += QLatin1Char('_') + names[i];
    // Too long a text is rebuilt from the first, second and last name. IMG_0012 to IMG_0016 with a
    // limit of 15 give "IMG_0012_3_4_5_6", 16 characters, which shrinks to "IMG_0012_3___6".
    if (result.length() > maxLength) {
        result = names.first();
        if (names.size() >= 2)
            result += QLatin1Char('_') + names[1];
        if (names.size() >= 3)
            result += QStringLiteral("___") + names.last();
    }
    return result;
}

QString ResultFileNameOfExposures(const QVector<CExposure *> &exposures, const QString &importApplication,
                                  int maxLength)
{
    QStringList names;
    for (const CExposure *exposure : exposures) {
        if (!exposure || exposure->m_bSynthetic)
            continue;
        const QString fileName = exposure->GetFileName();
        // Only the part after the last dot is cut: "a.b.tif" becomes "a.b", and a name without a
        // dot stays whole.
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        names.append(dot >= 0 ? fileName.left(dot) : fileName);
    }
    // Names from Lightroom are sorted in descending order, so the highest one leads the result.
    return ResultFileNameFromNames(names, importApplication == QStringLiteral("Lightroom"), maxLength);
}
