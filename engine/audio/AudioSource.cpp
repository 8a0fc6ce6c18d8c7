/*
 * Keeps the playback state of a source: a clip with its position, the playing and paused flags,
 * and a list of one-shots. Play and PlayOneShot both pass through CanPlay, which refuses a source
 * that is detached or disabled and registers it with the mixer on the way. No samples are produced
 * here; the methods just change or report that state. One paused flag covers the clip and the
 * one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace kiln {

void AudioSource::SetClip(Ref<AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    // Setting the same clip again has returned above and leaves playback alone. With a different
    // clip the one-shots stay in the list, since they hold their own clips.
    playing_ = false;
    paused_ = false;
    position_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp lets NaN through, so non-finite values are caught first and become silence.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
}

AudioMixer* AudioSource::Mixer() {
    AudioMixer* mixer = engine().FindService<AudioMixer>();
    if (mixer == nullptr && !warnedNoMixer_) {
        warnedNoMixer_ = true;
        log().Warning("AudioSource on {}: no audio mixer is installed, so it stays silent",
                      gameObject().name());
    }
    return mixer;
}

bool AudioSource::CanPlay(const char* what) {
    if (!attached()) {
        return false;
    }
    if (!enabled() || !gameObject().activeInHierarchy()) {
        log().Warning("AudioSource on {}: cannot {} while the source is disabled", gameObject().name(), what);
        return false;
    }
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr) {
        return false;
    }
    // While the flag is set, further plays do not register the source again.
    if (!registered_) {
        mixer->Register(*this);
        registered_ = true;
    }
    return true;
}

void AudioSource::Play() {
    if (!clip_) {
        if (!warnedNoClip_ && attached()) {
            warnedNoClip_ = true;
            log().Warning("AudioSource on {}: Play without a clip", gameObject().name());
        }
        return;
    }
    if (!CanPlay("play")) {
        return;
    }
    position_ = 0;
    playing_ = true;
    // Clearing the flag also releases one-shots that an earlier Pause was holding.
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
    if (!clip) {
        log().Warning("AudioSource on {}: PlayOneShot without a clip",
                      attached() ? gameObject().name() : "?");
        return;
    }
    if (!CanPlay("play a one-shot")) {
        return;
    }
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    // paused_ is left as it is, so a one-shot added to a paused source waits for UnPause or Play.
    oneShots_.push_back(OneShot{std::move(clip), 0, scale});
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

float AudioSource::time() const {
    const AudioClip* clip = clip_.get();
    return clip == nullptr ? 0.0f : static_cast<float>(position_ / clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* clip = clip_.get();
    if (clip == nullptr || !std::isfinite(seconds)) {
        return;
    }
    // Rounded down to a whole frame: 0.25 s at 11025 Hz is 2756.25, which gives frame 2756.
    SetTimeSamples(static_cast<int>(std::floor(static_cast<double>(seconds) * clip->frequency())));
}

void AudioSource::SetTimeSamples(int frames) {
    const AudioClip* clip = clip_.get();
    if (clip == nullptr) {
        return;
    }
    // The last valid frame is samples() - 1, so seeking past the end lands there and a negative
    // value lands on 0.
    position_ = std::clamp(frames, 0, clip->samples() - 1);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace kiln
