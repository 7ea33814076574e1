#include "tests/skin/support/EmbeddedSkinModels.h"

#include <cstdint>
#include <cstring>

#include "platform/base/TMemoryStream.h"
#include "skin/core/TskCompressedStoredSkin.h"
#include "skin/core/TskSkinData.h"

std::unique_ptr<TskSkinData> LoadEmbeddedSkin(std::span<const Byte> Container) {
  TMemoryStream Bytes;
  Bytes.WriteBuffer(Container.data(), Int64(Container.size()));
  TskCompressedStoredSkin Stored(nullptr);
  Stored.LoadFromCompressStream(&Bytes);
  auto Model = std::make_unique<TskSkinData>(nullptr);
  Model->LoadCompressedStoredSkin(&Stored);
  return Model;
}

std::vector<Byte> CutShortContainer(std::span<const Byte> Container) {
  // A container is its version and the size of the compressed data (32 bits each), then that data.
  std::vector<Byte> Cut(Container.begin(), Container.end());
  const int32_t Half = int32_t((Cut.size() - 8) / 2);
  std::memcpy(Cut.data() + 4, &Half, 4);
  Cut.resize(8 + size_t(Half));
  return Cut;
}
