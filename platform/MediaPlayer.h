#pragma once

#include <QObject>
#include <QString>

// Plays one wave sound or MIDI music file at a time, like the old media player control: open a
// file (closing the previous one), play, stop, and a notification when playing ends. Without a
// sound device every operation does nothing and nothing fails.
class TMediaPlayer : public QObject {
    Q_OBJECT
public:
    enum NotifyValue { nvSuccessful, nvSuperseded, nvAborted, nvFailure };

    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    QString FileName;
    // When set, the end of the next Play is reported through Notify.
    bool Notify = false;

    // Opens FileName, closing what was open. Raises Exception when the file cannot be read.
    void Open();
    // Plays from the position; at the end it rewinds first.
    void Play();
    // Raises Exception when nothing is open.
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
