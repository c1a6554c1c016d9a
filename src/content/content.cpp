#include "content/content.h"

namespace skid::content {

void registerContent() {
    registerMusic();
    registerBootScene();
    registerLoadingScene();
    registerGaragesScene();
}

}  // namespace skid::content
