// A button target that opens a web address in the player's browser.
#pragma once

#include <string>

#include "platform/object.h"

namespace skid {

class OpenBrowser : public Behaviour {
public:
    /// Only http and https addresses are opened; anything else is refused with a warning.
    void OpenHTML(const std::string& url);
};

}  // namespace skid
