// The pieces of the start-up update check that need no window: where the
// download server may be, how a downloaded text is decoded, how a published
// version is read from the kept version file and compared with our own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace OnlineInformation {

// This build as one number: major * 100,000,000 + minor * 100,000 + build.
constexpr qint64 kOwnVersionNumber = 101202741;

// 64 bits: a major of 22 is already past the range of an int.
qint64 VersionNumber(qint64 major, qint64 minor, qint64 build);

// The base address the downloads may go to, ending with "/"; empty when
// address is empty or not allowed (only https, or plain http to this
// machine's loopback address). why says what was wrong.
QString CheckedDownloadBase(const QString &address, QString *why = nullptr);

// A downloaded text: UTF-8 when the bytes are valid UTF-8, else Latin-1.
QString ReplyText(const QByteArray &bytes);

// MD5 of the page's bytes read as Latin-1 and encoded as UTF-8, in lower-case
// hexadecimal digits.
QString WelcomePageHash(const QByteArray &page);

struct SPublishedVersion
{
    // Each part is 0 when its key is missing, not a number or out of range
    // (negative or above 999,999,999).
    qint64 major = 0, minor = 0, build = 0;
    QString downloadPage;
    // The news text (HTML) for the locale; empty when none.
    QString news;
    qint64 number() const { return VersionNumber(major, minor, build); }
};

// Reads the kept version file; prefix is the program's name and edition
// joined by one blank, locale picks the news key ("de_DE", "fr_FR", else
// "en_GB").
SPublishedVersion ReadPublishedVersion(const QString &iniPath, const QString &prefix, const QString &locale);

// " V1.12.02742" for a version.
QString VersionLabel(const SPublishedVersion &version);

// True for an http or https address with a host: the only links of the
// update and news texts that open.
bool IsWebLink(const QString &address);

} // namespace OnlineInformation
