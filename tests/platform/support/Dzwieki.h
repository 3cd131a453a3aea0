#pragma once

// Sound files built in memory for the media player's tests: RIFF wave sounds of any form and
// standard MIDI files.

#include <QByteArray>
#include <QtGlobal>

inline QByteArray Little(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>(value >> (8 * i)));
    return out;
}

inline QByteArray Big(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(static_cast<char>(value >> (8 * i)));
    return out;
}

inline QByteArray RiffChunk(const QByteArray& name, const QByteArray& body)
{
    QByteArray out = name + Little(quint32(body.size()), 4) + body;
    if (body.size() % 2)
        out.append('\0');
    return out;
}

inline QByteArray Riff(const QByteArray& kind, const QByteArray& chunks)
{
    return "RIFF" + Little(quint32(4 + chunks.size()), 4) + kind + chunks;
}

struct WaveForm {
    quint16 tag, channels;
    quint32 rate;
    quint16 bits;
    bool extensible;
};

// A wave sound of the given form and number of frames (64: a short one), with an odd-sized
// chunk the reader must step over.
inline QByteArray Wave(const WaveForm& f, qsizetype frames = 64)
{
    const quint16 align = quint16(f.channels * (f.bits / 8));
    QByteArray format = Little(f.extensible ? 0xfffe : f.tag, 2) + Little(f.channels, 2) +
                        Little(f.rate, 4) + Little(f.rate * align, 4) + Little(align, 2) + Little(f.bits, 2);
    if (f.extensible)
        format += Little(22, 2) + Little(f.bits, 2) + Little(0, 4) + Little(f.tag, 2) +
                  QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
    return Riff("WAVE", RiffChunk("fmt ", format) + RiffChunk("LIST", "INFOx") +
                            RiffChunk("data", QByteArray(align * frames, '\x10')));
}

inline QByteArray MidiTrack()
{
    return "MTrk" + Big(12, 4) + QByteArray("\x00\x90\x3c\x40\x60\x80\x3c\x00\x00\xff\x2f\x00", 12);
}

inline QByteArray Midi(quint16 format, quint16 tracks)
{
    QByteArray out = "MThd" + Big(6, 4) + Big(format, 2) + Big(tracks, 2) + Big(480, 2);
    for (int i = 0; i < tracks; ++i)
        out += MidiTrack();
    return out;
}
