/*
 * Holds the one installed output, replacing null with a silent one so Get() has an object to
 * return, and converts between decibels and linear gain.
 */
#include "engine/audio/audio_output.h"

#include <cmath>

namespace cw {
namespace {
std::shared_ptr<AudioOutput>& Installed() {
    static std::shared_ptr<AudioOutput> out = std::make_shared<SilentAudioOutput>();
    return out;
}
}  // namespace

AudioOutput& AudioOutput::Get() {
    return *Installed();
}

void AudioOutput::Set(std::shared_ptr<AudioOutput> output) {
    Installed() = output ? std::move(output) : std::make_shared<SilentAudioOutput>();
}

float DecibelsToGain(float db) {
    if (db <= -80.f) return 0.f;
    return std::pow(10.f, db / 20.f);
}

float GainToDecibels(float gain) {
    // 0.0001 is -80 dB, so both conversions share one floor.
    if (gain <= 0.0001f) return -80.f;
    return 20.f * std::log10(gain);
}

}  // namespace cw
