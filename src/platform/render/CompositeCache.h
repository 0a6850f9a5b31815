// Drawings composed once into a texture and drawn again with one copy (a figure's pose, say),
// found by a key the caller packs (bytes that name everything the drawing depends on). Least
// recently used entries go first once the textures' pixels pass the bound (32 MB by default).
// Owned by Graphics; entries are textures of its renderer and go inert if they outlive it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

struct SDL_Surface;

namespace tk {

class BlitRuns;

// One of the two images is set: a texture of the renderer, or (software targets) a surface
// blitted straight onto the frame, run-length encoded so that transparent runs cost nothing
// (or, with `runs`, copied by Graphics through them: the kept images of ScaledImages).
struct Composite {
  std::shared_ptr<const Texture> texture;  // straight (not premultiplied) alpha
  std::shared_ptr<SDL_Surface> surface;    // ARGB8888, straight alpha
  std::shared_ptr<const BlitRuns> runs;    // with a surface: its rows' runs, copied by Graphics itself
  Vec2 anchor;  // the pixel of the image (from its top-left) where the drawing's origin lies
  int width = 0, height = 0;
};

class CompositeCache {
 public:
  explicit CompositeCache(size_t maxBytes = size_t(32) << 20) : maxBytes_(maxBytes) {}
  CompositeCache(const CompositeCache&) = delete;
  CompositeCache& operator=(const CompositeCache&) = delete;

  // The entry for a key, made the most recently used; null when absent (counted as a miss).
  // The pointer is valid until the next Insert, SetMaxBytes or Clear.
  const Composite* Find(std::string_view key);
  // Stores an entry (replacing one under the same key) and drops the least recently used until
  // the total fits; an entry larger than the whole bound is not kept (null is returned).
  const Composite* Insert(std::string key, Composite entry);
  // Changes the bound, dropping entries at once if needed.
  void SetMaxBytes(size_t bytes);
  size_t MaxBytes() const { return maxBytes_; }
  // Bytes of texture pixels held (4 per pixel).
  size_t Bytes() const { return bytes_; }
  size_t Count() const { return entries_.size(); }
  uint64_t Hits() const { return hits_; }
  uint64_t Misses() const { return misses_; }
  void Clear();

 private:
  struct Node {
    std::string key;
    Composite entry;
    size_t bytes = 0;
  };
  void Trim();
  void Erase(std::list<Node>::iterator it);

  size_t maxBytes_;
  size_t bytes_ = 0;
  uint64_t hits_ = 0, misses_ = 0;
  std::list<Node> entries_;  // most recently used first
  std::unordered_map<std::string_view, std::list<Node>::iterator> index_;  // views into Node::key
};

}  // namespace tk
