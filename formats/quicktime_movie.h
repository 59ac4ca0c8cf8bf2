// The QuickTime container of the before-and-after movie: a video track whose
// samples are JPEG files stored unchanged, one frame a second, with fixed
// header atoms. Written by the program itself; no codec library is involved.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Movie, track and edit durations in the movie time scale (1000 a second),
// and the media time scale, sample duration and media duration (15360 a
// second): 14 samples of one second each.
constexpr uint32_t kMovieTimeScale = 1000;
constexpr uint32_t kMovieDuration = 14000;
constexpr uint32_t kMovieMediaTimeScale = 15360;
constexpr uint32_t kMovieSampleDuration = 15360;
constexpr uint32_t kMovieMediaDuration = 14 * kMovieSampleDuration;
constexpr int kMovieHeadBytes = 36;   // "ftyp", "wide" and the head of "mdat"
constexpr int kMovieAtomBytes = 736;  // "moov"

// The 36 bytes before the samples; mdat's size is 8 + sampleBytes.
QByteArray QuickTimeMovieHead(uint32_t sampleBytes);
// The "moov" atom for 14 samples of the given sizes, stored from offset 36 on.
QByteArray QuickTimeMovieAtom(const uint32_t (&sampleSizes)[14]);

// Writes the movie of exactly 14 JPEG frames to path through the atomic
// writer; false with the reason in errorText when the frames are not 14,
// too large for the container, or the file cannot be written.
bool WriteQuickTimeMovie(const QString &path, const QList<QByteArray> &frames, QString *errorText = nullptr);
