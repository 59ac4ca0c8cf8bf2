// The one way the program opens a web or file link outside itself: the
// desktop's opener (xdg-open). Tests put their own opener in its place.
#pragma once

#include <QUrl>

#include <functional>

namespace Helper {

// Hands the link to the installed opener; true when it was handed on.
bool OpenUrl(const QUrl &url);
// Replaces the opener; an empty function restores xdg-open. GUI thread.
void SetUrlOpener(std::function<bool(const QUrl &)> opener);

} // namespace Helper
