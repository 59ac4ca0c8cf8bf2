// The yes/no question asked before destructive or far-reaching actions,
// which the user may switch off in the options.
#pragma once

#include <QString>

class QWidget;

namespace GUI {

// True means go ahead. ask false: true at once. A suppressible query is
// answered yes without asking while the options say not to show queries.
bool SecurityQuery(QWidget *parent, const QString &title, const QString &text, const QString &yesCaption,
                   const QString &noCaption, bool ask, bool suppressible);

} // namespace GUI
