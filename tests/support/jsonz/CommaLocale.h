// Switches LC_NUMERIC to a locale whose decimal separator is a comma for the lifetime of the
// object. When none is installed, one is built once per process with localedef into a
// private directory.
#ifndef TESTS_SUPPORT_JSONZ_COMMALOCALE_H
#define TESTS_SUPPORT_JSONZ_COMMALOCALE_H

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

class CommaLocale {
public:
    // Tries the installed names in turn and keeps the first that formats with a comma; only when
    // none does is a de_DE locale built and selected. If every attempt fails, active() stays
    // false, and a name that was accepted but prints a point stays set until the destructor.
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (select(name)) return;
        }
        if (built().ready) select("de_DE.UTF-8");
    }
    // Resets LC_NUMERIC to "C", not to whatever was set before construction.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool active() const { return active_; }

private:
    struct BuiltLocale {
        BuiltLocale() {
            if (access("/usr/bin/localedef", X_OK) != 0) return;
            // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
            char dir[] = "/tmp/zu_locale_XXXXXX";
            if (mkdtemp(dir) == nullptr) return;
            directory = dir;
            const std::string command =
                "/usr/bin/localedef -i de_DE -f UTF-8 " + directory + "/de_DE.UTF-8 >/dev/null 2>&1";
            // ready needs both localedef to succeed and LOCPATH to point at the new directory, so
            // that the later setlocale call looks there.
            ready = std::system(command.c_str()) == 0 && setenv("LOCPATH", dir, 1) == 0;
        }
        ~BuiltLocale() {
            if (!directory.empty()) std::system(("rm -rf " + directory).c_str());
        }
        std::string directory;
        bool ready = false;
    };
    static BuiltLocale& built() {
        // A function-local static, so the build runs at most once per process, on first use, and
        // the directory is removed at exit.
        static BuiltLocale locale;
        return locale;
    }
    bool select(const char* name) {
        if (std::setlocale(LC_NUMERIC, name) == nullptr) return false;
        char text[16];
        // Under a comma locale 1.5 prints as "1,5", so index 1 holds the separator.
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        active_ = text[1] == ',';
        return active_;
    }
    bool active_ = false;
};

#endif
