// The GL entry points the renderer uses, fetched through the window's loader so the same code
// runs on a GL ES 3 context and on a desktop GL 3.3 core one.
#pragma once

// One list of type and name pairs produces both the table of function pointers and the code that
// fills it, so the two cannot drift apart. Api turns each pair into a member, and loadApi walks
// the same list to look up each address. GL calls then go through the table instead of linked
// symbols, so loadApi must have succeeded before the first one. The prototypes are switched off
// before the include because the GL header reads this setting while it is being included; it still
// supplies the pointer types, constants and basic GL types.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace skid::gl {

// Each row gives a function's pointer type and its name without the gl prefix; a new entry point
// needs only a new row. Both halves must describe the same function, because loadApi casts the
// address to the given type and the cast cannot notice a mismatch. Every row is required: one null
// address fails the whole load, so a function found in only one of the two supported GL flavours
// does not belong here. All rows but the last end in a backslash, and a line comment inside the
// list would swallow the rows after it.
#define SKID_GL_FUNCTIONS(X)                                                                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                          \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                            \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                      \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                    \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                      \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                  \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                  \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                          \
    X(PFNGLCLEARPROC, Clear)                                                                          \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                        \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                          \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, CopyTexSubImage2D)                                                  \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                          \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                            \
    X(PFNGLCULLFACEPROC, CullFace)                                                                    \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                          \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                          \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                              \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                            \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                        \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                  \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                  \
    X(PFNGLDISABLEPROC, Disable)                                                                      \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                                              \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                            \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                          \
    X(PFNGLENABLEPROC, Enable)                                                                        \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                      \
    X(PFNGLFINISHPROC, Finish)                                                                        \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                      \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                            \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                  \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                                        \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                      \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                    \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                              \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                      \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                  \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                            \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                    \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                              \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                              \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                              \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                                          \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                                                \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                              \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                            \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                          \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                  \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                  \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                  \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                  \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                  \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                                    \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                    \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                              \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                              \
    X(PFNGLVIEWPORTPROC, Viewport)

// One pointer per row of the list, in the list's order, each null until it is loaded. Calls
// through the table are plain pointer calls with no check, so calling a member that was not loaded
// is undefined behaviour. The table owns no GL objects: copying it copies addresses, and
// destroying it releases nothing in the context. On some platforms the addresses are good only for
// the context they were fetched with, so a new context may need a fresh load.
struct Api {
// Turns a row into a declaration: PFNGLCLEARPROC with Clear becomes "PFNGLCLEARPROC Clear =
// nullptr;". The semicolon comes from here, which is why the rows have no separators and the list
// can also expand into statements. The macro is dropped right after its one use so that it does
// not leak into files that include this header.
#define SKID_GL_MEMBER(type, name) type name = nullptr;
    // The macro is passed by name alone and the list applies it to each row, from ActiveTexture to
    // Viewport. The bare names also keep the members clear of headers that define the full gl
    // names as macros.
    SKID_GL_FUNCTIONS(SKID_GL_MEMBER)
#undef SKID_GL_MEMBER
};

using ProcLoader = void* (*)(const char* name);

/// Fills `api` from `loader`; false (naming the first missing function in `missing`) when the
/// context lacks one.
bool loadApi(Api& api, ProcLoader loader, const char** missing);

}  // namespace skid::gl
