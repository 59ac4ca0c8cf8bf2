// The selective painter window (modal, on the window's current result).
#include "painter/CSelectivePainter.h"

#include <QMessageBox>
#include <QSettings>
#include <QVBoxLayout>

#include <cmath>
#include <iostream>

#include "gui/dock_host.h"
#include "operators/painting/selective_brush.h"

std::function<GUI::CDialog::EReturnValue(CSelectivePainter &)> CSelectivePainter::s_modalAnswer;

CSelectivePainter::CSelectivePainter(QWidget *parent, IDockHost *host)
    : GUI::CDialog(parent), m_pHost(host), m_Painter(this)
{
    setObjectName(QStringLiteral("selective_painter_window"));
    setWindowTitle(tr("Selektiv-Pinsel"));
    new QVBoxLayout(this);
}

SImageRef CSelectivePainter::GetResultImage() const
{
    SImageRef ref;
    int width = 0, height = 0;
    const quint16 *image = m_pHost ? m_pHost->resultImageBuffer(&width, &height) : nullptr;
    if (image && width > 0 && height > 0) {
        ref.m_pData = const_cast<unsigned short *>(image);
        ref.m_iWidth = width;
        ref.m_iHeight = height;
    }
    return ref;
}

SImageRef CSelectivePainter::GetSourceImage() const
{
    SImageRef ref;
    int width = 0, height = 0;
    const quint16 *image = m_pHost ? m_pHost->hdrImageBuffer(&width, &height) : nullptr;
    if (image && width > 0 && height > 0) {
        ref.m_pData = const_cast<unsigned short *>(image);
        ref.m_iWidth = width;
        ref.m_iHeight = height;
    }
    return ref;
}

void CSelectivePainter::ShowSystemError(const std::exception &e)
{
    std::cout << "CSelectivePainter::ShowSystemError() -> " << e.what() << std::endl;
    if (!s_modalAnswer)
        QMessageBox::critical(this, windowTitle(), QString::fromLatin1(e.what()));
}

bool CSelectivePainter::BeginPainting()
{
    const SImageRef image = GetResultImage();
    if (!image.m_pData)
        return false;
    m_iWidth = image.m_iWidth;
    m_iHeight = image.m_iHeight;
    try {
        if (!m_Painter.Masks().IsCreated())
            m_Painter.Create(QSize(image.m_iWidth, image.m_iHeight));
        m_Painter.PaintParams().InitAll(MP_UI_ScaleBrushSize(1.0f, image.m_iWidth, image.m_iHeight));
        m_Painter.Masks().PrepareDisplay();
        m_Painter.BeginPainting();
    } catch (const std::exception &e) {
        m_Painter.EndPainting();
        ShowSystemError(e);
        return false;
    }
    return true;
}

void CSelectivePainter::EndPainting()
{
    m_Painter.EndPainting();
}

bool CSelectivePainter::Show()
{
    bool accepted = false;
    if (BeginPainting()) {
        const GUI::CDialog::EReturnValue result = s_modalAnswer ? s_modalAnswer(*this) : GUI::CDialog::Show();
        accepted = result == GUI::CDialog::eACCEPTED;
        EndPainting();
    }
    std::cout << "CSelectivePainter::Show() -> Return value: " << accepted << std::endl;
    return accepted;
}

void CSelectivePainter::Clear()
{
    std::cout << "CSelectivePainter::Clear()" << std::endl;
    m_Painter.Clear();
}

void CSelectivePainter::Mirror()
{
    m_Painter.Mirror();
}

void CSelectivePainter::Flip()
{
    m_Painter.Flip();
}

void CSelectivePainter::RotateLeft()
{
    m_Painter.RotateLeft();
}

void CSelectivePainter::RotateRight()
{
    m_Painter.RotateRight();
}

bool CSelectivePainter::Crop(const QRectF &relative)
{
    return m_Painter.Crop(relative);
}

void CSelectivePainter::SaveProject(QSettings *, const QString &dataFolder)
{
    QString error;
    if (!m_Painter.SaveProject(dataFolder, &error))
        IProject::ReportSaveFailure();
}

void CSelectivePainter::LoadProject(QSettings *project, const QString &dataFolder)
{
    const QSize image(project ? project->value("ExposureSeries/Width", 0).toInt() : 0,
                      project ? project->value("ExposureSeries/Height", 0).toInt() : 0);
    QString error;
    if (!m_Painter.LoadProject(dataFolder, image, &error))
        std::cout << "CSelectivePainter::LoadProject() -> " << error.toStdString() << std::endl;
}
