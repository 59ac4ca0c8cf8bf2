// Reading the shipped translation files and telling text keys from wordings:
// what the translation tests share.
#pragma once

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace InterfaceTexts {

struct SMessage
{
    QString context;
    QString source;
    bool numerus = false;
    QString type;              // the translation's type attribute ("unfinished", "vanished", ...)
    QStringList translations;  // one text, or the plural forms
};

inline QString tsPath(const QString &locale)
{
    return QStringLiteral(TV_SOURCE_DIR "/resources/translations/vodavizad_") + locale + QStringLiteral(".ts");
}

// The messages of a .ts file in file order; empty when it cannot be read.
inline std::vector<SMessage> readTs(const QString &path)
{
    std::vector<SMessage> messages;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&f);
    QString context;
    SMessage current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages.push_back(current);
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            current = SMessage();
            current.context = context;
            current.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!current.numerus)
                current.translations << xml.readElementText();
        } else if (name == QLatin1String("numerusform")) {
            current.translations << xml.readElementText();
        }
    }
    return messages;
}

// "%1".."%9" and "%n" (with an optional L), as a sorted list with repeats.
inline QStringList placeholders(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("%L?([1-9]|n)"));
    QStringList found;
    auto it = re.globalMatch(text);
    while (it.hasNext())
        found << QStringLiteral("%") + it.next().captured(1);
    found.sort();
    found.removeDuplicates();
    return found;
}

// A source text that is a key rather than a wording: a word with a lower-case
// letter directly before a capital (two words without a blank), an
// underscore or a bracket, a marker word, or one of the "tooltip"-style
// prefixes. Product names written that way are wordings.
inline bool isKeyLike(const QString &source)
{
    static const QRegularExpression joined(QStringLiteral("[a-zäöü][A-ZÄÖÜ]"));
    static const QRegularExpression marker(
        QStringLiteral("\\b(Button|Title|Header|Ostrel|OSTREL|ostrel|Vantix|Groupbox|Messagebox|Tooltip|tooltip)\\b"));
    static const QStringList wordings = {QStringLiteral("OpenCL"), QStringLiteral("OpenEXR")};
    if (source.contains(QLatin1Char('_')) || source.contains(QLatin1Char('[')))
        return true;
    if (source.contains(marker))
        return true;
    QString rest = source;
    for (const QString &w : wordings)
        rest.replace(w, QStringLiteral(" "));
    return rest.contains(joined);
}

// The visible form of a text: tags and entities gone, blanks trimmed.
inline QString plain(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString s = text;
    s.replace(QStringLiteral("<br>"), QStringLiteral(" "), Qt::CaseInsensitive);
    s.remove(tag);
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s.trimmed();
}

}  // namespace InterfaceTexts
