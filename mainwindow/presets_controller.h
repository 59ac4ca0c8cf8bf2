// The window's side of the presets dock's requests: a tile's thumbnail, and
// its preset made the live chain and run on the main image. The window's
// update slots hand over to it; it works with the parts it is given.
#pragma once

#include <QObject>

#include <functional>

class CPostProcessing;
class CPresetTileBase;
class CPresetsDockBase;
class CSession;
class QPixmap;

class CPresetsController : public QObject
{
    Q_OBJECT
public:
    struct SParts
    {
        CSession *session = nullptr;
        CPresetsDockBase *dock = nullptr;
        // The merged image the live chain runs on (null with 0 x 0: none).
        std::function<const quint16 *(int *width, int *height)> hdrImage;
        // Shows the live chain's result on the main image.
        std::function<void(const QPixmap &picture)> showResult;
    };
    CPresetsController(const SParts &parts, QObject *parent);

    // thumbnail: computes the tile's thumbnail (and the main image when the
    // preset has unapplied changes); otherwise makes the preset the live
    // chain and recomputes the main image when it was not the live one or
    // has unapplied changes; force: computed as if it had.
    void update(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail, bool force);

private:
    SParts m_parts;
    bool m_bRunning = false;
};
