#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Plays one wave sound or MIDI music file at a time, like the old media player control: open a
// file (closing the previous one), play, stop, and a notification when playing ends. Without a
// sound device every operation does nothing and nothing fails (Open still raises for a file that
// cannot be read; no notification ever comes).
// Wave sounds play on mixer channels of their own, so any number of players can sound at once;
// MIDI music (.mid, .midi, .rmi, .kar) shares one music stream: a player starting music stops
// another player's music, which is reported to that player as nvAborted.
class TMediaPlayer : public QObject {
    Q_OBJECT
public:
    enum NotifyValue { nvSuccessful, nvSuperseded, nvAborted, nvFailure };

    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    QString FileName;
    // When set at Play or by the time the playing ends, the end is reported as nvSuccessful.
    bool Notify = false;

    // The most memory a wave sound may take while it is converted to the sound device's form (as
    // it opens): its samples at the larger of its own and the device's rate and number of
    // channels, as 32-bit floating point. About 12 minutes of sound at the device's rate; a
    // sound already in the device's form takes twice its data, so every wave file within
    // NajwiekszyDzwiek that needs no conversion is within it.
    static constexpr qint64 LargestConversion = qint64(256) << 20;

    // Opens FileName, closing what was open. Raises Exception "Cannot open file <path>" when the
    // file cannot be read: no regular file (links followed), or larger than NajwiekszaMuzyka
    // (MIDI) or NajwiekszyDzwiek (wave) bytes (platform/OdczytMedium.h); or "Cannot play file
    // <path>: <reason>" when it holds no sound, or a wave sound whose conversion would take more
    // than LargestConversion ("sound too long"). The sound library is only given a file whose
    // header passed CheckWave (any name but a MIDI one) or MidiSong (.mid, .midi, .rmi, .kar); a
    // wave sound is never tried as music, and it is given as its format and sound data alone.
    void Open();
    // Plays from the position; at the end it rewinds first. Playing while playing goes on
    // (a notification asked for by the earlier Play is reported as nvSuperseded).
    // Raises Exception "No media file is open" when nothing is open.
    void Play();
    // Stops where it is (Play goes on from there). Raises Exception "No media file is open" when
    // nothing is open. Stop, Close and Open cut a playing short: a notification asked for is
    // reported as nvAborted.
    void Stop();
    void Close();
    bool IsOpen() const;

    // Whether a sound device could be opened (false: everything is silent).
    static bool AudioAvailable();

    // Why a file's bytes are no wave sound the sound library may be given, or empty when they are
    // one: a RIFF "WAVE" file whose chunks up to the sound data all lie within the file, with one
    // format chunk before the data: PCM of 8, 16, 24 or 32 bits, 32-bit floating point, or A-law
    // or mu-law of 8 bits (plain or in the extensible form); 1 to 8 channels; 1,000 to 384,000
    // samples a second; a block alignment of channels times bytes a sample. The chunks are walked
    // one by one up to the sound data; what follows it is not looked at.
    static QString CheckWave(const QByteArray& bytes);
    // The standard MIDI file in bytes (the file itself, or the song of a RIFF "RMID" file), or no
    // bytes with the reason in *problem: an "MThd" header of 6 or more bytes, format 0 (one
    // track), 1 or 2, at least one track, a time division that is not 0, and as many "MTrk"
    // chunks as the header counts, each within the file (what follows them is not looked at).
    static QByteArray MidiSong(const QByteArray& bytes, QString* problem);

signals:
    // Posted to the UI thread when playing ends (nvSuccessful) or is cut short.
    void Notified(TMediaPlayer::NotifyValue value);

private:
    struct Impl;
    Impl* d_;
};
