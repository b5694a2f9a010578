// Creation, copying and colour look-up of materials.
#include "engine/material.h"

namespace engine {

// Sends a colour named MainColor to its separate field and other names to the map, so colors_
// never holds an entry for the main colour.
std::shared_ptr<Material> Material::create(glm::vec4 color) {
  auto material = std::make_shared<Material>();
  material->setColor(color);
  return material;
}

// The copy gets its own colours but points to the same texture, so later colour changes on one do
// not reach the other.
std::shared_ptr<Material> Material::copy() const { return std::make_shared<Material>(*this); }

glm::vec4 Material::getColor(const std::string& property) const {
  if (property == MainColor) return color();
  const auto found = colors_.find(property);
  // A property never set reads as transparent black.
  return found != colors_.end() ? found->second : glm::vec4(0.0f);
}

void Material::setColor(const std::string& property, glm::vec4 color) {
  if (property == MainColor) {
    setColor(color);
  } else {
    colors_[property] = color;
  }
}

bool Material::hasColor(const std::string& property) const {
  return property == MainColor ? hasMainColor_ : colors_.count(property) != 0;
}

}  // namespace engine
