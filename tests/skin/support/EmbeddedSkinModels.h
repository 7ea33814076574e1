#pragma once
// The program's embedded skins loaded into skin models, for tests that draw with a whole skin.
#include <memory>
#include <span>
#include <vector>

#include "platform/base/Types.h"

class TskSkinData;

/// A new model (no owner) holding the skin of an embedded container (resources/EmbeddedSkins.h).
std::unique_ptr<TskSkinData> LoadEmbeddedSkin(std::span<const Byte> Container);
/// A copy of Container whose compressed data is cut to its first half, its size field saying so: a skin
/// whose download stopped midway, which reads as a whole container but cannot be decompressed.
std::vector<Byte> CutShortContainer(std::span<const Byte> Container);
