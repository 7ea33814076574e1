#pragma once
// What the playback's sound and picture decoders report beside their answers: set up as each opens, and a
// buffer memory refused told once, as a conversion tells it.
#include "engine/player/TVideoState.h"

/// Has ADecoder, of sound or pictures, report to the playback's reports of its kind, which start anew.
void ReportTo(TVideoState& AState, AVCodecContext* ADecoder);
/// Tells once for the decoder AReports belong to (ATold the playback's note of it) that memory refused it a
/// buffer, with the file's name, as a conversion's failure tells it: the decoder may then give nothing, which
/// would otherwise play as pictures or sound lost to damage.
void TellMemoryRefused(TVideoState& AState, const TDecoderReports& AReports, bool& ATold);
