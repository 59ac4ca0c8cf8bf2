// The selective painter's masks as the session keeps them: the mask and
// composite image buffers with their records, the paint settings per mask
// and the effect record that the chain's selective painting renders. They
// stay while the painter's window is closed, follow the image through its
// turns and crops and go into projects. The painter's window edits them and
// keeps only its pictures of them.
#pragma once

#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>

#include <exception>
#include <functional>

#include "operators/painting/selective_paint.h"
#include "session/mask_buffers.h"
#include "session/mask_params.h"

class CMaskRecords : public QObject
{
    Q_OBJECT
public:
    // What an operation did to the masks.
    enum class Change {
        Created,     // made at a size (or kept at it)
        Cleared,     // every mask, image and paint setting gone
        Transformed, // mirrored, flipped or turned with the image
        Cropped,     // cut with the image
        Loaded,      // read from a project
        Dropped,     // gone after a crop or a project they could not follow (lastFault says why)
        Selected,    // another mask chosen to edit
        Effects,     // the effect record points at the masks as they are now
        Settings,    // a mask's own settings (on/off, intensity)
        PaintSettings // the paint settings of a mask
    };
    Q_ENUM(Change)

    explicit CMaskRecords(QObject *parent = nullptr);
    ~CMaskRecords() override;

    CSePa_MaskContainer &masks() { return m_Masks; }
    const CSePa_MaskContainer &masks() const { return m_Masks; }
    CSePa_ImageContainer &images() { return m_Images; }
    CSePa_PaintParams &paintParams() { return m_Params; }
    const CSePa_PaintParams &paintParams() const { return m_Params; }
    // The effect record the chain renders; the painter moves its area.
    SPEffectsParams &effects() { return m_Effects; }
    const SPEffectsParams &effects() const { return m_Effects; }
    // True when some mask takes part in the result.
    bool hasActiveMask() const;
    // Why the last Dropped came (null before and after other changes).
    std::exception_ptr lastFault() const { return m_lastFault; }

    // Creates the masks and the composite images at size (another size
    // releases them first); throws as the containers do, the images then
    // released. Emits Created.
    void create(const QSize &size);
    // Drops masks, images, paint settings and the effect record. Emits Cleared.
    void clear();
    // Selects the mask to edit. Emits Selected.
    void selectMask(const CSePa_MaskDescription &description);
    // Points the effect record at the masks as they are now; with resetArea
    // the whole image is recomputed. Every change of a buffer comes here, so
    // the record never keeps a pointer into a released buffer. Emits Effects.
    void prepareEffects(bool resetArea = true);

    // The brush's dab kinds.
    enum class Dab { Add, AddClip, Sub, SubClip, Smooth };
    // Paints one dab of the brush prepared last (MP_UI_CalcBrush) at (x, y)
    // into the selected mask, in place (level: the clipped kinds' limit);
    // area: what the views redraw. Emits maskEdited (Change_Painted) once;
    // false, emitting nothing, without a selected mask with pixels.
    bool paintDab(Dab kind, int x, int y, int level, const SSePa_BrushArea *area);
    // A mask's own settings; nothing for a description without a mask.
    // Each emits Settings.
    void setMaskActive(const CSePa_MaskDescription &description, bool on);
    void setMaskIntensity(const CSePa_MaskDescription &description, float relative);
    // Changes the paint settings of the description (an unknown one edits
    // the fallback, reset first). Emits PaintSettings.
    void editPaintParam(const CSePa_MaskDescription &description, const std::function<void(CSePa_PaintParam &)> &edit);

    // Geometric commands; each refreshes the effect record and emits
    // Transformed.
    void mirror();
    void flip();
    void rotateLeft();
    void rotateRight();
    // The rectangle relative to the image (0..1). Emits Cropped; false,
    // changing nothing and emitting nothing, for a rectangle outside the
    // masks or empty at their size (fault: the exception that refused it).
    bool crop(const QRectF &relative, std::exception_ptr *fault = nullptr);
    // The image has been cut to relative: the masks follow, or, when they cannot, they go (they would paint
    // beside what they were painted on) and Dropped says why.
    bool followCrop(const QRectF &relative);

    // The project's "SelectivePainter" folder in dataFolder (see
    // session/mask_project.h); writing changes nothing here.
    bool saveProject(const QString &dataFolder, QString *error = nullptr);
    // Reads the masks back (imageSize: the project's image). Emits Loaded,
    // or on a damaged folder Dropped with everything cleared.
    bool loadProject(const QString &dataFolder, const QSize &imageSize, QString *error = nullptr,
                     std::exception_ptr *fault = nullptr);

signals:
    // One per operation above.
    void masksChanged(CMaskRecords::Change change);
    // The masks' own edits (painting, paste, undo, invert, clear, load of a
    // picture, pick preview), as the container tells them; the operations
    // above come with masksChanged only.
    void maskEdited(CSePa_MaskContainer::EChange change, const SSePa_BrushArea *area);

private:
    CSePa_MaskContainer m_Masks;
    CSePa_ImageContainer m_Images;
    CSePa_PaintParams m_Params;
    SPEffectsParams m_Effects;
    std::exception_ptr m_lastFault;
    bool m_bOwnOperation = false;

    // While one of the operations above runs (nested ones keep it).
    struct OwnOperation
    {
        explicit OwnOperation(CMaskRecords *r) : records(r), was(r->m_bOwnOperation) { r->m_bOwnOperation = true; }
        ~OwnOperation() { records->m_bOwnOperation = was; }
        CMaskRecords *records;
        bool was;
    };

    void resetEffects();
    void fillEffects(bool resetArea = true);
    void transform(void (CSePa_MaskContainer::*masks)(int), void (CSePa_ImageContainer::*images)(int));
    void drop(std::exception_ptr fault);
};
