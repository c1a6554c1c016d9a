#include "platform/url_opener.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/debug.h"

namespace skid {

namespace {

// xdg-open started straight from exec, never through a shell, so nothing in the address is
// read as a command. The middle process exits at once and the opener is left to init, so the
// game neither waits for the browser nor leaves a zombie behind.
bool desktopOpen(const std::string& url) {
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

UrlOpener::Opener& opener() {
    static UrlOpener::Opener current;
    return current;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

}  // namespace

bool UrlOpener::acceptable(const std::string& url) {
    std::size_t host = 0;
    if (startsWithNoCase(url, "https://"))
        host = 8;
    else if (startsWithNoCase(url, "http://"))
        host = 7;
    else
        return false;
    if (host >= url.size() || url[host] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool UrlOpener::open(const std::string& url) {
    if (!acceptable(url)) {
        Debug::logWarning("not a web address, not opened: " + url);
        return false;
    }
    return opener() ? opener()(url) : desktopOpen(url);
}

void UrlOpener::setOpener(Opener replacement) { opener() = std::move(replacement); }

}  // namespace skid
