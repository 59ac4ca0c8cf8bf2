// The two frames that group controls under the theme's frame styles,
// recognised by their object names "LocalFrame" and "GlobalFrame".
#pragma once

#include <QFrame>

namespace GUI {

// A sunken panel whose border colour follows the current theme at each show.
class CLocalSectionFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CLocalSectionFrame(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

// Its look comes entirely from the theme style sheets' rule for its name.
class CGlobalSectionFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CGlobalSectionFrame(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace GUI
