// Web addresses handed to the desktop's browser: the store pages the menu links to.
#pragma once

#include <functional>
#include <string>

namespace skid {

class UrlOpener {
public:
    /// Opens an http:// or https:// address; anything else (a file, a command, a blank) is
    /// refused with a warning. True when the address was handed on.
    static bool open(const std::string& url);
    /// Only whole web addresses: the scheme, a host, and no spaces or control characters.
    static bool acceptable(const std::string& url);

    /// What receives an accepted address; the desktop's opener by default. Tests put a recorder
    /// here so that nothing starts a browser; an empty function puts the desktop's back.
    using Opener = std::function<bool(const std::string& url)>;
    static void setOpener(Opener opener);
};

}  // namespace skid
