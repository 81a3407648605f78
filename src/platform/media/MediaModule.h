#pragma once
// What the media module (built on Qt Multimedia, opened on first use) offers the program: the video player
// and a raw sound output for the speech voice.
#include "platform/media/MediaPlayer.h"

#include <QtGlobal>
#include <memory>

// A started 16-bit mono stream; a stream that could not start takes nothing.
class PcmOutput
{
public:
    virtual ~PcmOutput() = default;
    virtual qint64 bytesFree() const = 0;
    virtual qint64 write(const char *data, qint64 size) = 0;
    virtual qint64 processedUSecs() const = 0;
    virtual bool idle() const = 0; // all written has been played
};

// A sound output chosen on the interface thread; streams may be opened on another thread.
class SoundDevice
{
public:
    virtual ~SoundDevice() = default;
    virtual std::unique_ptr<PcmOutput> open(int sampleRate, int bufferBytes) = 0;
};

class MediaModule
{
public:
    virtual std::unique_ptr<MediaPlayer> player() = 0;
    // nullptr on a computer without sound output.
    virtual std::unique_ptr<SoundDevice> defaultSoundOutput() = 0;

    // The module, opened on first call; nullptr with a Portuguese `error` when it cannot be opened.
    static MediaModule *get(QString *error = nullptr);

protected:
    ~MediaModule() = default;
};
