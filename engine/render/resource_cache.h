// GPU copies of engine resources (meshes, textures), keyed by the resource's
// identity: made on first use, refreshed when the resource changed, released
// once the resource itself is gone.
#pragma once

#include <memory>
#include <unordered_map>

namespace engine::render {

// Gpu is constructible from `const Source&` and has `bool stale(const Source&)`
// and `void upload(const Source&)`.
template <class Source, class Gpu>
class ResourceCache {
 public:
  Gpu& get(const std::shared_ptr<Source>& source) {
    Entry& entry = entries_[source.get()];
    // A dead entry at this address belonged to an earlier resource.
    if (!entry.gpu || entry.source.expired()) {
      entry.source = source;
      entry.gpu = std::make_unique<Gpu>(*source);
    } else if (entry.gpu->stale(*source)) {
      entry.gpu->upload(*source);
    }
    return *entry.gpu;
  }

  // Releases the copies of resources that no longer exist.
  void sweep() {
    std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
  }

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Source> source;
    std::unique_ptr<Gpu> gpu;
  };
  std::unordered_map<const Source*, Entry> entries_;
};

}  // namespace engine::render
