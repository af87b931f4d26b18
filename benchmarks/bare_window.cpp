// The yardstick of the benchmarks: a GL window that draws one blended, textured quad and then waits for its input
// to end. What it costs is what the machine's graphics stack costs, whatever the game does.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>

namespace {

constexpr int kWidth = 540, kHeight = 960;

void AttachShader(GLuint program, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) return 1;

  const GLuint program = glCreateProgram();
  AttachShader(program, GL_VERTEX_SHADER,
               "attribute vec2 p; varying vec2 uv; void main() { uv = p; gl_Position = vec4(p, 0.0, 1.0); }");
  AttachShader(program, GL_FRAGMENT_SHADER,
               "precision mediump float; uniform sampler2D t; varying vec2 uv;"
               "void main() { gl_FragColor = texture2D(t, uv); }");
  glLinkProgram(program);
  glUseProgram(program);
  constexpr float kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  SDL_GL_SwapWindow(window);

  std::fputs("First frame\n", stderr);
  while (std::getchar() != EOF) {
  }
}
