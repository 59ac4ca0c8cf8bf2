// Links in the program's text views (about box, welcome page, reports): they
// go to the desktop's opener, and only web and mail links do, never a page's
// "file:" or program links.
#pragma once

#include <QUrl>

class QLabel;
class QTextBrowser;

namespace GUI {

// True for http and https links to a host, and mailto links.
bool IsOutsideLink(const QUrl &url);
// Lets the view hand its outside links to Helper::OpenUrl; every other link
// (files, relative links, other schemes) opens nothing.
void OpenOutsideLinks(QTextBrowser *view);
// The same for a label (a message box's text), which would otherwise hand
// every link to the desktop itself when it opens external links.
void OpenOutsideLinks(QLabel *label);

} // namespace GUI
