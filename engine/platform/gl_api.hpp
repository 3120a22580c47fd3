// The GL function table: every GL ES 3.0 entry point the engine uses, loaded once through
// SDL_GL_GetProcAddress after the context exists (no loader library, no libGL link).
//   engine::gl_load();                        // window does this after creating the context
//   engine::gl.ClearColor(0, 0, 0, 1);        // calls go through the table
//   if (engine::gl.DebugMessageCallback) ...  // optional entries may be null
// Constants (GL_TRIANGLES, ...) come from the system GL headers included here.
#pragma once
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
#ifndef APIENTRY
#define APIENTRY
#endif

namespace engine {

// X(name) for the required ES 3.0 calls, O(name) for optional ones (WebGL lacks buffer mapping),
// D(name) for desktop debug output (absent from the web headers).
// The list reads as a table, so the formatter leaves it alone.
// clang-format off
#define VESK_GL_FUNCTIONS(X, O, D)                                                                    \
    X(ActiveTexture) X(AttachShader) X(BindAttribLocation) X(BindBuffer) X(BindBufferBase)         \
    X(BindFramebuffer) X(BindRenderbuffer) X(BindTexture) X(BindVertexArray) X(BlendEquation)      \
    X(BlendFunc) X(BlendFuncSeparate) X(BlitFramebuffer) X(BufferData) X(BufferSubData)            \
    X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(ClearDepthf) X(ClearBufferfv)               \
    X(ColorMask) X(CompileShader) X(CreateProgram) X(CreateShader) X(CullFace)                     \
    X(DeleteBuffers) X(DeleteFramebuffers) X(DeleteProgram) X(DeleteRenderbuffers)                 \
    X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays) X(DepthFunc) X(DepthMask)              \
    X(Disable) X(DisableVertexAttribArray) X(DrawArrays) X(DrawArraysInstanced) X(DrawBuffers)     \
    X(DrawElements) X(DrawElementsInstanced) X(Enable) X(EnableVertexAttribArray) X(Finish)        \
    X(Flush) X(FramebufferRenderbuffer) X(FramebufferTexture2D) X(FrontFace) X(GenBuffers)         \
    X(GenFramebuffers) X(GenRenderbuffers) X(GenTextures) X(GenVertexArrays) X(GenerateMipmap)     \
    X(GetAttribLocation) X(GetError) X(GetIntegerv) X(GetProgramInfoLog) X(GetProgramiv)           \
    X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetStringi) X(GetUniformLocation)            \
    X(GetUniformBlockIndex) X(GetActiveUniform) X(LinkProgram) O(MapBufferRange) X(PixelStorei)    \
    X(PolygonOffset) X(ReadBuffer) X(ReadPixels) X(RenderbufferStorage)                            \
    X(RenderbufferStorageMultisample) X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameteri)    \
    X(TexParameterf) X(TexSubImage2D) X(TexStorage2D) X(Uniform1f) X(Uniform1i) X(Uniform2f)       \
    X(Uniform3f) X(Uniform4f) X(Uniform1fv) X(Uniform2fv) X(Uniform3fv) X(Uniform4fv)              \
    X(UniformMatrix3fv) X(UniformMatrix4fv) X(UniformBlockBinding) O(UnmapBuffer) X(UseProgram)    \
    X(VertexAttrib4f) X(VertexAttribDivisor) X(VertexAttribIPointer) X(VertexAttribPointer)        \
    X(Viewport)                                                                                    \
    O(InvalidateFramebuffer) D(DebugMessageCallback) D(DebugMessageControl)
// clang-format on

struct gl_api {
#define VESK_GL_MEMBER(n) decltype(&::gl##n) n = nullptr;
#ifdef __EMSCRIPTEN__
    // WebGL has no debug output: those entries stay empty.
#define VESK_GL_DEBUG(n) void* n = nullptr;
#else
#define VESK_GL_DEBUG(n) VESK_GL_MEMBER(n)
#endif
    VESK_GL_FUNCTIONS(VESK_GL_MEMBER, VESK_GL_MEMBER, VESK_GL_DEBUG)
#undef VESK_GL_DEBUG
#undef VESK_GL_MEMBER
    bool loaded = false;
};

extern gl_api gl;

// Fills the table from the current context. Returns false (and names the first missing
// function in `missing`) when a required entry point is absent.
bool gl_load(const char** missing = nullptr);

}  // namespace engine
