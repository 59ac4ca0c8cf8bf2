// Links in the program's text views (about box, welcome page, reports): they
// go to the desktop's opener, and only web and mail links do, never a page's
// "file:" or program links.
#pragma once

#include <QUrl>

class QTextBrowser;

namespace GUI {

// True for http, https and mailto links.
bool IsOutsideLink(const QUrl &url);
// Lets the view hand its outside links to Helper::OpenUrl; every other link
// (files, relative links, other schemes) opens nothing.
void OpenOutsideLinks(QTextBrowser *view);

} // namespace GUI
