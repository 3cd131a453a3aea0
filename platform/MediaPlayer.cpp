#include "platform/MediaPlayer.h"

#include "cipher/Exception.h"
#include "platform/OdczytMedium.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// Sound goes through one process-wide SDL_mixer device, opened on first use. A wave sound plays
// as a chunk on a mixer channel of its own, MIDI and other music through the mixer's single music
// stream. SDL_mixer reports the end of a chunk or of the music on its audio thread (or, for a
// halt, inside the halting call); those reports only post a call to the player's own thread.

namespace {

// Which player waits for the end of what is playing on a channel or in the music stream. The
// audio thread reads it, the players' thread writes it; never call Mix_* while holding the lock.
struct Watch {
    TMediaPlayer* player = nullptr;
    quint64 serial = 0;
    void (*finished)(TMediaPlayer*, quint64) = nullptr;
};

struct Watches {
    std::mutex lock;
    std::vector<Watch> channels;
    Watch music;
};
// Never destroyed: the audio thread may still report an end while the process exits.
Watches& watches = *new Watches;

// The player whose music is loaded into the music stream (playing or paused); players' thread only.
TMediaPlayer* musicUser = nullptr;

void PostFinished(const Watch& watch)
{
    TMediaPlayer* player = watch.player;
    const quint64 serial = watch.serial;
    auto finished = watch.finished;
    QMetaObject::invokeMethod(
        player, [player, serial, finished] { finished(player, serial); }, Qt::QueuedConnection);
}

void ChannelFinished(int channel)
{
    Watch watch;
    {
        std::lock_guard guard(watches.lock);
        if (channel < 0 || static_cast<size_t>(channel) >= watches.channels.size())
            return;
        watch = watches.channels[static_cast<size_t>(channel)];
        watches.channels[static_cast<size_t>(channel)] = Watch{};
        // Posting stays under the lock so that a player being destroyed (which clears its watches
        // under the same lock) is never handed a call after its destructor has begun.
        if (watch.player)
            PostFinished(watch);
    }
}

void MusicFinished()
{
    std::lock_guard guard(watches.lock);
    const Watch watch = watches.music;
    watches.music = Watch{};
    if (watch.player)
        PostFinished(watch);
}

// Sets who waits for the end of the music stream, or of a channel's chunk (Watch{}: nobody).
void WatchMusic(const Watch& watch)
{
    std::lock_guard guard(watches.lock);
    watches.music = watch;
}

void WatchChannel(int channel, const Watch& watch)
{
    std::lock_guard guard(watches.lock);
    watches.channels[static_cast<size_t>(channel)] = watch;
}

const char* const soundFonts[] = {
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

bool OpenAudio()
{
    static bool tried = false;
    static bool open = false;
    if (tried)
        return open;
    tried = true;
    // SDL would otherwise take over SIGINT and SIGTERM, and the programs would no longer end on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_MID | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* fonts = Mix_GetSoundFonts();
    if (!fonts || !QFileInfo::exists(QString::fromLocal8Bit(fonts))) {
        for (const char* font : soundFonts) {
            if (QFileInfo::exists(QString::fromLatin1(font))) {
                Mix_SetSoundFonts(font);
                break;
            }
        }
    }
    {
        std::lock_guard guard(watches.lock);
        watches.channels.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), Watch{});
    }
    Mix_ChannelFinished(ChannelFinished);
    Mix_HookMusicFinished(MusicFinished);
    open = true;
    return open;
}

[[noreturn]] void CannotPlay(const QString& path, const QString& reason)
{
    throw Exception(QStringLiteral("Cannot play file %1: %2").arg(path, reason).toStdString());
}

quint32 Little32(const QByteArray& b, qsizetype at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 |
           quint32(uchar(b[at + 3])) << 24;
}

quint16 Little16(const QByteArray& b, qsizetype at)
{
    return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
}

quint32 Big32(const QByteArray& b, qsizetype at)
{
    return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16 | quint32(uchar(b[at + 2])) << 8 |
           quint32(uchar(b[at + 3]));
}

quint16 Big16(const QByteArray& b, qsizetype at)
{
    return quint16(uchar(b[at]) << 8 | uchar(b[at + 1]));
}

// A RIFF chunk (or a MIDI one): where its four-letter name, and its body, lie in the file.
struct Chunk {
    qsizetype at = 0;
    qsizetype body = 0;
    qsizetype size = 0;

    bool Is(const QByteArray& bytes, const char* name) const
    {
        return std::memcmp(bytes.constData() + at, name, 4) == 0;
    }
};

// Walks the chunks of a RIFF file (or of a MIDI file, whose sizes are big-endian) from a byte
// offset on, one at a time: a file of millions of empty chunks costs no memory, only the walk.
class ChunkWalk {
public:
    ChunkWalk(const QByteArray& bytes, qsizetype from, bool bigEndian)
        : bytes_(bytes), at_(from), bigEndian_(bigEndian)
    {
    }

    // The next chunk, or false at the end of the file and at a chunk whose body passes it (then
    // Whole() is false).
    bool Next(Chunk& chunk)
    {
        if (bytes_.size() - at_ < 8)
            return false;
        const quint32 size = bigEndian_ ? Big32(bytes_, at_ + 4) : Little32(bytes_, at_ + 4);
        const qsizetype body = at_ + 8;
        if (size > quint64(bytes_.size() - body)) {
            whole_ = false;
            return false;
        }
        chunk = Chunk{at_, body, qsizetype(size)};
        // RIFF pads a chunk of odd size with one byte; MIDI does not.
        at_ = body + qsizetype(size) + (bigEndian_ ? 0 : qsizetype(size & 1));
        return true;
    }

    bool Whole() const { return whole_; }

private:
    const QByteArray& bytes_;
    qsizetype at_;
    bool bigEndian_;
    bool whole_ = true;
};

// The wave format tags the sound library decodes without a codec of its own.
constexpr quint16 wavePcm = 1, waveFloat = 3, waveAlaw = 6, waveMulaw = 7, waveExtensible = 0xfffe;

QString CheckWaveFormat(const QByteArray& bytes, const Chunk& fmt)
{
    if (fmt.size < 16)
        return QStringLiteral("damaged wave format");
    quint16 tag = Little16(bytes, fmt.body);
    const quint16 channels = Little16(bytes, fmt.body + 2);
    const quint32 rate = Little32(bytes, fmt.body + 4);
    const quint16 align = Little16(bytes, fmt.body + 12);
    const quint16 bits = Little16(bytes, fmt.body + 14);
    if (tag == waveExtensible) {
        // The sub-format's GUID: the plain tag followed by the fixed part 00000000-0010-8000-00AA00389B71.
        static const QByteArray guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
        if (fmt.size < 40 || bytes.mid(fmt.body + 26, 14) != guidTail)
            return QStringLiteral("unsupported wave format");
        tag = Little16(bytes, fmt.body + 24);
    }
    bool bitsFit = false;
    switch (tag) {
    case wavePcm:
        bitsFit = bits == 8 || bits == 16 || bits == 24 || bits == 32;
        break;
    case waveFloat:
        bitsFit = bits == 32;
        break;
    case waveAlaw:
    case waveMulaw:
        bitsFit = bits == 8;
        break;
    default:
        return QStringLiteral("unsupported wave format");
    }
    if (!bitsFit)
        return QStringLiteral("unsupported sample size");
    if (channels < 1 || channels > 8)
        return QStringLiteral("unsupported number of channels");
    if (rate < 1000 || rate > 384000)
        return QStringLiteral("unsupported sample rate");
    if (align != channels * (bits / 8))
        return QStringLiteral("damaged wave format");
    return {};
}

// Why bytes are no wave sound the sound library may be given (see CheckWave), or empty when they
// are one; then format and data are its format chunk and its sound data. The walk ends at the
// sound data: whatever follows it is not looked at.
QString FindWave(const QByteArray& bytes, Chunk& format, Chunk& data)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return QStringLiteral("not a wave sound");
    bool formatFound = false;
    ChunkWalk walk(bytes, 12, false);
    for (Chunk chunk; walk.Next(chunk);) {
        if (chunk.Is(bytes, "fmt ")) {
            if (formatFound)
                return QStringLiteral("damaged wave format");
            formatFound = true;
            format = chunk;
            const QString problem = CheckWaveFormat(bytes, chunk);
            if (!problem.isEmpty())
                return problem;
        } else if (chunk.Is(bytes, "data")) {
            if (!formatFound)
                return QStringLiteral("sound data before its format");
            data = chunk;
            return {};
        }
    }
    return walk.Whole() ? QStringLiteral("no sound data") : QStringLiteral("damaged wave file");
}

// What converting a wave sound to the device's form takes in memory: its samples at the larger of
// its own and the device's rate and number of channels, as 32-bit floating point, the form the
// sound library converts through. A sound already in the device's form costs twice its data.
qint64 ConversionCost(const QByteArray& bytes, const Chunk& format, const Chunk& data, int deviceRate,
                      int deviceChannels)
{
    const qint64 channels = Little16(bytes, format.body + 2);
    const qint64 rate = Little32(bytes, format.body + 4);
    const qint64 frames = data.size / Little16(bytes, format.body + 12);
    const qint64 deviceFrames = (frames * std::max(deviceRate, 1) + rate - 1) / rate;
    return std::max(frames, deviceFrames) * std::max<qint64>(channels, deviceChannels) * qint64(sizeof(float));
}

QByteArray Little32Bytes(qsizetype value)
{
    const auto v = quint32(value);
    const char out[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(out, 4);
}

// The wave sound in bytes as a RIFF file of its format and its sound data alone, written over
// the bytes just before the sound data (all of which CheckWave has walked already), so the sound
// library walks two chunks whatever else the file holds. Gives where that file starts in bytes
// and its length.
std::pair<qsizetype, qsizetype> FormatAndDataAlone(QByteArray& bytes, const Chunk& format, const Chunk& data)
{
    QByteArray head = "RIFF" + Little32Bytes(0) + "WAVEfmt " + Little32Bytes(format.size) +
                      bytes.mid(format.body, format.size);
    if (format.size & 1)
        head.append('\0');
    head += "data" + Little32Bytes(data.size);
    // The format chunk lies before the sound data, after the file's own 12-byte header.
    const qsizetype start = data.body - head.size();
    const qsizetype end = std::min(bytes.size(), data.body + data.size + (data.size & 1));
    head.replace(4, 4, Little32Bytes(end - start - 8));
    std::memcpy(bytes.data() + start, head.constData(), size_t(head.size()));
    return {start, end - start};
}

bool IsMusicFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mid") || suffix == QLatin1String("midi") ||
           suffix == QLatin1String("rmi") || suffix == QLatin1String("kar");
}

} // namespace

struct TMediaPlayer::Impl {
    enum class State { Closed, Ready, Playing, Paused, Ended };

    TMediaPlayer* q;
    State state = State::Closed;
    bool silent = false; // opened without a sound device
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    QByteArray song; // what music reads from
    int channel = -1;
    quint64 serial = 0;
    bool notifyPending = false;

    explicit Impl(TMediaPlayer* owner) : q(owner) {}

    static void Finished(TMediaPlayer* player, quint64 serial)
    {
        Impl* d = player->d_;
        if (serial != d->serial || d->state != State::Playing)
            return;
        d->state = State::Ended;
        // Reported when asked for at the start of the playing or by now.
        if (d->notifyPending || player->Notify) {
            d->notifyPending = false;
            emit player->Notified(nvSuccessful);
        }
    }

    // This player waiting for the end of what it starts now.
    Watch OwnWatch() const { return Watch{q, serial, &Impl::Finished}; }

    // Reports, later on this thread, that the pending notification will not come.
    void CancelNotify(NotifyValue value)
    {
        if (!notifyPending)
            return;
        notifyPending = false;
        QPointer<TMediaPlayer> self(q);
        QMetaObject::invokeMethod(
            q, [self, value] { if (self) emit self->Notified(value); }, Qt::QueuedConnection);
    }

    void Unwatch()
    {
        std::lock_guard guard(watches.lock);
        for (Watch& watch : watches.channels)
            if (watch.player == q)
                watch = Watch{};
        if (watches.music.player == q)
            watches.music = Watch{};
    }

    // Stops the sound where it is; the end of the sound will not be reported.
    void Halt()
    {
        ++serial;
        Unwatch();
        if (chunk && channel >= 0 && Mix_GetChunk(channel) == chunk && Mix_Playing(channel))
            Mix_HaltChannel(channel);
        channel = -1;
        if (music && musicUser == q) {
            Mix_HaltMusic();
            musicUser = nullptr;
        }
    }

    // Another player has taken the music stream.
    void LostMusic()
    {
        ++serial;
        if (state == State::Playing || state == State::Paused)
            state = State::Ended;
        CancelNotify(nvAborted);
    }

    void Release()
    {
        Halt();
        if (chunk)
            Mix_FreeChunk(chunk);
        if (music)
            Mix_FreeMusic(music);
        chunk = nullptr;
        music = nullptr;
        song.clear();
        state = State::Closed;
        silent = false;
    }

    void StartChunk()
    {
        int free = Mix_GroupAvailable(-1);
        if (free < 0) {
            const int count = Mix_AllocateChannels(-1);
            Mix_AllocateChannels(count + 8);
            {
                std::lock_guard guard(watches.lock);
                watches.channels.resize(static_cast<size_t>(count + 8));
            }
            free = Mix_GroupAvailable(-1);
        }
        if (free < 0)
            CannotPlay(q->FileName, QStringLiteral("no free sound channel"));
        WatchChannel(free, OwnWatch());
        if (Mix_PlayChannel(free, chunk, 0) < 0) {
            Unwatch();
            CannotPlay(q->FileName, QString::fromUtf8(Mix_GetError()));
        }
        channel = free;
    }

    void StartMusic()
    {
        if (musicUser && musicUser != q) {
            TMediaPlayer* other = musicUser;
            WatchMusic(Watch{});
            Mix_HaltMusic();
            musicUser = nullptr;
            other->d_->LostMusic();
        } else if (Mix_PlayingMusic()) {
            WatchMusic(Watch{});
            Mix_HaltMusic();
        }
        WatchMusic(OwnWatch());
        if (Mix_PlayMusic(music, 0) < 0) {
            Unwatch();
            CannotPlay(q->FileName, QString::fromUtf8(Mix_GetError()));
        }
        musicUser = q;
    }

    void Resume()
    {
        if (chunk) {
            if (channel >= 0 && Mix_GetChunk(channel) == chunk && Mix_Paused(channel)) {
                WatchChannel(channel, OwnWatch());
                Mix_Resume(channel);
            } else {
                StartChunk();
            }
        } else if (musicUser == q && Mix_PausedMusic()) {
            WatchMusic(OwnWatch());
            Mix_ResumeMusic();
        } else {
            StartMusic();
        }
    }
};

QString TMediaPlayer::CheckWave(const QByteArray& bytes)
{
    Chunk format, data;
    return FindWave(bytes, format, data);
}

QByteArray TMediaPlayer::MidiSong(const QByteArray& bytes, QString* problem)
{
    QByteArray song = bytes;
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "RMID") {
        song.clear();
        ChunkWalk walk(bytes, 12, false);
        for (Chunk chunk; walk.Next(chunk);) {
            if (chunk.Is(bytes, "data")) {
                song = bytes.mid(chunk.body, chunk.size);
                break;
            }
        }
    }
    auto refuse = [problem](const char* reason) {
        *problem = QString::fromLatin1(reason);
        return QByteArray();
    };
    if (song.size() < 14 || !song.startsWith("MThd"))
        return refuse("not a MIDI file");
    const quint32 headerSize = Big32(song, 4);
    const quint16 format = Big16(song, 8);
    const quint16 tracks = Big16(song, 10);
    const quint16 division = Big16(song, 12);
    if (headerSize < 6 || headerSize > quint64(song.size() - 8))
        return refuse("damaged MIDI header");
    if (format > 2 || tracks == 0 || (format == 0 && tracks != 1))
        return refuse("damaged MIDI header");
    // Ticks a quarter note, or (high bit set) SMPTE frames a second and ticks a frame.
    if (division & 0x8000) {
        const int frames = -static_cast<qint8>(division >> 8);
        if ((frames != 24 && frames != 25 && frames != 29 && frames != 30) || (division & 0xff) == 0)
            return refuse("damaged MIDI header");
    } else if (division == 0) {
        return refuse("damaged MIDI header");
    }
    // The tracks the header counts; what follows them is not looked at.
    int found = 0;
    ChunkWalk walk(song, 8 + qsizetype(headerSize), true);
    for (Chunk chunk; found < tracks && walk.Next(chunk);)
        found += chunk.Is(song, "MTrk");
    if (found < tracks)
        return refuse("damaged MIDI file");
    problem->clear();
    return song;
}

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent), d_(new Impl(this)) {}

TMediaPlayer::~TMediaPlayer()
{
    d_->notifyPending = false;
    d_->Release();
    delete d_;
}

bool TMediaPlayer::AudioAvailable()
{
    return OpenAudio();
}

bool TMediaPlayer::IsOpen() const
{
    return d_->state != Impl::State::Closed;
}

void TMediaPlayer::Open()
{
    Close();
    const bool music = IsMusicFile(FileName);
    // Only a regular file of a size that suits its kind is read, so a device, a pipe or a file of
    // gigabytes named as a sound neither stalls nor fills the memory.
    const qint64 largest = music ? NajwiekszaMuzyka : NajwiekszyDzwiek;
    auto cannotOpen = [this] {
        throw Exception(QStringLiteral("Cannot open file %1").arg(FileName).toStdString());
    };
    if (!OpenAudio()) {
        if (!MediumDoOdczytu(FileName, largest))
            cannotOpen();
        d_->silent = true;
        d_->state = Impl::State::Ready;
        return;
    }
    // The sound library is given only bytes whose header we have checked, from memory, so what
    // it reads is what was checked. Damaged headers make it divide by zero or ask for gigabytes.
    std::optional<QByteArray> read = CzytajMedium(FileName, largest);
    if (!read)
        cannotOpen();
    QByteArray bytes = *std::move(read);
    if (bytes.size() > std::numeric_limits<int>::max())
        CannotPlay(FileName, QStringLiteral("file too large"));
    if (music) {
        QString problem;
        d_->song = MidiSong(bytes, &problem);
        if (d_->song.isEmpty())
            CannotPlay(FileName, problem);
        // The music stream reads its source while it plays: the song lives as long as the music.
        SDL_RWops* source = SDL_RWFromConstMem(d_->song.constData(), static_cast<int>(d_->song.size()));
        if (source)
            d_->music = Mix_LoadMUSType_RW(source, MUS_MID, 1);
        if (!d_->music) {
            d_->song.clear();
            CannotPlay(FileName, QString::fromUtf8(Mix_GetError()));
        }
    } else {
        Chunk format, data;
        const QString problem = FindWave(bytes, format, data);
        if (!problem.isEmpty())
            CannotPlay(FileName, problem);
        // Converted on this thread into the device's form as it loads: a few megabytes at a low
        // rate would become gigabytes.
        int deviceRate = 0, deviceChannels = 0;
        Uint16 deviceFormat = 0;
        Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels);
        if (ConversionCost(bytes, format, data, deviceRate, deviceChannels) > LargestConversion)
            CannotPlay(FileName, QStringLiteral("sound too long"));
        const auto [start, length] = FormatAndDataAlone(bytes, format, data);
        SDL_RWops* source = SDL_RWFromConstMem(bytes.constData() + start, static_cast<int>(length));
        if (source)
            d_->chunk = Mix_LoadWAV_RW(source, 1);
        if (!d_->chunk)
            CannotPlay(FileName, QString::fromUtf8(Mix_GetError()));
    }
    d_->state = Impl::State::Ready;
}

void TMediaPlayer::Play()
{
    if (d_->state == Impl::State::Closed)
        throw Exception("No media file is open");
    d_->CancelNotify(nvSuperseded);
    if (d_->silent)
        return;
    switch (d_->state) {
    case Impl::State::Playing:
        break;
    case Impl::State::Paused:
        ++d_->serial;
        d_->Resume();
        break;
    default:
        ++d_->serial;
        if (d_->chunk)
            d_->StartChunk();
        else
            d_->StartMusic();
        break;
    }
    d_->state = Impl::State::Playing;
    d_->notifyPending = Notify;
}

void TMediaPlayer::Stop()
{
    if (d_->state == Impl::State::Closed)
        throw Exception("No media file is open");
    if (d_->state != Impl::State::Playing)
        return;
    ++d_->serial;
    d_->Unwatch();
    if (d_->chunk && d_->channel >= 0 && Mix_GetChunk(d_->channel) == d_->chunk)
        Mix_Pause(d_->channel);
    else if (d_->music && musicUser == this)
        Mix_PauseMusic();
    d_->state = Impl::State::Paused;
    d_->CancelNotify(nvAborted);
}

void TMediaPlayer::Close()
{
    if (d_->state == Impl::State::Closed)
        return;
    d_->CancelNotify(nvAborted);
    d_->Release();
}
