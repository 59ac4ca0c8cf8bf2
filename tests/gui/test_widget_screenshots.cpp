// Renders every control of the widget library under the offscreen platform
// inside a themed window and writes one PNG per control to the test's
// temporary folder (or to $TV_SCREENSHOT_DIR when set, to keep them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QFileInfo>
#include <QTest>
#include <QVBoxLayout>

#include "gui/CButtonGroup.h"
#include "gui/CCheckBox.h"
#include "gui/CComboBox.h"
#include "gui/CPushButton.h"
#include "gui/CScrollArea.h"
#include "gui/CSlider.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRDockWidget.h"
#include "gui/HDRInfoDialog.h"
#include "gui/HDRMessageBox.h"
#include "gui/HDRPositionPicker.h"
#include "gui/HDRSlider.h"
#include "gui/QLineEditExt.h"
#include "gui/base_labels.h"
#include "gui/hide_capsules.h"
#include "gui/opacity_widgets.h"
#include "gui/section_frames.h"
#include "gui/spin_boxes.h"
#include "tests/common/test_env.h"
#include "tests/gui/gui_test_support.h"

namespace {

// What the main window's theme sheets give every window: colours of the
// scheme, the look of the global frame and of the plain controls.
const char *const kThemeSheet =
    "QWidget { background: #STYLE_BACKGROUND; color: #STYLE_TEXTCOLOR; }"
    "QFrame#GlobalFrame { color: #STYLE_TEXTCOLOR+1; font-weight: bold; background: qlineargradient(x1:0, y1:0, "
    "x2:0, y2:1, stop:0 #STYLE_BOXCOLOR+2, stop:1 #STYLE_BOXCOLOR); border: 1px solid #STYLE_BORDERCOLOR; "
    "border-radius: STYLE_BORDERRADIUS-1; }"
    "QPushButton { background: #STYLE_BACKGROUND+3; border: 1px solid #STYLE_BORDERCOLOR; padding: 4px; }"
    "QComboBox, QLineEdit, QSpinBox { background: #STYLE_BACKGROUND-2; border: 1px solid #STYLE_BORDERCOLOR; }"
    "QSlider::groove:horizontal { height: 4px; background: #STYLE_BACKGROUND+4; }"
    "QSlider::handle:horizontal { width: 10px; margin: -4px 0; background: #STYLE_MAINCOLOR+4; }"
    "QGroupBox { border: 1px solid #STYLE_BORDERCOLOR; }";

// A label of the image-label family that draws its theme frame.
class FramedLabel : public GUI::CBaseLabel
{
public:
    using GUI::CBaseLabel::CBaseLabel;

protected:
    // The fill comes first and the frame last, so the picture area cannot cover the border that is
    // read back at the end of the test.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(GetDrawRect(), QColor(0x80, 0x90, 0xA0));
        DrawBorder(&p);
    }
};

// Reaches the layout and the info panel of HDRInfoDialog from a derived class, as a real dialog
// does, so the base is rendered with some content.
class PanelDialog : public HDRInfoDialog
{
public:
    PanelDialog()
    {
        setWindowTitle("Optionen");
        // Index 0 puts the label ahead of whatever the base class has already placed in the
        // layout.
        m_pMainLayout->insertWidget(0, new QLabel("Einstellungen des Fensters", this));
        addInfoPanel();
    }
};

// The smallest usable dock: a label placed in the content area that the base provides, plus a help
// text.
class ShotDock : public HDRDockWidget
{
public:
    explicit ShotDock(const QString &title) : HDRDockWidget(title)
    {
        m_pContentLayout->addWidget(new QLabel("Inhalt des Docks", m_pContentWidget));
    }
    // The text is returned through the pointer, which must not be null.
    void getInfoText(QString *out) override { *out = "Hilfe"; }
};

// Tells whether nothing visible was drawn: every pixel is compared with the top left one, and the
// first difference ends the search. The image needs at least one pixel, because pixel(0, 0) is
// read unconditionally.
bool isUniform(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

TEST(WidgetScreenshots, EveryControlRendersStyled)
{
    GuiTest::FakeMainWindow mainWindow;
    GuiTest::TestIconTheme icons;
    const QByteArray keep = qgetenv("TV_SCREENSHOT_DIR");
    // An unset variable and an empty one are treated alike; both lead to a temporary folder.
    const QString folder = keep.isEmpty() ? TestEnv::makeTempDir("widget-screenshots") : QString::fromLocal8Bit(keep);
    // Needed for a folder given from outside, which may not exist yet; for an existing one it does
    // nothing.
    QDir().mkpath(folder);

    QWidget window;
    // The sheet has its placeholders replaced before it is set. Set on the parent, it cascades to
    // every control added below.
    window.setStyleSheet(GuiTest::replaceTags(QString::fromLatin1(kThemeSheet)));
    auto *grid = new QGridLayout(&window);
    std::vector<std::pair<QString, QWidget *>> controls;
    // Places controls three to a row. The cell comes from the size of the list before the new
    // entry is appended, so index 4 goes to row 1, column 1; appending first would shift the whole
    // grid. The name later becomes the file name, so it has to be unique.
    auto add = [&](const QString &name, QWidget *w) {
        grid->addWidget(w, int(controls.size()) / 3, int(controls.size()) % 3);
        controls.emplace_back(name, w);
    };

    auto *check = new GUI::CCheckBox(&window);
    check->setText("Markiert");
    check->SetColorMarking(true);
    check->SetColor(QColor(220, 120, 0));
    check->SetChecked(true, true);
    add("check_box", check);

    auto *button = new GUI::CPushButton("Gruppe", &window);
    button->SetColor(QColor(220, 40, 40));
    // Switches on the border in the button's own colour, which is read back from the image at the
    // end.
    button->ShowColorBorder(true);
    add("push_button", button);

    auto *menuButton = new GUI::CContextMenuPushButton(&window);
    menuButton->setText("Kontext");
    add("context_menu_button", menuButton);

    auto *combo = new GUI::CComboBox(&window);
    combo->addItems({"Linear", "Logarithmisch"});
    add("combo_box", combo);

    auto *edit = new GUI::QLineEditExt(&window);
    edit->setText("Mein Preset");
    add("line_edit", edit);

    auto *slider = new GUI::CSlider(&window, "Radius", "0", "100", "px", 0, 100, 40);
    slider->SetColorMarking(true);
    slider->SetNeutralValueRelative(0.5f);
    // 75 is away from the neutral value 50, so the handle is drawn with its mark, together with
    // the groove gradient set next.
    slider->SetValue(75, true);
    slider->SetGrooveGradient("stop:0 #000000, stop:1 #ffffff");
    slider->setMinimumWidth(220);
    add("slider", slider);

    auto *plainSlider = new GUI::CSlider(&window, "Deckkraft", "0 %", "100 %");
    // Works here because this slider was built without a spin box; with one the opacity would be
    // ignored.
    plainSlider->SetOpacity(0.4f);
    plainSlider->setMinimumWidth(220);
    add("slider_faded", plainSlider);

    auto *spin = new GUI::CSpinBoxExt(&window, 0, 10);
    spin->SetColorMarking(true);
    spin->SetValue(8, true);
    add("spin_box", spin);

    auto *hdr = new HDRSlider(&window, "Stärke", "wenig", "viel", "%", 0, 100, 5, 1, false,
                              "stop:0 #202020, stop:1 #e0e0e0", false);
    hdr->setValueSilently(62);
    hdr->setMinimumWidth(240);
    add("hdr_slider", hdr);

    auto *hdrCentred = new HDRSlider(&window, "Sättigung", "0", "100", true);
    hdrCentred->setValueSilently(30);
    hdrCentred->setMinimumWidth(240);
    add("hdr_slider_centred", hdrCentred);

    auto *section = new HDRCollapsible(&window);
    section->setTitle("Details");
    section->addWidget(new QLabel("Inhalt des Abschnitts", section));
    section->setChanged(true);
    add("collapsible", section);

    auto *local = new GUI::CLocalSectionFrame(&window);
    auto *localLayout = new QVBoxLayout(local);
    localLayout->addWidget(new QLabel("Lokaler Rahmen", local));
    add("local_frame", local);

    auto *global = new GUI::CGlobalSectionFrame(&window);
    auto *globalLayout = new QVBoxLayout(global);
    globalLayout->addWidget(new QLabel("Globaler Rahmen", global));
    add("global_frame", global);

    auto *scroll = new GUI::CScrollArea(&window, true);
    scroll->setWidget(new QLabel("Rollbereich\nmit Rand"));
    scroll->setMinimumSize(120, 60);
    add("scroll_area", scroll);

    auto *label = new FramedLabel(&window);
    label->SetBorderWidth(4);
    // The label has neither text nor picture to give it a size, so the layout needs a minimum to
    // leave room for frame and filling.
    label->setMinimumSize(80, 50);
    add("base_label", label);

    auto *opacityLabel = new GUI::COpacityLabel("Halb sichtbar", &window);
    // The field is written directly, without asking for a repaint; that is enough because the
    // window has not been shown yet.
    opacityLabel->m_fOpacity = 0.5f;
    add("opacity_label", opacityLabel);

    auto *opacityButton = new GUI::COpacityPushButton(&window);
    opacityButton->setText("Blass");
    opacityButton->m_fOpacity = 0.4f;
    add("opacity_button", opacityButton);

    auto *opacityGroup = new GUI::COpacityGroupBox(&window);
    opacityGroup->setTitle("Gruppe");
    opacityGroup->setMinimumSize(100, 50);
    add("opacity_group_box", opacityGroup);

    auto *capsule = new GUI::CPushButtonHideCapsule(&window);
    capsule->AddObject(new QPushButton("Erste"));
    capsule->AddObject(new QPushButton("Zweite"));
    capsule->ShowObject(1);
    add("push_button_capsule", capsule);

    auto *position = new HDRPositionPicker(HDRPositionPicker::kModePosition, "Mittelpunkt", &window, 0);
    position->setPoint(0.3f, 0.6f, 0);
    position->updatePreview();
    add("picker_position", position);

    auto *line = new HDRPositionPicker(HDRPositionPicker::kModeLine, "Horizont", &window, 0);
    // The last argument selects the end point: 0 is the first, 1 the second. The preview is
    // refreshed once, after both are set.
    line->setPoint(0.1f, 0.7f, 0);
    line->setPoint(0.9f, 0.4f, 1);
    line->updatePreview();
    add("picker_line", line);

    auto *curve = new HDRPositionPicker(HDRPositionPicker::kModeCurve, "Gradation", &window, 0);
    curve->setSplinePreset(0, 2);
    add("picker_curve", curve);

    auto *colour = new HDRPositionPicker(HDRPositionPicker::kModeColor, "Farbe", &window, 0);
    colour->setColorRGB(230, 120, 20);
    colour->updatePreview();
    add("picker_colour", colour);

    // Shown after the last control is in the grid, so the layout settles once and each image has
    // its final size.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const auto &[name, widget] : controls) {
        const QImage image = widget->grab().toImage();
        // Must stop the test: isUniform() below reads the first pixel.
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_FALSE(isUniform(image)) << name.toStdString();
        const QString path = folder + "/" + name + ".png";
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        // A separate look at the disk, so that an empty file does not pass as a screenshot.
        EXPECT_TRUE(QFileInfo(path).size() > 0);
    }
    const QImage whole = window.grab().toImage();
    EXPECT_TRUE(whole.save(folder + "/all_controls.png", "PNG"));

    // The theme reached the controls: the local frame's border and the
    // image label's frame are in the scheme's border colour, the button's
    // border in its marking colour.
    const QImage frame = local->grab().toImage();
    // Half way down the left edge, the pixel is clear of the corners, which a rounded border would
    // leave partly uncovered.
    EXPECT_EQ(frame.pixelColor(0, frame.height() / 2), QColor(0x6a, 0x1a, 0x1a));
    const QImage framed = label->grab().toImage();
    // The frame of the image label reaches into the corner, so the very first pixel can be used.
    // The filling is a blue grey, so a missing frame would be noticed.
    EXPECT_EQ(framed.pixelColor(0, 0), QColor(0x6a, 0x1a, 0x1a));
    const QImage marked = button->grab().toImage();
    EXPECT_EQ(marked.pixelColor(0, marked.height() / 2), QColor(220, 40, 40));

    // The dialog and dock bases, each in its own themed window.
    const QString theme = GuiTest::replaceTags(QString::fromLatin1(kThemeSheet));
    // These are windows of their own and not children of the grid window, so its sheet does not
    // reach them and each gets the theme itself. The ASSERT leaves just this lambda, so the
    // remaining windows are still tried.
    auto shoot = [&](const QString &name, QWidget *w) {
        w->setStyleSheet(theme);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << name.toStdString();
        const QImage image = w->grab().toImage();
        EXPECT_FALSE(isUniform(image)) << name.toStdString();
        EXPECT_TRUE(image.save(folder + "/" + name + ".png", "PNG"));
        // Hides the window again so that the next one is shown without it.
        w->hide();
    };
    // Set before the dialog is created, because the PanelDialog constructor already adds the info
    // panel.
    mainWindow.showInfoChecked = true;
    PanelDialog info;
    shoot("info_dialog", &info);
    HDRMessageBox box(nullptr, QMessageBox::Question, "Preset löschen", "Soll das Preset gelöscht werden?", "Ja",
                      "Nein");
    shoot("message_box", &box);
    ShotDock dock("Histogramm");
    dock.setActive(true);
    shoot("dock_widget", &dock);
    // The temporary folder is chosen at run time, so its path is printed to make the images easy
    // to find.
    std::cout << "Widget screenshots in " << folder.toStdString() << std::endl;
}

} // namespace
