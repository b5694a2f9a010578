// A linked GLSL program and the look-up of its uniforms; compile and link
// failures throw with the driver's log.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/gl.h"

namespace engine::render {

class ShaderProgram {
 public:
  ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const { glUseProgram(program_); }
  // -1 when the program has no such active uniform (GL ignores writes to -1).
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace engine::render
