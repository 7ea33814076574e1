#pragma once
// What a viewer loses of one stream of an input: the time the file holds of it against the time its decoded
// frames show, measured alike whatever the container and whatever order the frames are read in.
#include <utility>
#include <vector>

#include "engine/transcode/TTimeCoverage.h"
#include "platform/base/Types.h"

/// The loss of a stream, on its time line (µs). What the file holds of the stream (expected) is the time
/// its packets take, the stretches the file lost before they were packets, and the stretches without packets
/// next to damage: data joined to a packet before them, or lost with it. A packet right before such a
/// stretch that holds the data of about as many frames as the stretch would take at the stream's pace is
/// damage too: a demuxer joined to it the frames whose starts it could not find, and it decodes to one. A
/// stretch without packets that no damage touches is a pause of the media (a still picture, a slide, a
/// silence), held by nobody. What is lost is what the file holds that no decoded frame shows; frames dropped
/// as damage show nothing.
class TStreamLoss {
public:
  /// How near (µs) damage must lie to a stretch without packets for that stretch to count as lost: the
  /// damage a decoder reports lies in the frame before such a stretch or after it, in presentation order.
  static constexpr Int64 Nearby = 100000;
  /// The fewest of the stream's frames, at its pace, a stretch without packets takes for the packet before it
  /// to be taken as holding their data: a shorter stretch is a pause, and a large picture before it only that.
  static constexpr double ManyFrames = 25;

  /// A packet of ABytes read that holds the stream's time from AFrom up to ATo; packets may come in any order.
  void Read(Int64 AFrom, Int64 ATo, Int64 ABytes);
  /// The stretch from AFrom up to ATo, held by the file, lost before a packet held it (a start the demuxer
  /// dropped, data it could not read): held, lost and damaged.
  void Lose(Int64 AFrom, Int64 ATo);
  /// Damage reported at ATime: a packet the decoder refused or the demuxer marked as corrupt, a frame whose
  /// damage the decoder concealed.
  void Damage(Int64 ATime);
  /// The decoder told of trouble somewhere from AFrom up to ATo only in its log (an error line, pictures
  /// missing from its numbering): a stretch without packets next to it is lost, though the line alone is no
  /// damage.
  void Report(Int64 AFrom, Int64 ATo);
  /// A decoded frame that shows the stream's time from AFrom up to ATo.
  void Decoded(Int64 AFrom, Int64 ATo);
  /// A decoded frame from AFrom up to ATo dropped as damage, as one that cannot be converted: its time is
  /// lost, and damage was seen there.
  void DropFrame(Int64 AFrom, Int64 ATo);

  /// Whether any frame decoded and was kept.
  bool AnyShown() const;
  /// The time the file holds of the stream.
  Int64 Expected() const;
  /// The part of the expected time that no kept frame shows.
  Int64 Lost() const;
  /// Whether the file, rather than the decoder, lost something: damage reported, a stretch lost before it
  /// was a packet, or a stretch without packets counted as lost.
  bool Damaged() const;

private:
  /// The expected time: packets and lost stretches, and the stretches between them that lie near damage or
  /// near a packet that decoded to less than it holds.
  TTimeCoverage ExpectedTime() const;
  /// The time the kept frames show.
  TTimeCoverage ShownTime() const;
  /// Whether a packet ending right before the stretch without packets from AFrom up to ATo holds the data of
  /// about as many of the stream's frames as the stretch takes, and they are many. AByEnd: the packets sorted
  /// by where they end, sorted here when empty.
  bool HoldsFramesOf(Int64 AFrom, Int64 ATo, std::vector<std::pair<Int64, Int64>>& AByEnd) const;

  TTimeCoverage FRead;     // the packets read
  TTimeCoverage FLost;     // lost before a packet held it
  TTimeCoverage FDamage;   // where damage was reported
  TTimeCoverage FReports;  // where the decoder's log told of trouble
  TTimeCoverage FDecoded;  // the decoded frames
  TTimeCoverage FDropped;  // decoded frames dropped as damage
  std::vector<std::pair<Int64, Int64>> FPackets;  // each packet read: where it ends, and its bytes
  Int64 FBytes { 0 };                             // the bytes of all packets read
};
