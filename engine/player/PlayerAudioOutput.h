#pragma once
// The playback's sound: decoding, conversion to the device's signed 16-bit samples, correction against the
// master clock, and the device's callback that feeds it.
#include "engine/player/TVideoState.h"

/// Sets the sound's format for the audio stream: its sample rate, one or two channels (more are mixed down
/// to two), signed 16-bit samples, 1024 samples a buffer. The device takes this format whatever the
/// hardware has (SDL converts), so it is known before the device opens.
void PrepareSoundFormat(TVideoState& AState);
/// Starts the sound output while the playback plays its sound (not paused, the sound not ended, not
/// closing) and stops it otherwise: the device is closed and the silent sound thread rests, so nothing of the sound
/// wakes while nothing plays. Without a device (said once in the log) the silent sound thread plays in its
/// place. Any thread but the output's own; call it after each change of those. False when the output
/// should run and the system refused the silent sound thread (said in LastErrMsg); it is tried again at
/// the next call.
bool UpdateSoundOutput(TVideoState& AState);
/// Stops the sound output and ends the silent sound thread; the sound queue is aborted (the stream closes).
void CloseSoundOutput(TVideoState& AState);
/// Paused, with the output stopped: decodes the first sound after a seek as the output would, so that the
/// clock tells where playing resumes, and has the position reported. The reader, after queueing sound.
void HoldSoundWhilePaused(TVideoState& AState);

/// Decodes the next piece of sound into audio_buf2 and returns its size in bytes with its time in APts;
/// -1 when there is nothing to play now (empty queue, aborted).
int DecodeAudioFrame(TVideoState& AState, double& APts);
/// Whether the sound decoder found nothing more to play after handing out all it had decoded; true
/// without sound. With the input read to its end and the queues empty, the sound has ended.
bool AllSoundPlayed(const TVideoState& AState);
/// Whether the sound has ended while its output still runs. The output stops then, though pictures may
/// still come.
bool SoundOutputEnded(const TVideoState& AState);
/// The sound callback, of SDL's device or the silent sound thread: fills ALength bytes of AStream at the
/// player's volume, silence while muted, while paused or while nothing is decoded.
void AudioCallback(void* AOpaque, uint8_t* AStream, int ALength);
/// When the sound follows another clock, shortens or lengthens the ASize bytes in audio_buf2 by at most
/// 10 % (repeating the last sample frame) once the average drift over 20 buffers exceeds the threshold;
/// returns the new size. audio_buf2 grows when a lengthened buffer does not fit.
int SynchronizeAudio(TVideoState& AState, int ASize, double APts);
/// Keeps ABytes of output samples in the ring the sound display reads.
void UpdateSampleDisplay(TVideoState& AState, const int16_t* ASamples, int ABytes);
