// The operator parameter picker (bodies still being filled in).
#include "gui/HDRPositionPicker.h"

#include <QMouseEvent>
#include <QSpinBox>

#include <cstring>

HDRPositionPickerLabel::HDRPositionPickerLabel(QWidget *parent) : QLabel(parent) { setMouseTracking(true); }
void HDRPositionPickerLabel::mousePressEvent(QMouseEvent *event) { QLabel::mousePressEvent(event); }
void HDRPositionPickerLabel::mouseReleaseEvent(QMouseEvent *event) { QLabel::mouseReleaseEvent(event); }
void HDRPositionPickerLabel::mouseMoveEvent(QMouseEvent *event) { QLabel::mouseMoveEvent(event); }
void HDRPositionPickerLabel::relativePosition(const QMouseEvent *, f32 *x, f32 *y) const { *x = *y = 0; }

HDRPositionPicker::HDRPositionPicker(int mode, const QString &, QWidget *parent, int)
    : QWidget(parent)
{
    m_iMode = mode;
}
HDRPositionPicker::~HDRPositionPicker() = default;
void HDRPositionPicker::setMode(int mode) { m_iMode = mode; }
void HDRPositionPicker::setDefaultPoint(f32 x, f32 y, int index)
{
    if (index >= 0 && index < kPoints) {
        m_defaults[2 * index] = x;
        m_defaults[2 * index + 1] = y;
    }
}
void HDRPositionPicker::setPositionType(int type) { m_iPositionType = type; }
void HDRPositionPicker::setSplineChannel(int channel) { m_iCurveChannel = channel; }
void HDRPositionPicker::setSplinePreset(int family, int entry)
{
    m_iCurveFamily = family;
    m_iCurveDefaultPreset = entry;
}
void HDRPositionPicker::setDefaultColor(f32, f32, f32) {}
void HDRPositionPicker::setDefaultColorRGB(int, int, int) {}
void HDRPositionPicker::resetToDefaults(bool) { std::memcpy(m_values, m_defaults, sizeof m_values); }
void HDRPositionPicker::setPoint(f32 x, f32 y, int index)
{
    if (index >= 0 && index < kPoints) {
        px(index) = x;
        py(index) = y;
    }
}
void HDRPositionPicker::movePoint(f32 x, f32 y, int index) { setPoint(x, y, index); }
void HDRPositionPicker::setColor(f32, f32, f32) {}
void HDRPositionPicker::setColorRGB(int, int, int) {}
void HDRPositionPicker::updatePreview() {}
void HDRPositionPicker::selectMatchingSplinePreset() {}
void HDRPositionPicker::getValues(void *dst) const { std::memcpy(dst, m_values, kBlockBytes); }
void HDRPositionPicker::getDefaultValues(void *dst) const { std::memcpy(dst, m_defaults, kBlockBytes); }
void HDRPositionPicker::getGeometryShape(f32 *, f32 *, f32 *, f32 *, f32 *, f32 *, f32 *, f32 *, int) const {}
void HDRPositionPicker::setGeometryShape(f32, f32, f32, f32, f32, f32, f32, f32, int) {}
void HDRPositionPicker::emitValueUpdated() { emit valueUpdated(); }
void HDRPositionPicker::adaptToImage() {}
void HDRPositionPicker::constrainPoint(f32 *, f32 *, int) const {}
void HDRPositionPicker::colorToWheelPosition(int, int, int, f32 *x, f32 *y) { *x = *y = 0.5f; }
void HDRPositionPicker::wheelPositionToColor(f32, f32, int *r, int *g, int *b) { *r = *g = *b = 0; }
void HDRPositionPicker::saveSplineFile(const QString &) {}
void HDRPositionPicker::loadSplineFile(const QString &) {}
QSpinBox *HDRPositionPicker::spinBox(int index) const { return index >= 0 && index < 3 ? m_pSpinBoxes[index] : nullptr; }
QLabel *HDRPositionPicker::spinLabel(int index) const { return index >= 0 && index < 3 ? m_pLabels[index] : nullptr; }
void HDRPositionPicker::OnGlobalStateBegin() {}
void HDRPositionPicker::OnGlobalStateEnd() {}
bool HDRPositionPicker::GlobalEventFilter(QObject *watched, QEvent *event) { return eventFilter(watched, event); }
bool HDRPositionPicker::eventFilter(QObject *, QEvent *) { return true; }
void HDRPositionPicker::spinboxEditingFinished() {}
void HDRPositionPicker::comboBoxIndexChanged(int) {}
void HDRPositionPicker::mouseMove(f32, f32) {}
void HDRPositionPicker::mouseDrag(f32, f32) {}
void HDRPositionPicker::mousePress(f32, f32) {}
void HDRPositionPicker::mouseRelease(f32, f32) {}
void HDRPositionPicker::pipetteButtonClicked() {}
void HDRPositionPicker::OnPositionButtonClicked() {}
void HDRPositionPicker::toClipboardButtonClicked() {}
void HDRPositionPicker::fromClipboardButtonClicked() {}
void HDRPositionPicker::saveButtonClicked() {}
void HDRPositionPicker::loadButtonClicked() {}
void HDRPositionPicker::showEvent(QShowEvent *event) { QWidget::showEvent(event); }
void HDRPositionPicker::hoverTest(f32, f32) {}
void HDRPositionPicker::setPresetCombosToCustom() {}
void HDRPositionPicker::startPick(QPushButton *, bool *) {}
