/*
 * Looks up the listed entry points in order and stops at the first null one.
 */
#include "engine/render/gl/gl_api.h"

namespace skid::gl {

bool loadApi(Api& api, ProcLoader loader, const char** missing) {
// Entries loaded before a failure stay set; Clear is looked up as "glClear".
#define SKID_GL_LOAD(type, name)                                         \
    api.name = reinterpret_cast<type>(loader("gl" #name));               \
    if (!api.name) {                                                     \
        *missing = "gl" #name;                                           \
        return false;                                                    \
    }
    SKID_GL_FUNCTIONS(SKID_GL_LOAD)
#undef SKID_GL_LOAD
    return true;
}

}  // namespace skid::gl
