// A scroll area with an optional border in the theme's border colour.
#pragma once

#include <QScrollArea>

namespace GUI {

class CScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    // The border style is applied once, here; without it no style is set.
    explicit CScrollArea(QWidget *parent = nullptr, bool border = false);
};

} // namespace GUI
