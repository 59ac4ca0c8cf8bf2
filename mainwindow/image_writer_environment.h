// The image writer's surroundings in the program: its report lines on the
// progress window's stage 4, and the options, engine state and series it
// writes with.
#pragma once

#include "formats/image_file_writer.h"

class CSession;

// The writers' lines through HDRProgressThread on stage 4.
ImageWriterProgress WriterProgressOnStage4();

// The environment from the options, the engine, the session settings and the
// edited work's series (none without a session), reporting on stage 4.
ImageWriterEnvironment CurrentImageWriterEnvironment(const CSession *session);
