/*
 * Keeps a list ordered by use and an index whose keys are views into the list's own nodes. Find
 * and Insert bring an entry to the front, Trim takes from the back, and Erase removes a node from
 * list, index and byte count together.
 */
#include "platform/render/CompositeCache.h"

namespace tk {

const Composite* CompositeCache::Find(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) {
    ++misses_;
    return nullptr;
  }
  ++hits_;
  // Splicing relinks the node without moving it, so the index's iterators and key views stay
  // valid.
  if (it->second != entries_.begin()) entries_.splice(entries_.begin(), entries_, it->second);
  return &it->second->entry;
}

const Composite* CompositeCache::Insert(std::string key, Composite entry) {
  // The old entry goes first, and stays gone even when the new one is refused below.
  if (auto it = index_.find(key); it != index_.end()) Erase(it->second);
  if (!entry.texture && !entry.surface) return nullptr;
  if (entry.width <= 0 || entry.height <= 0) return nullptr;
  const size_t images = (entry.texture ? 1 : 0) + (entry.surface ? 1 : 0);
  const size_t bytes = size_t(entry.width) * size_t(entry.height) * 4 * images;
  if (bytes > maxBytes_) return nullptr;
  entries_.push_front(Node{std::move(key), std::move(entry), bytes});
  index_.emplace(std::string_view(entries_.front().key), entries_.begin());
  bytes_ += bytes;
  Trim();
  return &entries_.front().entry;
}

void CompositeCache::SetMaxBytes(size_t bytes) {
  maxBytes_ = bytes;
  Trim();
}

void CompositeCache::Clear() {
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

void CompositeCache::Trim() {
  // The newest entry fits on its own (Insert checked), so this never drops it.
  while (bytes_ > maxBytes_ && !entries_.empty()) Erase(std::prev(entries_.end()));
}

void CompositeCache::Erase(std::list<Node>::iterator it) {
  bytes_ -= it->bytes;
  // Before the node goes: the index key is a view into its string.
  index_.erase(std::string_view(it->key));
  entries_.erase(it);
}

}  // namespace tk
