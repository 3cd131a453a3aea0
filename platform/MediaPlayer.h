#pragma once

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

    // Opens FileName, closing what was open. Raises Exception "Cannot open file <path>" when the
    // file cannot be read, or "Cannot play file <path>: <reason>" when it holds no sound.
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

signals:
    // Posted to the UI thread when playing ends (nvSuccessful) or is cut short.
    void Notified(TMediaPlayer::NotifyValue value);

private:
    struct Impl;
    Impl* d_;
};
