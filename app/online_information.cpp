// The window-free parts of the update check.
#include "app/online_information.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QSettings>
#include <QStringDecoder>
#include <QUrl>

namespace OnlineInformation {

namespace {

// With this limit the largest major adds just under 10^17 in VersionNumber, far inside 64 bits.
constexpr qint64 kLargestPart = 999999999;

// The value is read as text and parsed here, so that a missing key, a word or a number too long
// for 64 bits all end as 0.
qint64 versionPart(const QSettings &file, const QString &key)
{
    bool ok = false;
    const qint64 value = file.value(key).toString().trimmed().toLongLong(&ok);
    return ok && value >= 0 && value <= kLargestPart ? value : 0;
}

bool isLoopbackHost(const QString &host)
{
    // The name needs its own test: QHostAddress parses numeric addresses and looks up no names.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

// Numbers compare in version order while minor stays below 1000 and build below 100000. Example:
// 1.12.2741 gives 100000000 + 1200000 + 2741 = 101202741.
qint64 VersionNumber(qint64 major, qint64 minor, qint64 build)
{
    return major * 100000000LL + minor * 100000LL + build;
}

QString CheckedDownloadBase(const QString &address, QString *why)
{
    const auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return QString();
    };
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return refuse(QStringLiteral("no download server set"));
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return refuse(QStringLiteral("not a web address"));
    // A file name appended to a query or fragment would become part of it instead of extending the
    // path.
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return refuse(QStringLiteral("a base address carries no query, fragment or user name"));
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return refuse(QStringLiteral("only https is allowed (plain http only to this machine)"));
    QString base = url.toString(QUrl::FullyEncoded);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // Clears a reason left in the caller's string by an earlier refusal.
    if (why)
        why->clear();
    return base;
}

QString ReplyText(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call. Decoding happens on conversion to QString, so hasError() must be asked
    // after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Latin-1 has a character for each byte value, so this fallback cannot fail.
    return QString::fromLatin1(bytes);
}

// Bytes above 0x7F are hashed as two: 0xE4 goes in as C3 A4. The result equals a plain MD5 of the
// bytes for pure ASCII pages.
QString WelcomePageHash(const QByteArray &page)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QString::fromLatin1(page).toUtf8(), QCryptographicHash::Md5).toHex());
}

SPublishedVersion ReadPublishedVersion(const QString &iniPath, const QString &prefix, const QString &locale)
{
    SPublishedVersion version;
    const QSettings file(iniPath, QSettings::IniFormat);
    version.major = versionPart(file, prefix + QStringLiteral("_major"));
    version.minor = versionPart(file, prefix + QStringLiteral("_minor"));
    version.build = versionPart(file, prefix + QStringLiteral("_build"));
    version.downloadPage = file.value(prefix + QStringLiteral("_win_url")).toString().trimmed();
    QString newsKey = QStringLiteral("_en_GB");
    if (locale == QLatin1String("de_DE"))
        newsKey = QStringLiteral("_de_DE");
    else if (locale == QLatin1String("fr_FR"))
        newsKey = QStringLiteral("_fr_FR");
    // A value with commas comes back as a list; the news is one text.
    const QVariant news = file.value(prefix + newsKey);
    // QSettings splits "a,b" into two entries; joining them gives "a, b".
    version.news = news.typeId() == QMetaType::QStringList ? news.toStringList().join(QStringLiteral(", "))
                                                          : news.toString();
    return version;
}

QString VersionLabel(const SPublishedVersion &version)
{
    // The widths are minimums: minor 5 prints as "05", while 123 prints in full.
    return QString::asprintf(" V%lld.%02lld.%05lld", static_cast<long long>(version.major),
                             static_cast<long long>(version.minor), static_cast<long long>(version.build));
}

bool IsWebLink(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace OnlineInformation
