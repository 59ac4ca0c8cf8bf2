// The window's image output members: thin calls into the image file writer,
// which knows nothing of the window.
#include "mainwindow/HDRMainWindow.h"
#include "exposure/series_output.h"
#include "formats/image_file_writer.h"
#include "mainwindow/crop_composition.h"
#include "mainwindow/image_writer_environment.h"

// Writing goes through free functions that get everything as arguments, so the writer needs no
// window. The main path packs its arguments into a request and adds an environment made from the
// session; the float and exposure paths pass theirs directly, with progress reported on stage 4.
// The writer's status goes back to the caller unchanged.
ImageWriteStatus HDRMainWindow::writeImageFile(const QString &fileName, const quint16 *buffer, int jpegQuality,
                                               bool hdrFromSeries, int width, int height,
                                               const QString &metadataSourceFile, const SCropData *crop)
{
    ImageWriteRequest request;
    request.fileName = fileName;
    // Just the pointer is stored, not the pixels, so the caller's buffer has to stay valid until
    // WriteImageFile returns.
    request.buffer = buffer;
    request.width = width;
    request.height = height;
    request.jpegQuality = jpegQuality;
    request.hdrFromSeries = hdrFromSeries;
    request.metadataSourceFile = metadataSourceFile;
    request.compose = CropComposer(crop);
    return WriteImageFile(request, CurrentImageWriterEnvironment(m_pSession));
}

ImageWriteStatus HDRMainWindow::writeFloatImageFile(const QString &fileName, FIBITMAP *floatBitmap)
{
    return WriteFloatImageFile(fileName, floatBitmap, WriterProgressOnStage4());
}

ImageWriteStatus HDRMainWindow::writeExposureImageFile(const QString &fileName, const quint16 *image,
                                                       const quint16 *weightMap, const qint16 *deghostMap, int width,
                                                       int height, bool withAlpha,
                                                       const QString &metadataSourceFile)
{
    // The resolution comes from the session's series at the time of the call, so m_pSession must
    // be set, unlike for the float file above.
    return WriteExposureImageFile(fileName, image, weightMap, deghostMap, width, height, withAlpha,
                                  metadataSourceFile, MasterResolution(m_pSession->series()), WriterProgressOnStage4());
}

void HDRMainWindow::setImageResolution(FIBITMAP *bitmap, int dotsPerInch)
{
    // The free function differs from this member in the case of its first letter alone, which is
    // enough to avoid a call to itself.
    SetImageResolution(bitmap, dotsPerInch);
}

void HDRMainWindow::setMetadataText(int model, FIBITMAP *bitmap, const char *key, const char *value)
{
    SetMetadataText(model, bitmap, key, value);
}

void HDRMainWindow::setProgramMetadata(FIBITMAP *bitmap)
{
    SetProgramMetadata(bitmap);
}
