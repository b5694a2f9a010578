// Shared libraries of the process, listed through the dynamic loader.
#include "engine/render/loaded_libraries.h"

#include <dlfcn.h>
#include <link.h>

namespace engine::render {

std::set<std::string> loadedLibraries() {
  std::set<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
        }
        return 0;
      },
      &paths);
  return paths;
}

void keepLibrariesLoadedSince(const std::set<std::string>& before) {
  for (const std::string& path : loadedLibraries()) {
    // RTLD_NOLOAD: only a reference to what is loaded already, nothing new comes in.
    if (before.count(path) == 0) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

}  // namespace engine::render
