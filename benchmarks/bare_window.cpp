// The yardstick of the benchmarks: a GL window that draws one blended, textured quad and then waits for its input
// to end. What it costs is what the machine's graphics stack costs, whatever the game does. With `--redraw` it draws
// the quad again 60 times a second, as a game that redraws everything on every frame would. A size such as 1080x1920
// after that sets the window's, which is 540x960 otherwise.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

namespace {

void AttachShader(GLuint program, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
}

/// True once the input has ended, without waiting for it.
bool InputHasEnded() {
  pollfd input{.fd = 0, .events = POLLIN};
  if (poll(&input, 1, 0) <= 0) return false;
  return std::getchar() == EOF;
}

}  // namespace

int main(int argc, char** argv) {
  const bool redraws = argc > 1 && std::string_view(argv[1]) == "--redraw";
  int width = 540, height = 960;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL);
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
  if (!redraws) {
    while (std::getchar() != EOF) {
    }
    return 0;
  }
  using Wall = std::chrono::steady_clock;
  for (Wall::time_point due = Wall::now(); !InputHasEnded();) {
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(window);
    due += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(due);
  }
}
