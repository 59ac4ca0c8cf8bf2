// The list of supported RAW cameras and its web page.
#include "raw/HDRRawformatWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

#include "gui/CComboBox.h"
#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/text_file_utils.h"
#include "gui/text_widths.h"
#include "platform/atomic_file.h"
#include "platform/url_opener.h"
#include "raw/raw_camera_list.h"

// Shows the supported RAW camera models grouped by producer, and writes the same HTML to disk for
// the web browser. The constructor fixes the browser size, splits the model list into producers
// and builds the controls, but leaves the text empty. Showing the window or changing the producer
// filter runs updateText(), which rebuilds m_sText and hands it to the text browser.
// browserClicked() saves that same string, so the exported page carries the current filter and
// needs updateText() to have run first.
HDRRawformatWindow::HDRRawformatWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Rawformat Window Title"));

    // Stands in when Qt reports no primary screen. The size is worked out once here, so the text
    // browser keeps it even if the window is later moved to another screen.
    QRect screen(0, 0, 1920, 1080);
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->geometry();
    const QSize browser = BrowserSizeForScreen(screen);
    m_iBrowserWidth = browser.width();
    m_iBrowserHeight = browser.height();

    fillCameraList();

    auto *column = new QVBoxLayout();
    m_pMainLayout->addLayout(column);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *producerRow = new QHBoxLayout();
    producerRow->setAlignment(Qt::AlignCenter);
    column->addLayout(producerRow);
    m_pProducerLabel = new QLabel(tr("Hersteller:"), this);
    m_pProducerComboBox = new GUI::CComboBox(this);
    m_pProducerComboBox->setFixedWidth(200);
    m_pProducerComboBox->setToolTip(GUI::ToolTipText(tr("Tooltip Hersteller wählen")));
    m_pProducerComboBox->addItem(QIcon(), tr("alle Hersteller"));
    // The separator takes index 1, so producer i sits at index i + 2. updateText() relies on this
    // offset.
    m_pProducerComboBox->insertSeparator(1);
    for (const QString &producer : m_lstProducers)
        m_pProducerComboBox->addItem(QIcon(), producer);
    m_pProducerComboBox->setMaxVisibleItems(30);
    // Connected only after the items are in: adding the first one moves the index from -1 to 0,
    // and the signal would reach updateText() while m_pTextBrowser is still null.
    connect(m_pProducerComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRRawformatWindow::producerSelected);
    producerRow->addWidget(m_pProducerLabel);
    producerRow->addWidget(m_pProducerComboBox);

    m_pTextBrowser = new QTextBrowser(this);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setFixedSize(m_iBrowserWidth, m_iBrowserHeight);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    column->addWidget(m_pTextBrowser);

    auto *buttonRow = new QHBoxLayout();
    column->addLayout(buttonRow);
    m_pBrowserButton = new QPushButton(tr("im Browser öffnen"), this);
    GUI::SetSizeForText(m_pBrowserButton, 126, 34);
    m_pBrowserButton->setToolTip(GUI::ToolTipText(tr("Tooltip Rawformat im Browser öffnen")));
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRRawformatWindow::browserClicked);
    buttonRow->addWidget(m_pBrowserButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(126, 34);
    m_pCloseButton->setToolTip(GUI::ToolTipText(tr("Rawformat Window verlassen")));
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRRawformatWindow::confirmClicked);
    buttonRow->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
}

HDRRawformatWindow::~HDRRawformatWindow() = default;

QSize HDRRawformatWindow::BrowserSizeForScreen(const QRect &screen)
{
    // QRect::right() is left + width - 1, hence the + 1 here and for the height.
    const int screenWidth = screen.right() - screen.left() + 1;
    const int screenHeight = screen.bottom() - screen.top() + 1;
    // The factor is kept in single precision: 0.7f and its successors lie
    // just below their decimal values, so the products fall short of whole
    // numbers (1920 gives 1343, not 1344).
    float factor = 0.7f;
    int width = 0;
    int height = 0;
    // Lowers the factor until half the width is less than the screen height. For 3840 x 1080 the
    // heights 1343, 1247 and 1151 are too large, and the fourth factor, about 0.55, gives 2111 x
    // 1055. The test on the next factor ends the loop even when no size fits; the last one tried
    // is then returned.
    for (;;) {
        const double w = screenWidth * double(factor);
        width = int(w);
        height = int(w * 0.5);
        const float next = float(double(factor) - 0.05);
        if (height < screenHeight || next <= 0.05f)
            break;
        factor = next;
    }
    return QSize(width, height);
}

QString HDRRawformatWindow::HtmlFilePath()
{
    const MainWindowServices &services = GetMainWindowServices();
    // The folder string must end in a separator, because the file name is appended directly.
    const QString folder = services.settingsPath ? services.settingsPath() : Helper::GetPerUserFolder();
    return folder + QStringLiteral("rawformat.html");
}

void HDRRawformatWindow::fillCameraList()
{
    // Appends to the models, while the producers are rebuilt from scratch. Call it once per
    // window, as the constructor does, or every model is listed twice.
    m_lstModels << RawCameraModels();
    m_lstProducers.clear();
    for (const QString &model : m_lstModels) {
        const QString producer = model.section(QLatin1Char(' '), 0, 0);
        // Keeps the first spelling of a producer and the order in which producers first appear in
        // the list.
        if (!m_lstProducers.contains(producer, Qt::CaseInsensitive))
            m_lstProducers << producer;
    }
}

void HDRRawformatWindow::updateText()
{
    m_sText.clear();
    // The multi-argument arg() fills all places in one pass, so a percent sign in a translated
    // text is not taken for a place marker.
    const QString version = QStringLiteral("%1 %2 -%3 %4%5")
                                .arg(QCoreApplication::translate("Program", "VERSION_NAME OSTREL"),
                                     QCoreApplication::translate("Program", "OSTREL VERSION_NORMAL"), QString(),
                                     QStringLiteral("V1.12.02741"), QString());
    // The number in the title counts all models, whatever the filter.
    m_sText += QStringLiteral("<center><p><font size=6><b>") + tr("Rawformat Title") + QStringLiteral(" (") +
               QString::number(m_lstModels.size()) + QStringLiteral(")") + QStringLiteral("</b></font></p></center>");
    m_sText += QStringLiteral("<center><p><font size=5>") + version + QStringLiteral("</font></p></center>");

    const int filter = m_pProducerComboBox->currentIndex();
    // Index 0 means all producers. Otherwise index 5, for example, picks producer 3; the bounds
    // check keeps -1 (no selection) and the separator's 1 from indexing the list.
    if (filter != 0 && filter - 2 >= 0 && filter - 2 < m_lstProducers.size())
        m_sText += QStringLiteral("<br><center><p><font size=6><i>") + tr("Suchfilter") + QStringLiteral(": ") +
                   m_lstProducers[filter - 2] + QStringLiteral("</i></font></p></center>");

    for (int i = 0; i < m_lstProducers.size(); ++i) {
        if (filter != 0 && filter != i + 2)
            continue;
        const QString &producer = m_lstProducers[i];
        // Holds the place of the model count, which is known only after the loop below. It is
        // replaced before the next producer is added, so KEY_MODEL_1 never matches the start of
        // KEY_MODEL_10.
        const QString key = QStringLiteral("KEY_MODEL_") + QString::number(i);
        m_sText += QStringLiteral("<br><center><p><font size=6><u>") + producer + QStringLiteral(" (") + key +
                   QStringLiteral(")") + QStringLiteral("</u></font></p></center>") +
                   QStringLiteral("<center><font size=5>");
        const QString prefix = producer.section(QLatin1Char(' '), 0, 0);
        int count = 0;
        for (const QString &entry : m_lstModels) {
            if (!entry.startsWith(prefix, Qt::CaseSensitive))
                continue;
            const int blank = entry.indexOf(QLatin1Char(' '));
            QString model = entry;
            // Drops the producer word and its blank: "Maker X 100" becomes "X 100". An entry
            // without a blank stays whole.
            if (blank >= 0)
                model.remove(entry.left(blank + 1), Qt::CaseInsensitive);
            m_sText += QStringLiteral("<p>") + model.toHtmlEscaped() + QStringLiteral("</p>");
            ++count;
        }
        m_sText.replace(key, QString::number(count), Qt::CaseInsensitive);
        m_sText += QStringLiteral("</font></center>");
    }
    m_pTextBrowser->setHtml(m_sText);
}

void HDRRawformatWindow::browserClicked()
{
    const QString path = HtmlFilePath();
    // The page names its encoding, so that the browser reads the bytes as
    // they are written (UTF-8).
    const QByteArray page = QByteArrayLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n") +
                            QStringLiteral("<font face=Arial,Verdana>").toUtf8() + m_sText.toUtf8() +
                            QByteArrayLiteral("\n");
    QString why;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed write keeps any older page whole and opens nothing.
    if (!Helper::WriteFileAtomically(path, page, &why)) {
        std::printf("HDRRawformatWindow::browserClicked() -> File can't be written: %s (%s)\n", qPrintable(path),
                    qPrintable(why));
        HDRMessageBox box(this, QMessageBox::Warning, tr("Rawformat Window Title"),
                          tr("Die Datei konnte nicht geschrieben werden:\n%1").arg(QDir::toNativeSeparators(path)),
                          QString(), tr("OK"));
        // Shows the path literally, even if it contains characters that look like markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    Helper::OpenUrl(QUrl::fromLocalFile(path));
}

void HDRRawformatWindow::confirmClicked()
{
    close();
}

void HDRRawformatWindow::producerSelected(int)
{
    // The index argument is not needed, since updateText() reads the combo box itself.
    updateText();
}

void HDRRawformatWindow::done(int result)
{
    // Calls QDialog directly, passing over HDRInfoDialog; showEvent() does the same.
    QDialog::done(result);
}

void HDRRawformatWindow::showEvent(QShowEvent *event)
{
    // Fills the text before the window first appears, and again on each later show event, keeping
    // the chosen filter.
    updateText();
    QDialog::showEvent(event);
}
