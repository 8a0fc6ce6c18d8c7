#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {

class AudioMixer;

// Plays a clip through the Engine's AudioMixer. The play position moves on at each frame's start by the
// time that passed on the device clock, times the pitch, so `time` read in Update is where the sound is.
// A clip that ends without looping stops the source and puts it back at 0.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip() const { return clip_; }
    // A new clip stops what is playing.
    void SetClip(Ref<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [0, 3]; 0 holds the sound where it is
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }  // silent, but the time moves on
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }  // plays the clip whenever the source is enabled

    // From the start of the clip, also when it was playing or paused.
    void Play();
    // Stops the clip and every one-shot, back to time 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever this source plays, at volume * volumeScale, without changing the
    // source's clip or time. Stopped by Stop and by disabling the source.
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip; 0 without a clip.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const { return static_cast<int>(position_); }
    void SetTimeSamples(int frames);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;

    struct OneShot {
        Ref<AudioClip> clip;
        double position = 0;
        float volumeScale = 1;
    };

    bool CanPlay(const char* what);
    AudioMixer* Mixer();

    Ref<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;

    double position_ = 0;  // frames into clip_
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
    bool registered_ = false;
    bool warnedNoMixer_ = false;
    bool warnedNoClip_ = false;
};

}  // namespace kiln
