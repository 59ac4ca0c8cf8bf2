// Texts shown to the user (memory sizes, elided names, translated word lists)
// and file helpers (recursive copy, the user's folders).
#pragma once

#include <QString>

#include <cstdint>

class QFont;

namespace GUI {

// "1.5 MB", "1000 MB", "2 GB": mebibytes below 1000, else gibibytes, one
// decimal, general number format.
QString FormatMemorySize(uint32_t bytes);

// The first count/2 characters, the filler and the last count - count/2;
// the whole text when it has at most count characters; empty for count < 2.
QString ElideMiddle(const QString &text, const QString &filler, int count);

// The longest ElideMiddle of text that fits width pixels less two average
// characters of font; empty when nothing fits.
QString ElideToWidth(const QString &text, const QString &filler, const QFont &font, int width);

// Splits text at separator (empty parts kept), translates each part in
// context and joins them with joiner. Empty when context, text or separator
// is empty.
QString TranslateList(const QString &context, const QString &text, const QString &separator, const QString &joiner);

} // namespace GUI

namespace Helper {

// Copies a file, or a folder with everything below it, to target. A file is
// replaced only with overwrite set (and then atomically: a failed copy keeps
// the old file); an existing target without overwrite counts as done. With
// createParents the target's missing parent folders are made. Stops at the
// first failure, keeping what was copied. Refuses to copy a folder into
// itself and does not follow a link back into a folder being copied.
bool CopyRecursively(const QString &source, const QString &target, bool overwrite, bool createParents);

// The user's application-data folder: the home folder here. Empty when the
// home folder is unknown.
QString GetAppDataFolder();

// The per-user settings folder "Tavorin Vantix 1" in the home folder, ending
// in "/". Not created here.
QString GetPerUserFolder();

} // namespace Helper
