// Materials: named colour properties ("_Color" is the main colour), a main
// texture and its offset. Renderers share a material unless they copy it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/object.h"
#include "engine/texture.h"

namespace engine {

class Material : public Object {
 public:
  static std::shared_ptr<Material> create(glm::vec4 color = {1, 1, 1, 1});
  std::shared_ptr<Material> copy() const;

  // The main colour is kept apart from the named ones: renderers and the game
  // read it every frame, which a look-up by name made cost a string and a search.
  glm::vec4 color() const { return hasMainColor_ ? mainColor_ : glm::vec4(0.0f); }
  void setColor(glm::vec4 color) {
    mainColor_ = color;
    hasMainColor_ = true;
  }
  glm::vec4 getColor(const std::string& property) const;
  void setColor(const std::string& property, glm::vec4 color);
  bool hasColor(const std::string& property) const;

  const std::shared_ptr<Texture2D>& mainTexture() const { return mainTexture_; }
  void setMainTexture(std::shared_ptr<Texture2D> texture) { mainTexture_ = std::move(texture); }
  glm::vec2 mainTextureOffset() const { return mainTextureOffset_; }
  void setMainTextureOffset(glm::vec2 offset) { mainTextureOffset_ = offset; }

 private:
  static constexpr std::string_view MainColor = "_Color";
  glm::vec4 mainColor_{0.0f};
  bool hasMainColor_ = false;
  std::map<std::string, glm::vec4> colors_;  // every other named colour
  std::shared_ptr<Texture2D> mainTexture_;
  glm::vec2 mainTextureOffset_{0.0f};
};

}  // namespace engine
